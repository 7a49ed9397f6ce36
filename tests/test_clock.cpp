// The clock in the main window's Label7: written when the window is built,
// before it is first shown; then renewed on every 10 ms tick of Timer1, each
// tick repainting the label with its old text before writing the new one.
#include "app_setup.h"
#include "clock.h"
#include "main_window.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The clock's text read back as a local date and time (invalid if it is not
// one, to the second).
QDateTime ParseClockText(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    if (!form.match(text).hasMatch())
        return {};
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Verifies that `text` is the date and time of a moment between `from` and `to`.
bool ShowsTimeBetween(const QString& text, const QDateTime& from, const QDateTime& to)
{
    const QDateTime shown = ParseClockText(text);
    return shown.isValid() && shown >= from.addMSecs(-from.time().msec()) && shown <= to;
}

// Records, for each paint of a widget, the text the label held at that moment.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QLabel* label) : label_(label) { label->installEventFilter(this); }
    QStringList paintedTexts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_ && event->type() == QEvent::Paint)
            paintedTexts << label_->text();
        return false;
    }

private:
    QLabel* label_;
};

// What the screen shows of `widget` (not a fresh rendering of it).
QImage OnScreen(const QWidget& widget)
{
    const QPoint inWindow = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), inWindow.x(), inWindow.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestClock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }

    // The load step writes the date and time, then lets the timer tick every 10 ms.
    void loadStep()
    {
        QLabel label;
        QTimer timer;
        QCOMPARE(timer.interval(), 0);
        QVERIFY(!timer.isActive());

        const QDateTime before = QDateTime::currentDateTime();
        Clock::Load(label, timer);
        const QDateTime after = QDateTime::currentDateTime();

        QVERIFY2(ShowsTimeBetween(label.text(), before, after), qPrintable(label.text()));
        QCOMPARE(timer.interval(), 10);
        QVERIFY(timer.isActive());
        QVERIFY(!timer.isSingleShot());
        QCOMPARE(timer.timerType(), Qt::PreciseTimer);
    }

    // A tick repaints the label at once with the text it holds, and only then
    // writes the current date and time.
    void tickRepaintsThenWrites()
    {
        QLabel label;
        label.resize(121, 17);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        label.setText(QStringLiteral("earlier text"));
        QCoreApplication::processEvents();

        PaintRecorder recorder(&label);
        const QDateTime before = QDateTime::currentDateTime();
        Clock::Tick(label);  // no event loop runs in between
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(recorder.paintedTexts, QStringList{QStringLiteral("earlier text")});
        QVERIFY2(ShowsTimeBetween(label.text(), before, after), qPrintable(label.text()));
    }

    // Each tick reads the local time anew: a change of the time zone shows at
    // the very next tick. (Only the clock runs between the change and the
    // tick; the expected times are turned into local time afterwards.)
    void zoneChangeShowsAtNextTick()
    {
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        const QByteArray zoneBefore = qgetenv("TZ");
        const auto restoreZone = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", zoneBefore);
            else
                qunsetenv("TZ");
        });
        QLabel label;
        for (const char* zone : {"EAST-8", "WEST+5", "EAST-8", "MID+0"}) {
            qputenv("TZ", zone);
            const QDateTime beforeUtc = QDateTime::currentDateTimeUtc();
            Clock::Tick(label);
            const QDateTime afterUtc = QDateTime::currentDateTimeUtc();
            QVERIFY2(ShowsTimeBetween(label.text(), beforeUtc.toLocalTime(), afterUtc.toLocalTime()),
                     qPrintable(QString::fromLatin1(zone) + QLatin1Char(' ') + label.text()));
        }
    }

    // What a tick paints of Label7 is, to the pixel, what a plain label with
    // the same text, font and size shows in a plain window: for a text set
    // just before the tick and for one the label has shown for a while.
    void tickPaintsLabelAsPlainLabel()
    {
        MainWindow window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* label = window.findChild<QLabel*>(QStringLiteral("Label7"));
        window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();  // the texts below stay put

        QWidget plainWindow;
        auto* plainLabel = new QLabel(&plainWindow);
        plainLabel->setTextFormat(Qt::PlainText);
        plainLabel->setFont(label->font());
        plainLabel->setGeometry(label->geometry());
        plainWindow.resize(window.size());
        plainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plainWindow));

        for (const QString& text : {QStringLiteral("2024-12-28 23:59:58"), QStringLiteral("2024-12-28 23:59:59"),
                                    QStringLiteral("2025-01-01 00:00:00")}) {
            plainLabel->setText(text);
            plainLabel->repaint();
            const QImage expected = OnScreen(*plainLabel);
            for (const bool shownBefore : {false, true}) {
                label->setText(text);
                if (shownBefore) {
                    for (int i = 0; i < 3; ++i)
                        QCoreApplication::processEvents();
                }
                Clock::Tick(*label);  // paints `text`, then writes the time; no paint in between
                QVERIFY(ParseClockText(label->text()).isValid());
                const QImage painted = OnScreen(*label);
                QVERIFY2(painted == expected, qPrintable(text + (shownBefore ? " shown before" : " new")));
            }
        }
    }

    // The window's clock: written before the window is first shown, Timer1 at
    // 10 ms, and no tick sooner than 10 ms after the load step. The load step
    // runs while the window is being built, so its moment lies between the
    // two readings around the build; the first tick is timed from the earlier
    // one. A window built beforehand has loaded the fonts and the style, so
    // that the timed build is short, and the event loop runs right after it,
    // before anything else can take time: a tick due too soon comes too soon.
    void windowLoadsClockBeforeShown()
    {
        { const MainWindow earlierWindow; }
        const QDateTime before = QDateTime::currentDateTime();
        QElapsedTimer sinceBeforeLoad;
        sinceBeforeLoad.start();
        auto window = std::make_unique<MainWindow>();
        const QDateTime after = QDateTime::currentDateTime();

        auto* label = window->findChild<QLabel*>(QStringLiteral("Label7"));
        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(label && timer);
        qint64 firstTickNs = -1;
        QEventLoop untilFirstTick;
        connect(timer, &QTimer::timeout, &untilFirstTick, [&] {
            if (firstTickNs < 0)
                firstTickNs = sinceBeforeLoad.nsecsElapsed();
            untilFirstTick.quit();
        });

        QVERIFY(!window->isVisible());
        QVERIFY2(ShowsTimeBetween(label->text(), before, after), qPrintable(label->text()));

        QTimer::singleShot(5000, &untilFirstTick, &QEventLoop::quit);
        untilFirstTick.exec();
        QVERIFY(firstTickNs >= 0);
        QVERIFY2(firstTickNs >= 10'000'000, qPrintable(QString::number(firstTickNs)));
        QCOMPARE(timer->interval(), 10);
        QVERIFY(timer->isActive());
    }

    // While the window is open every tick repaints Label7 and writes it anew;
    // it is never empty, and nothing the user does stops the clock.
    void ticksGoOnWhatever()
    {
        auto window = std::make_unique<MainWindow>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* label = window->findChild<QLabel*>(QStringLiteral("Label7"));
        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));

        // A text that no tick writes: the next tick paints it, then replaces it.
        label->setText(QStringLiteral("stale"));
        PaintRecorder recorder(label);
        QTRY_VERIFY(label->text() != QLatin1String("stale"));
        QVERIFY(recorder.paintedTexts.contains(QStringLiteral("stale")));

        // Pressing Calculate and typing leave the clock running.
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
        QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("12"));
        QCOMPARE(timer->interval(), 10);
        QVERIFY(timer->isActive());

        // Each tick repaints, whether or not the text changed: far more paints
        // than the one a second that changes of the text would cause.
        recorder.paintedTexts.clear();
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 500) {
            QTest::qWait(10);
            QVERIFY(ParseClockText(label->text()).isValid());
        }
        QVERIFY2(recorder.paintedTexts.size() >= 10, qPrintable(QString::number(recorder.paintedTexts.size())));
        for (const QString& painted : recorder.paintedTexts)
            QVERIFY(ParseClockText(painted).isValid());
    }
};

QTEST_MAIN(TestClock)
#include "test_clock.moc"
