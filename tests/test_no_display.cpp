// Started where no window can be opened, the program says so in one line that
// names the display it tried and ends with status 1: no abort, no core dump,
// none of the toolkit's own advice.
#include <QProcess>
#include <QTest>

class TestNoDisplay : public QObject {
    Q_OBJECT

private slots:
    void endsWithOneLine_data()
    {
        QTest::addColumn<QStringList>("unset");
        QTest::addColumn<QStringList>("set");  // NAME=value
        QTest::addColumn<QString>("displayNamed");

        QTest::newRow("no DISPLAY, default window system")
            << QStringList{QStringLiteral("DISPLAY"), QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("WAYLAND_DISPLAY")}
            << QStringList{} << QStringLiteral("(DISPLAY is not set)");
        QTest::newRow("no DISPLAY, X11 asked for")
            << QStringList{QStringLiteral("DISPLAY")} << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")}
            << QStringLiteral("(DISPLAY is not set)");
        // A display number far above any that a test server takes.
        QTest::newRow("DISPLAY without a server")
            << QStringList{} << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:987")}
            << QStringLiteral("(DISPLAY=:987)");
        QTest::newRow("window system that is not there")
            << QStringList{QStringLiteral("DISPLAY")} << QStringList{QStringLiteral("QT_QPA_PLATFORM=nowhere")}
            << QStringLiteral("(QT_QPA_PLATFORM=nowhere)");
    }

    void endsWithOneLine()
    {
        QFETCH(QStringList, unset);
        QFETCH(QStringList, set);
        QFETCH(QString, displayNamed);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(errors, QStringLiteral("kestrava: needs a graphical display and could not open one ") +
                             displayNamed + QLatin1Char('\n'));
        QVERIFY(program.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "test_no_display.moc"
