// The two reference windows on a real X server, set up as the program sets
// up and with the main window open: one of each at most, shown modeless,
// brought to the front by a second press, recreated centred at their initial
// size after a close, the picture at the top-left unscaled, and the program
// alive while any window is open.
#include "main_window_fixture.h"
#include "reference_windows.h"
#include "steel_table_picture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using CreateFunction = PictureWindow* (*)();

struct Expected {
    QString objectName;
    QString caption;
    QSize clientSize;
};

Expected ExpectedOf(const QString& name)
{
    if (name == QLatin1String("Form2"))
        return {name, QStringLiteral("计算简图"), QSize(938, 378)};
    return {name, QStringLiteral("钢筋面积表"), QSize(789, 555)};
}

CreateFunction CreateFunctionOf(const QString& name)
{
    return name == QLatin1String("Form2") ? &CreateDiagramWindow : &CreateSteelTableWindow;
}

QList<QWidget*> VisibleTopLevels(const QString& objectName)
{
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible())
            found.append(widget);
    return found;
}

// Both margins to the screen's available area differ by a pixel at most.
bool IsCentred(const QWidget& window)
{
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const int left = frame.left() - screen.left();
    const int right = screen.right() - frame.right();
    const int top = frame.top() - screen.top();
    const int bottom = screen.bottom() - frame.bottom();
    return std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1;
}

// What the X server shows of the window's client area.
QImage GrabFromScreen(const QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A client area of `size` in `background` with `picture` at its top-left.
QImage PictureOnBackground(QSize size, const QImage& picture, const QColor& background)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), picture);
    return image;
}

// Shows the window as a press of its button does and waits until it is up.
bool Press(QPointer<PictureWindow>& window, const QString& name)
{
    ShowPictureWindow(window, CreateFunctionOf(name));
    return window && QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window);
}

// Closes the window as the user does and waits until it is gone.
bool CloseAndWaitGone(QPointer<PictureWindow>& window)
{
    window->close();
    return QTest::qWaitFor([&] { return window.isNull(); });
}

// Every text that the main window shows, but the clock's.
QStringList TextsOf(const QWidget& form)
{
    QStringList texts;
    for (const QLineEdit* edit : form.findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            texts << edit->objectName() + u'=' + edit->text();
    for (const QComboBox* combo : form.findChildren<QComboBox*>()) {
        texts << combo->objectName() + u'=' + combo->currentText();
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->objectName() + u'#' + combo->itemText(i);
    }
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->objectName() != QLatin1String("Label7"))
            texts << label->objectName() + u'=' + label->text();
    return texts;
}

}  // namespace

class TestReferenceWindows : public MainWindowFixture {
    Q_OBJECT

private slots:
    void cleanup();
    void firstPressCreatesCentredWindow_data();
    void firstPressCreatesCentredWindow();
    void secondPressBringsTheSameWindowToFront_data();
    void secondPressBringsTheSameWindowToFront();
    void pressAfterCloseRecreatesCentredAtInitialSize_data();
    void pressAfterCloseRecreatesCentredAtInitialSize();
    void bothWindowsOpenTogetherEachOnce();
    void pictureAtTopLeftUnscaled_data();
    void pictureAtTopLeftUnscaled();
    void commandButtonsOpenOneWindowEachAndChangeNothing();
    void programRunsUntilLastWindowClosed_data();
    void programRunsUntilLastWindowClosed();
};

void TestReferenceWindows::cleanup()
{
    // Every test starts with no window open but the fixture's main window.
    MainWindowFixture::cleanup();
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->parentWidget())
            windows.append(widget);
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

static void AddWindowRows()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Form2 diagram") << QStringLiteral("Form2");
    QTest::newRow("Form3 steel table") << QStringLiteral("Form3");
}

void TestReferenceWindows::firstPressCreatesCentredWindow_data() { AddWindowRows(); }

void TestReferenceWindows::firstPressCreatesCentredWindow()
{
    QFETCH(QString, name);
    const Expected expected = ExpectedOf(name);

    QPointer<PictureWindow> window;
    QVERIFY(Press(window, name));
    QCOMPARE(window->objectName(), expected.objectName);
    QCOMPARE(window->windowTitle(), expected.caption);
    QCOMPARE(window->size(), expected.clientSize);
    QVERIFY(IsCentred(*window));
    QVERIFY(window->isWindow());
    QVERIFY(!window->parentWidget());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    QCOMPARE(QApplication::activeWindow(), window.data());
    QVERIFY(window->findChildren<QWidget*>().isEmpty());  // no controls

    // An icon of its own: neither empty nor the program's nor the other window's.
    const QImage icon = window->windowIcon().pixmap(32, 32).toImage();
    QVERIFY(!icon.isNull());
    QVERIFY(icon != QIcon(QStringLiteral(":/icons/kestrava.png")).pixmap(32, 32).toImage());
    std::unique_ptr<PictureWindow> other(CreateFunctionOf(name == QLatin1String("Form2") ? QStringLiteral("Form3")
                                                                                         : QStringLiteral("Form2"))());
    QVERIFY(icon != other->windowIcon().pixmap(32, 32).toImage());
}

void TestReferenceWindows::secondPressBringsTheSameWindowToFront_data() { AddWindowRows(); }

void TestReferenceWindows::secondPressBringsTheSameWindowToFront()
{
    QFETCH(QString, name);
    const QString otherName = name == QLatin1String("Form2") ? QStringLiteral("Form3") : QStringLiteral("Form2");

    QPointer<PictureWindow> window;
    QVERIFY(Press(window, name));
    PictureWindow* const first = window;

    // The user moves and resizes it, then another window covers it.
    const QRect userGeometry(40, 50, 500, 300);
    window->setGeometry(userGeometry);
    QTRY_COMPARE(window->geometry(), userGeometry);
    QPointer<PictureWindow> other;
    other = CreateFunctionOf(otherName)();
    other->setGeometry(userGeometry.adjusted(-10, -10, 10, 10));
    other->show();
    other->raise();
    other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other));
    const QPoint middle = userGeometry.center();
    QTRY_COMPARE(QApplication::topLevelAt(middle), other.data());

    QVERIFY(Press(window, name));
    QCOMPARE(window.data(), first);
    QCOMPARE(VisibleTopLevels(name).size(), 1);
    QCOMPARE(QApplication::activeWindow(), window.data());
    QTRY_COMPARE(QApplication::topLevelAt(middle), window.data());
    QCOMPARE(window->geometry(), userGeometry);
    QVERIFY(other->isVisible());
}

void TestReferenceWindows::pressAfterCloseRecreatesCentredAtInitialSize_data() { AddWindowRows(); }

void TestReferenceWindows::pressAfterCloseRecreatesCentredAtInitialSize()
{
    QFETCH(QString, name);

    QPointer<PictureWindow> window;
    QVERIFY(Press(window, name));
    const QRect userGeometry(30, 40, 1000, 700);
    window->setGeometry(userGeometry);
    QTRY_COMPARE(window->geometry(), userGeometry);
    QVERIFY(CloseAndWaitGone(window));
    QVERIFY(VisibleTopLevels(name).isEmpty());

    QVERIFY(Press(window, name));
    QCOMPARE(window->size(), ExpectedOf(name).clientSize);
    QVERIFY(IsCentred(*window));
    QCOMPARE(QApplication::activeWindow(), window.data());
}

void TestReferenceWindows::bothWindowsOpenTogetherEachOnce()
{
    QPointer<PictureWindow> diagram;
    QPointer<PictureWindow> table;
    QVERIFY(Press(diagram, QStringLiteral("Form2")));
    QVERIFY(Press(table, QStringLiteral("Form3")));
    QVERIFY(Press(diagram, QStringLiteral("Form2")));
    QVERIFY(Press(table, QStringLiteral("Form3")));
    QCOMPARE(VisibleTopLevels(QStringLiteral("Form2")), QList<QWidget*>{diagram.data()});
    QCOMPARE(VisibleTopLevels(QStringLiteral("Form3")), QList<QWidget*>{table.data()});
}

void TestReferenceWindows::pictureAtTopLeftUnscaled_data() { AddWindowRows(); }

void TestReferenceWindows::pictureAtTopLeftUnscaled()
{
    QFETCH(QString, name);

    QPointer<PictureWindow> window;
    QVERIFY(Press(window, name));
    const QImage picture = window->picture();
    if (name == QLatin1String("Form3"))
        QCOMPARE(picture, DrawSteelTablePicture());
    const QColor background = window->palette().color(QPalette::Window);

    // At the initial size the picture is cut to the client area; enlarged
    // (kept on the screen, which shows nothing beyond its edges) it stays at
    // the top-left at its own size. Beyond it: the window's background.
    QTRY_COMPARE(GrabFromScreen(*window), PictureOnBackground(window->size(), picture, background));
    window->setGeometry(20, 20, 1200, 900);
    QTRY_COMPARE(GrabFromScreen(*window), PictureOnBackground(QSize(1200, 900), picture, background));
}

void TestReferenceWindows::commandButtonsOpenOneWindowEachAndChangeNothing()
{
    MainWindow* const form1 = window_.get();
    form1->activateWindow();  // no window manager here to activate it
    QVERIFY(QTest::qWaitForWindowActive(form1));
    const QStringList textsBefore = TextsOf(*form1);
    auto* timer = control<QTimer>("Timer1");
    QVERIFY(timer->isActive());

    for (const QString& name : {QStringLiteral("Form3"), QStringLiteral("Form2")}) {
        auto* button = control<QPushButton>(name == QLatin1String("Form3") ? "Command2" : "Command1");
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(VisibleTopLevels(name).size(), 1);
        QWidget* const shown = VisibleTopLevels(name).front();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activeWindow(), shown);
        QCOMPARE(VisibleTopLevels(name), QList<QWidget*>{shown});
    }

    // Nothing in the main window changed, no calculation ran, the clock goes on.
    QCOMPARE(TextsOf(*form1), textsBefore);
    QVERIFY(!form1->findChild<QWidget*>(QStringLiteral("StopReport")));
    QVERIFY(timer->isActive());
    QVERIFY(form1->isVisible());
}

void TestReferenceWindows::programRunsUntilLastWindowClosed_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("Form2 left open") << QStringList{QStringLiteral("Command1")};
    QTest::newRow("Form3 left open") << QStringList{QStringLiteral("Command2")};
    QTest::newRow("both left open") << QStringList{QStringLiteral("Command1"), QStringLiteral("Command2")};
}

void TestReferenceWindows::programRunsUntilLastWindowClosed()
{
    QFETCH(QStringList, opened);
    QVERIFY(QApplication::quitOnLastWindowClosed());

    for (const QString& button : opened)
        QTest::mouseClick(control<QPushButton>(qPrintable(button)), Qt::LeftButton);
    MainWindow* const form1 = window_.release();  // deletes itself when closed, as in the program
    QList<QPointer<QWidget>> references;
    for (const QString& name : {QStringLiteral("Form2"), QStringLiteral("Form3")})
        for (QWidget* widget : VisibleTopLevels(name))
            references.append(widget);
    QCOMPARE(references.size(), opened.size());

    // The program's own loop runs; each step closes one window and notes
    // whether the loop was still running before the next.
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    QList<int> closedBeforeStep;
    QList<QWidget*> order{form1};
    for (const QPointer<QWidget>& reference : references)
        order.append(reference);
    int step = 0;
    QTimer stepper;
    stepper.setInterval(100);
    connect(&stepper, &QTimer::timeout, this, [&] {
        closedBeforeStep.append(static_cast<int>(lastWindowClosed.count()));
        if (step < order.size())
            order[step++]->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
    stepper.start();
    watchdog.start(20000);
    const int exitCode = QApplication::exec();
    stepper.stop();

    QCOMPARE(exitCode, 0);
    QCOMPARE(step, order.size());
    // Before each close the loop ran and no last-window signal had come: the
    // main window and every reference window but the last left it running.
    QCOMPARE(closedBeforeStep, QList<int>(order.size(), 0));
    QCOMPARE(lastWindowClosed.count(), 1);
    for (const QPointer<QWidget>& reference : references)
        QTRY_VERIFY(reference.isNull());
}

QTEST_MAIN(TestReferenceWindows)
#include "test_reference_windows.moc"
