// Start-up, memory and idle CPU of the main window, against a plain window of
// the same size built with the same application set-up. A third window, the
// plain one with a single line of Chinese text, shows how much of the
// difference is the one-off cost of loading fonts at all. Run it on an X server
// (e.g. xvfb-run -s "-screen 0 1280x1024x24 -noreset" kestrava_bench); it
// starts itself as child processes:
//   kestrava_bench                     runs the children and prints the figures
//   kestrava_bench --child main|plain|text  shows the window, prints "shown <VmRSS kB>", exits
//   kestrava_bench --child main --idle <s>  then keeps the window open for <s>
//                                      seconds and prints "idle <cpu s> <ticks>"
#include "app_setup.h"
#include "main_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Calls `shown` once, after the window's first paint has reached the screen.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> shown) : shown_(std::move(shown))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && shown_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, shown_);  // after the paint has been flushed
            shown_ = nullptr;
        }
        return false;
    }

private:
    std::function<void()> shown_;
};

int RunChild(int argc, char* argv[], const QString& kind, int idleSeconds)
{
    QApplication app(argc, argv);
    SetUpApplication();
    QWidget* window = nullptr;
    if (kind == QLatin1String("main")) {
        window = new MainWindow;
    } else {
        window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Kestrava"));
        window->resize(732, 476);
        if (kind == QLatin1String("text"))
            (new QLabel(QStringLiteral("阳台基本数据输入"), window))->move(24, 72);
    }
    int ticks = 0;
    if (auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1")))
        QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });

    FirstPaint firstPaint(window, [&] {
        std::printf("shown %ld\n", ResidentKb());
        std::fflush(stdout);
        if (idleSeconds <= 0) {
            QCoreApplication::quit();
            return;
        }
        const double cpuBefore = CpuSeconds();
        const int ticksBefore = ticks;
        QTimer::singleShot(idleSeconds * 1000, [&, cpuBefore, ticksBefore] {
            std::printf("idle %.3f %d\n", CpuSeconds() - cpuBefore, ticks - ticksBefore);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
    window->show();
    window->activateWindow();
    return QApplication::exec();
}

struct ChildRun {
    double msToShown = 0;
    long residentKb = 0;
    QByteArray rest;  // what the child printed after "shown"
};

ChildRun Run(const QString& kind, int idleSeconds = 0)
{
    QStringList args{QStringLiteral("--child"), kind};
    if (idleSeconds > 0)
        args << QStringLiteral("--idle") << QString::number(idleSeconds);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), args);
    ChildRun run;
    while (!child.canReadLine() && child.waitForReadyRead(30000)) {
    }
    run.msToShown = double(clock.nsecsElapsed()) / 1e6;
    const QByteArray line = child.readLine().trimmed();
    if (!line.startsWith("shown ")) {
        std::fprintf(stderr, "child %s did not report its window: '%s'\n", qPrintable(kind), line.constData());
        std::exit(1);
    }
    run.residentKb = line.mid(6).toLong();
    child.waitForFinished(idleSeconds * 1000 + 30000);
    run.rest = child.readAll().trimmed();
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int RunParent(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int kRuns = 15;
    constexpr int kIdleSeconds = 10;

    const QString kinds[] = {QStringLiteral("main"), QStringLiteral("plain"), QStringLiteral("text")};
    for (const QString& kind : kinds)
        Run(kind);  // warm the caches (fonts, libraries) for all alike
    std::vector<double> ms[3];
    long kb[3] = {0, 0, 0};
    for (int i = 0; i < kRuns; ++i) {  // interleaved, so that drift hits all alike
        for (int k = 0; k < 3; ++k) {
            const ChildRun run = Run(kinds[k]);
            ms[k].push_back(run.msToShown);
            kb[k] = std::max(kb[k], run.residentKb);
        }
    }
    const double mainMedian = Median(ms[0]);
    const double plainMedian = Median(ms[1]);
    std::printf("Start to window shown, median of %d runs:\n", kRuns);
    std::printf("  main window               %8.1f ms\n", mainMedian);
    std::printf("  plain window              %8.1f ms\n", plainMedian);
    std::printf("  ratio main / plain        %8.2f   (aim <= 1.3)\n", mainMedian / plainMedian);
    std::printf("  plain window with a text  %8.1f ms\n", Median(ms[2]));
    std::printf("Resident memory once shown (largest of the runs):\n");
    std::printf("  main window               %8.1f MiB\n", double(kb[0]) / 1024);
    std::printf("  plain window              %8.1f MiB\n", double(kb[1]) / 1024);
    std::printf("  plain window with a text  %8.1f MiB\n", double(kb[2]) / 1024);

    const ChildRun idle = Run(QStringLiteral("main"), kIdleSeconds);
    double cpu = 0;
    int ticks = 0;
    if (std::sscanf(idle.rest.constData(), "idle %lf %d", &cpu, &ticks) != 2) {
        std::fprintf(stderr, "idle run gave no figures: '%s'\n", idle.rest.constData());
        return 1;
    }
    std::printf("Main window open for %d s with the clock running:\n", kIdleSeconds);
    std::printf("  CPU time                  %8.3f s = %.2f %% of one core   (aim <= 2 %%)\n", cpu,
                100.0 * cpu / kIdleSeconds);
    std::printf("  ticks                     %8d   (%.0f a second)\n", ticks, double(ticks) / kIdleSeconds);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        const QString kind = QString::fromLatin1(argv[2]);
        const int idleSeconds = argc >= 5 && qstrcmp(argv[3], "--idle") == 0 ? std::atoi(argv[4]) : 0;
        return RunChild(argc, argv, kind, idleSeconds);
    }
    return RunParent(argc, argv);
}
