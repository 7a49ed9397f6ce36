// The main window on a real X server: where it opens, where the focus starts
// and how Tab moves it, that every caption and default text shows whole in
// its control, and that the program runs until its last window is closed.
#include "app_setup.h"
#include "fonts.h"
#include "main_window.h"
#include "main_window_layout.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QTest>
#include <QTimer>

namespace {


// Whether one line of `text` in `font` fits `area` (its advance and line height).
bool Fits(const QFont& font, const QString& text, const QRect& area)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= area.width() && metrics.height() <= area.height();
}

// The number of dark pixels that `widget` shows.
int DarkPixels(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
}

// Whether a line edit shows `text` whole, as seen: the text adds as many dark
// pixels to it as to a line edit of the same kind large enough for any text.
// Measured on what is drawn, because a box here may be narrower and lower
// than the line edit would choose for itself.
bool LineEditShowsWhole(QLineEdit& edit, const QString& text)
{
    auto textPixels = [&text](QLineEdit& box) {
        const QString kept = box.text();
        box.setText(QString());
        const int frame = DarkPixels(box);
        box.setText(text);
        const int withText = DarkPixels(box);
        box.setText(kept);
        return withText - frame;
    };
    QLineEdit roomy;
    roomy.setFrame(edit.hasFrame());
    roomy.setFont(edit.font());
    roomy.resize(400, 60);
    return textPixels(edit) == textPixels(roomy);
}

}  // namespace

class TestMainWindowX11 : public QObject {
    Q_OBJECT

    QPointer<MainWindow> window_;

    QWidget* control(const char* name) const
    {
        QWidget* w = window_->findChild<QWidget*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

private slots:
    void initTestCase() { SetUpApplication(); }

    void init()
    {
        window_ = new MainWindow;
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }

    void cleanup() { delete window_; }

    // The window's client area opens centred on the screen.
    void opensCentred()
    {
        const QRect available = window_->screen()->availableGeometry();
        const QRect client = window_->geometry();
        QCOMPARE(client.size(), QSize(732, 476));
        QVERIFY(qAbs(client.center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(client.center().y() - available.center().y()) <= 1);
        QCOMPARE(window_->windowState(), Qt::WindowNoState);
    }

    // The focus starts in Text2; Tab goes through every control that takes
    // the focus, each once, in the window's order and back to the first,
    // Shift+Tab the same way backwards. From Text2, Tab goes to Text3 and
    // then to Combo5 in the wall frame; Shift+Tab from Text2 goes to Text11.
    void tabOrder()
    {
        QCOMPARE(QApplication::focusWidget(), control("Text2"));
        QStringList order;
        for (const char* name : MainWindowLayout::TabOrder())
            order << QString::fromLatin1(name);

        QStringList takingFocus;
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if ((qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()))
                || qobject_cast<QComboBox*>(w) || qobject_cast<QPushButton*>(w))
                takingFocus << w->objectName();
        }
        QStringList sortedOrder = order;
        sortedOrder.sort();
        takingFocus.sort();
        QCOMPARE(sortedOrder, takingFocus);
        QCOMPARE(order.mid(0, 3), (QStringList{"Text2", "Text3", "Combo5"}));
        QCOMPARE(order.last(), QStringLiteral("Text11"));

        const qsizetype count = order.size();
        for (qsizetype step = 1; step <= count; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[step % count]);
        }
        for (qsizetype step = 1; step <= count; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[(count - step) % count]);
        }
    }

    // Every caption, default text and list entry shows whole in its control
    // with the fonts actually in use.
    void textsShowWhole()
    {
        QStringList cut;
        auto check = [&cut](bool whole, const QString& what) {
            if (!whole)
                cut << what;
        };
        for (QLabel* label : window_->findChildren<QLabel*>()) {
            QStringList texts{label->text()};
            if (label->objectName() == QLatin1String("Label7")) {
                for (QChar digit : QStringLiteral("0123456789"))
                    texts << QStringLiteral("0000-00-00 00:00:00").replace(QLatin1Char('0'), digit);
            }
            for (const QString& text : texts)
                check(Fits(label->font(), text, label->contentsRect()), label->objectName() + QLatin1String(": ") + text);
        }
        for (QGroupBox* frame : window_->findChildren<QGroupBox*>()) {
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.lineWidth = 1;
            option.midLineWidth = 0;
            option.textAlignment = frame->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, frame);
            check(frame->rect().contains(title)
                      && title.width() >= QFontMetrics(frame->font()).horizontalAdvance(frame->title()),
                  frame->objectName());
        }
        for (QPushButton* button : window_->findChildren<QPushButton*>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.features = QStyleOptionButton::None;
            const QRect area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            check(Fits(button->font(), button->text(), area), button->objectName());
        }
        QApplication::focusWidget()->clearFocus();  // no text cursor in the pictures
        for (QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
            QStringList texts{edit->text()};
            if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget())) {
                for (int i = 0; i < combo->count(); ++i)
                    texts << combo->itemText(i);
            }
            const QString name = edit->objectName().isEmpty() ? edit->parentWidget()->objectName() : edit->objectName();
            for (const QString& text : texts)
                check(LineEditShowsWhole(*edit, text), name + QLatin1String(": ") + text);
        }
        for (const QString& what : cut)
            qWarning("cut off: %s", qPrintable(what));
        QVERIFY(cut.isEmpty());
    }

    // The fonts are the families asked for, not fontconfig's substitutes.
    void fontsInstalled()
    {
        QCOMPARE(QFontInfo(control("Text2")->font()).family(), Fonts::kDefaultFamilies.first());
        QCOMPARE(QFontInfo(control("Label1")->font()).family(), Fonts::kBrushFamilies.first());
        QCOMPARE(QFontInfo(control("Command3")->font()).family(), Fonts::kSongFamilies.first());
    }

    // Closing the main window while a reference window is open leaves the
    // program running, with the main window and its clock gone; closing the
    // reference window then ends the program.
    void programEndsWithLastWindow()
    {
        QPointer<QTimer> clock = window_->findChild<QTimer*>(QStringLiteral("Timer1"));
        QPointer<QWidget> reference;
        bool ranOnAfterMainClosed = false;

        QTimer::singleShot(0, this, [&] {
            QTest::mouseClick(control("Command1"), Qt::LeftButton);
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("Form2"))
                    reference = w;
            }
            window_->close();
        });
        QTimer::singleShot(300, this, [&] {
            ranOnAfterMainClosed = true;
            if (reference)
                reference->close();
        });
        QTimer::singleShot(5000, this, [] { QCoreApplication::exit(1); });  // safety net

        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(ranOnAfterMainClosed);
        QVERIFY(!window_);
        QVERIFY(!clock);
        QTRY_VERIFY(!reference);
    }
};

QTEST_MAIN(TestMainWindowX11)
#include "test_main_window_x11.moc"
