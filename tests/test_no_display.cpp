// Started where no window can be shown, the program says why in one line and
// ends with status 1: no abort, no core dump, none of the toolkit's own
// advice. Without a display the line says so and names the display it tried;
// where the window system fails for another reason, the line carries the
// toolkit's reason instead of blaming the display.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kNoDisplay = QStringLiteral("kestrava: needs a graphical display and could not open one ");
const QString kNoWindowSystem = QStringLiteral("kestrava: could not start the window system ");

}  // namespace

class TestNoDisplay : public QObject {
    Q_OBJECT

    // A folder with a broken copy of a library that only the X11 platform
    // plugin loads: the plugin is found but cannot be loaded.
    QTemporaryDir brokenLibraries_;

private slots:
    void initTestCase()
    {
        QVERIFY(brokenLibraries_.isValid());
        QFile library(brokenLibraries_.filePath(QStringLiteral("libxcb-icccm.so.4")));
        QVERIFY(library.open(QIODevice::WriteOnly));
        QVERIFY(library.write("not a library\n") > 0);
    }

    void endsWithOneLine_data()
    {
        QTest::addColumn<QStringList>("unset");
        QTest::addColumn<QStringList>("set");  // NAME=value
        QTest::addColumn<QString>("line");

        const QStringList noDisplay{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")};
        QTest::newRow("no DISPLAY, default window system")
            << noDisplay + QStringList{QStringLiteral("QT_QPA_PLATFORM")} << QStringList{}
            << kNoDisplay + QStringLiteral("(DISPLAY is not set)");
        QTest::newRow("no DISPLAY, X11 asked for")
            << noDisplay << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")}
            << kNoDisplay + QStringLiteral("(DISPLAY is not set)");
        // A display number far above any that a test server takes.
        QTest::newRow("DISPLAY without a server")
            << QStringList{} << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:987")}
            << kNoDisplay + QStringLiteral("(DISPLAY=:987)");
        QTest::newRow("X11 plugin that cannot load its libraries")
            << QStringList{}
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:987"),
                           QStringLiteral("LD_LIBRARY_PATH=") + brokenLibraries_.path()}
            << kNoWindowSystem +
                   QStringLiteral("(DISPLAY=:987): Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
        QTest::newRow("window system that is not there")
            << noDisplay << QStringList{QStringLiteral("QT_QPA_PLATFORM=nowhere")}
            << kNoWindowSystem + QStringLiteral("(QT_QPA_PLATFORM=nowhere): Could not find the Qt platform plugin \"nowhere\" in \"\"");
        // The application object stands, but there is no screen to show a window on.
        QTest::newRow("frame buffer that is not there")
            << noDisplay << QStringList{QStringLiteral("QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0")}
            << kNoWindowSystem + QStringLiteral("(QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0): "
                                                "Failed to open framebuffer /nonexistent/fb0 (No such file or directory)");
    }

    void endsWithOneLine()
    {
        QFETCH(QStringList, unset);
        QFETCH(QStringList, set);
        QFETCH(QString, line);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));  // the system's own error texts in English
        for (const QString& name : unset)
            environment.remove(name);
        for (const QString& assignment : set)
            environment.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRAVA_PROGRAM), QStringList{});
        QVERIFY(program.waitForFinished(30000));

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // not ended by a signal (abort)
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), line + QLatin1Char('\n'));
        QVERIFY(program.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "test_no_display.moc"
