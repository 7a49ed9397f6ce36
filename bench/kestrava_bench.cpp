// What the program costs, each figure beside its floor in the same run:
//
//  - Start-up, from exec to the application object, the window built, the
//    window mapped and its first frame on the X server, and the memory then:
//    Kestrava against a minimal window (a bare QWidget) and a plain clock
//    window (one label in the program's font and style, running the same
//    clock the plain way). The runs take turns on one Xvfb.
//  - The clock: CPU of the program and of its X server while the window is
//    open, for the Kestrava program, a naive Qt clock window (the plain clock
//    window above), a window with an empty 10-ms timer (the floor), the same
//    window sending one empty X request on each tick (what the X server costs
//    for anything that reaches the screen on every tick) and, given
//    --baseline, another build. All run at the same time, each
//    on an Xvfb of its own, so that what the machine does meanwhile hits all
//    alike.
//
// Figures are medians, with the lowest and highest in brackets. Needs Xvfb.
//   kestrava_bench [--baseline <bench>] [--runs <n>] [--rounds <n>] [--seconds <s>]
// --baseline: the kestrava_bench of another build (e.g. of an earlier commit),
// whose main window joins both measurements as "baseline build";
// --runs: start-ups of each window (21; 0 leaves start-up out); --rounds: runs
// of the clock (5; 0 leaves the clock out), each --seconds long (10).
// The parent starts itself as the child windows:
//   kestrava_bench --child program|minimal|clock|xwake|timer [--stay]
// A child prints, in nanoseconds since the moment in KESTRAVA_BENCH_T0
// (CLOCK_MONOTONIC, taken by the parent just before it started the child),
// "app", "built", "mapped" and "frame" with the resident and proportional
// memory in kB; without --stay it then ends.
#include "app_setup.h"
#include "fonts.h"
#include "main_window.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

const char* const kT0Variable = "KESTRAVA_BENCH_T0";

qint64 MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Resident and proportional set size, in kB, of process `pid` ("self" for
// this one).
struct Memory {
    long rssKb = -1;
    long pssKb = -1;
};

Memory MemoryOf(const QString& pid)
{
    Memory memory;
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (fields[0] == "Rss:")
            memory.rssKb = fields[1].toLong();
        else if (fields[0] == "Pss:")
            memory.pssKb = fields[1].toLong();
    }
    return memory;
}

// CPU time so far of every thread of process `pid`, in nanoseconds.
qint64 CpuNs(qint64 pid)
{
    qint64 total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').first().toLongLong();
    }
    return total;
}

// ---------------------------------------------------------------- children

// Label7's place in the main window, and the window's size.
constexpr QRect kClockPlace(600, 448, 121, 17);
constexpr QSize kWindowSize(732, 476);

class ChildReport : public QObject {
public:
    ChildReport(QWidget& window, bool stay) : window_(window), stay_(stay), t0_(qgetenv(kT0Variable).toLongLong())
    {
        window.installEventFilter(this);
    }

    void Print(const char* what, const QByteArray& rest = {}) const
    {
        std::printf("%s %lld%s\n", what, static_cast<long long>(MonotonicNs() - t0_), rest.constData());
        std::fflush(stdout);
    }

    void WatchMapping() { window_.windowHandle()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_.windowHandle() && event->type() == QEvent::Expose && !mapped_ &&
            window_.windowHandle()->isExposed()) {
            mapped_ = true;
            Print("mapped");
        } else if (watched == &window_ && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // The paint is sent to the server right after this event; the
            // round trip makes sure that the server has drawn it.
            QTimer::singleShot(0, this, [this] {
                QGuiApplication::sync();
                const Memory memory = MemoryOf(QStringLiteral("self"));
                Print("frame", " " + QByteArray::number(memory.rssKb) + ' ' + QByteArray::number(memory.pssKb));
                if (!stay_)
                    QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget& window_;
    bool stay_;
    qint64 t0_;
    bool mapped_ = false;
    bool painted_ = false;
};

QString ClockText()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// What the 10-ms timer of a plain window does on each tick.
enum class TickWork {
    Nothing,          // the floor of the program
    EmptyXRequest,    // the floor of the X server for anything shown anew on every tick
    RepaintAndWrite,  // the plain clock: the label repainted, then the time written
};

// One request that the X server reads and does nothing with, sent at once.
void SendEmptyXRequest()
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_no_operation(x11->connection());
        xcb_flush(x11->connection());
    }
}

// A plain window in the program's font and style with one label at Label7's
// place and a 10-ms timer.
QWidget* MakePlainClockWindow(TickWork work)
{
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setFont(Fonts::Default());
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Kestrava"));
    window->resize(kWindowSize);
    auto* label = new QLabel(ClockText(), window);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(kClockPlace);
    auto* timer = new QTimer(window);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(10);
    switch (work) {
    case TickWork::Nothing:
        QObject::connect(timer, &QTimer::timeout, [] {});
        break;
    case TickWork::EmptyXRequest:
        QObject::connect(timer, &QTimer::timeout, &SendEmptyXRequest);
        break;
    case TickWork::RepaintAndWrite:
        QObject::connect(timer, &QTimer::timeout, label, [label] {
            label->repaint();
            label->setText(ClockText());
        });
        break;
    }
    timer->start();
    return window;
}

int RunChild(int argc, char* argv[], const QString& kind, bool stay)
{
    std::unique_ptr<QApplication> application;
    const bool program = kind == QLatin1String("program");
    if (program)
        application = OpenApplication(argc, argv);  // as the program's main() does
    else
        application = std::make_unique<QApplication>(argc, argv);
    if (!application)
        return 1;
    const qint64 t0 = qgetenv(kT0Variable).toLongLong();
    std::printf("app %lld\n", static_cast<long long>(MonotonicNs() - t0));

    QWidget* window = nullptr;
    if (program) {
        SetUpApplication();
        window = new MainWindow;
    } else if (kind == QLatin1String("minimal")) {
        window = new QWidget;
        window->resize(kWindowSize);
    } else {
        const TickWork work = kind == QLatin1String("clock")    ? TickWork::RepaintAndWrite
                              : kind == QLatin1String("xwake") ? TickWork::EmptyXRequest
                                                               : TickWork::Nothing;
        window = MakePlainClockWindow(work);
    }
    window->setAttribute(Qt::WA_DeleteOnClose);  // quitting closes the windows
    ChildReport report(*window, stay);
    report.Print("built");
    window->show();
    window->activateWindow();
    report.WatchMapping();
    return QApplication::exec();
}

// ------------------------------------------------------------------ parent

// An Xvfb of its own, on the first free display number from 140 on.
class XServer {
public:
    XServer()
    {
        for (int number = 140; number < 240; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            display_ = QStringLiteral(":%1").arg(number);
            server_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
            server_.setStandardErrorFile(QProcess::nullDevice());
            server_.start(QStringLiteral("Xvfb"), {display_, QStringLiteral("-screen"), QStringLiteral("0"),
                                                    QStringLiteral("1280x1024x24"), QStringLiteral("-noreset"),
                                                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!server_.waitForStarted()) {
                std::fprintf(stderr, "kestrava_bench: cannot start Xvfb\n");
                std::exit(1);
            }
            for (int wait = 0; wait < 100 && server_.state() == QProcess::Running; ++wait) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                    return;
                QThread::msleep(50);
            }
            server_.kill();
            server_.waitForFinished();
        }
        std::fprintf(stderr, "kestrava_bench: no Xvfb could be started\n");
        std::exit(1);
    }
    ~XServer()
    {
        server_.terminate();
        server_.waitForFinished();
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const QString& display() const { return display_; }
    qint64 pid() const { return server_.processId(); }

private:
    QProcess server_;
    QString display_;
};

struct Spread {
    double median = 0;
    double lowest = 0;
    double highest = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

QString Cell(const Spread& s, int decimals)
{
    return QStringLiteral("%1 (%2–%3)")
        .arg(s.median, 0, 'f', decimals)
        .arg(s.lowest, 0, 'f', decimals)
        .arg(s.highest, 0, 'f', decimals);
}

void PrintRow(const QStringList& cells)
{
    std::printf("| %s |\n", qPrintable(cells.join(QStringLiteral(" | "))));
}

QProcessEnvironment ChildEnvironment(const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_XCB_NO_MITSHM"));
    return environment;
}

// A window whose start is measured: the child `kind` of the benchmark
// program `bench` (this one, or that of another build).
struct Starter {
    const char* name;
    QString bench;
    QString kind;
};

// One start of a child window, up to its first frame.
std::map<QByteArray, double> StartOnce(const Starter& starter, const QString& display)
{
    QProcess child;
    QProcessEnvironment environment = ChildEnvironment(display);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    environment.insert(QString::fromLatin1(kT0Variable), QString::number(MonotonicNs()));
    child.setProcessEnvironment(environment);
    child.start(starter.bench, {QStringLiteral("--child"), starter.kind});
    child.waitForFinished(30000);
    std::map<QByteArray, double> figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() >= 2)
            figures[fields[0]] = fields[1].toDouble() / 1e6;  // ms
        if (fields.size() == 4 && fields[0] == "frame") {
            figures["rss"] = fields[2].toDouble() / 1024;  // MiB
            figures["pss"] = fields[3].toDouble() / 1024;
        }
    }
    if (!figures.count("frame")) {
        std::fprintf(stderr, "kestrava_bench: the %s did not report its first frame\n", starter.name);
        std::exit(1);
    }
    return figures;
}

// `starters` begins with Kestrava and ends with the minimal window and the
// plain clock window.
void MeasureStartUp(const std::vector<Starter>& starters, int runs)
{
    const XServer server;
    const QByteArray stages[] = {"app", "built", "mapped", "frame", "rss", "pss"};
    for (const Starter& starter : starters)
        StartOnce(starter, server.display());  // warm the caches (fonts, libraries) for all alike
    std::vector<std::map<QByteArray, std::vector<double>>> figures(starters.size());
    for (int run = 0; run < runs; ++run) {  // taking turns, so that drift hits all alike
        for (size_t k = 0; k < starters.size(); ++k) {
            for (const auto& [stage, value] : StartOnce(starters[k], server.display()))
                figures[k][stage].push_back(value);
        }
    }

    std::printf("\nStart-up from exec, ms, median (lowest–highest) of %d runs; memory at the first frame, MiB\n\n",
                runs);
    PrintRow({QStringLiteral("window"), QStringLiteral("application object"), QStringLiteral("window built"),
              QStringLiteral("mapped"), QStringLiteral("first frame"), QStringLiteral("RSS"), QStringLiteral("PSS")});
    PrintRow({QStringLiteral("---"), QStringLiteral("---:"), QStringLiteral("---:"), QStringLiteral("---:"),
              QStringLiteral("---:"), QStringLiteral("---:"), QStringLiteral("---:")});
    for (size_t k = 0; k < starters.size(); ++k) {
        QStringList cells{QString::fromLatin1(starters[k].name)};
        for (const QByteArray& stage : stages)
            cells << Cell(SpreadOf(figures[k][stage]), 1);
        PrintRow(cells);
    }
    std::printf("\n");
    auto median = [&](size_t k, const char* stage) { return SpreadOf(figures[k][stage]).median; };
    for (size_t k = 1; k < starters.size(); ++k) {
        std::printf("Kestrava / %-22s mapped %.2f, first frame %.2f%s\n", starters[k].name,
                    median(0, "mapped") / median(k, "mapped"), median(0, "frame") / median(k, "frame"),
                    k + 1 == starters.size() ? "   (aim <= 1.2)" : "");
    }
}

// A program shown on an X server of its own, for the clock's CPU.
struct OpenWindow {
    std::unique_ptr<XServer> server = std::make_unique<XServer>();
    std::unique_ptr<QProcess> program = std::make_unique<QProcess>();
    qint64 programCpuNs = 0;
    qint64 serverCpuNs = 0;
};

struct ClockRow {
    const char* name;
    QString program;
    QStringList arguments;
    std::vector<double> programCpu, serverCpu, rss, pss;  // % of a core, MiB
};

void MeasureClock(std::vector<ClockRow>& rows, int rounds, int seconds)
{
    constexpr int kSettleMs = 3000;  // start-up done, caches warm
    for (int round = 0; round < rounds; ++round) {
        std::vector<OpenWindow> windows(rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            QProcess& program = *windows[r].program;
            program.setProcessEnvironment(ChildEnvironment(windows[r].server->display()));
            program.setStandardOutputFile(QProcess::nullDevice());
            program.setStandardErrorFile(QProcess::nullDevice());
            program.start(rows[r].program, rows[r].arguments);
            if (!program.waitForStarted()) {
                std::fprintf(stderr, "kestrava_bench: cannot start %s\n", qPrintable(rows[r].program));
                std::exit(1);
            }
        }
        QThread::msleep(kSettleMs);
        for (OpenWindow& window : windows) {
            window.programCpuNs = CpuNs(window.program->processId());
            window.serverCpuNs = CpuNs(window.server->pid());
        }
        const qint64 start = MonotonicNs();
        QThread::sleep(seconds);
        const double elapsedNs = double(MonotonicNs() - start);
        for (size_t r = 0; r < rows.size(); ++r) {
            OpenWindow& window = windows[r];
            if (window.program->state() != QProcess::Running) {
                std::fprintf(stderr, "kestrava_bench: %s ended early\n", rows[r].name);
                std::exit(1);
            }
            rows[r].programCpu.push_back(100.0 * double(CpuNs(window.program->processId()) - window.programCpuNs) /
                                         elapsedNs);
            rows[r].serverCpu.push_back(100.0 * double(CpuNs(window.server->pid()) - window.serverCpuNs) /
                                        elapsedNs);
            const Memory memory = MemoryOf(QString::number(window.program->processId()));
            rows[r].rss.push_back(double(memory.rssKb) / 1024);
            rows[r].pss.push_back(double(memory.pssKb) / 1024);
            window.program->terminate();
            window.program->waitForFinished();
        }
    }

    std::printf("\nClock, CPU in %% of one core, median (lowest–highest) of %d runs of %d s, all at once, each on "
                "its own Xvfb; memory at the end of a run, MiB\n\n",
                rounds, seconds);
    PrintRow({QStringLiteral("program"), QStringLiteral("program CPU"), QStringLiteral("X server CPU"),
              QStringLiteral("RSS"), QStringLiteral("PSS")});
    PrintRow({QStringLiteral("---"), QStringLiteral("---:"), QStringLiteral("---:"), QStringLiteral("---:"),
              QStringLiteral("---:")});
    for (const ClockRow& row : rows) {
        PrintRow({QString::fromLatin1(row.name), Cell(SpreadOf(row.programCpu), 2), Cell(SpreadOf(row.serverCpu), 2),
                  Cell(SpreadOf(row.rss), 1), Cell(SpreadOf(row.pss), 1)});
    }
    std::printf("\n");
    const double kestravaProgram = SpreadOf(rows[0].programCpu).median;
    const double kestravaServer = SpreadOf(rows[0].serverCpu).median;
    auto ratio = [](double part, double whole) {
        return whole < 0.005 ? QStringLiteral("-") : QString::number(part / whole, 'f', 2);
    };
    const size_t floors = 2;  // the last two rows
    for (size_t r = 1; r + floors < rows.size(); ++r) {
        std::printf("Kestrava / %-22s program %s, X server %s%s\n", rows[r].name,
                    qPrintable(ratio(kestravaProgram, SpreadOf(rows[r].programCpu).median)),
                    qPrintable(ratio(kestravaServer, SpreadOf(rows[r].serverCpu).median)),
                    qstrcmp(rows[r].name, "baseline build") == 0 ? "   (aim <= 0.5 each)" : "");
    }
    const double floorProgram = SpreadOf(rows.back().programCpu).median;
    const double wakeServer = SpreadOf(rows[rows.size() - 2].serverCpu).median;
    std::printf("Kestrava above the floors:        program %+.2f points of a core over the empty timer,\n"
                "                                  X server %+.2f points over one empty request a tick\n",
                kestravaProgram - floorProgram, kestravaServer - wakeServer);
}

int RunParent(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QString baseline;
    int runs = 21;
    int rounds = 5;
    int seconds = 10;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        const QString& value = arguments[i + 1];
        if (option == QLatin1String("--baseline"))
            baseline = value;
        else if (option == QLatin1String("--runs"))
            runs = value.toInt();
        else if (option == QLatin1String("--rounds"))
            rounds = value.toInt();
        else if (option == QLatin1String("--seconds"))
            seconds = value.toInt();
    }

    const QString self = QCoreApplication::applicationFilePath();
    const QString program = QStringLiteral("program");
    if (runs > 0) {
        std::vector<Starter> starters{{"Kestrava", self, program}};
        if (!baseline.isEmpty())
            starters.push_back({"baseline build", baseline, program});
        starters.push_back({"minimal window", self, QStringLiteral("minimal")});
        starters.push_back({"plain clock window", self, QStringLiteral("clock")});
        MeasureStartUp(starters, runs);
    }
    if (rounds <= 0)
        return 0;

    std::vector<ClockRow> rows;
    rows.push_back({"Kestrava", QStringLiteral(KESTRAVA_PROGRAM), {}, {}, {}, {}, {}});
    if (!baseline.isEmpty()) {
        rows.push_back({"baseline build", baseline, {QStringLiteral("--child"), program, QStringLiteral("--stay")},
                        {}, {}, {}, {}});
    }
    rows.push_back({"naive Qt clock window", self, {QStringLiteral("--child"), QStringLiteral("clock"),
                                                   QStringLiteral("--stay")}, {}, {}, {}, {}});
    rows.push_back({"one empty X request a tick", self, {QStringLiteral("--child"), QStringLiteral("xwake"),
                                                         QStringLiteral("--stay")}, {}, {}, {}, {}});
    rows.push_back({"empty 10-ms timer (floor)", self, {QStringLiteral("--child"), QStringLiteral("timer"),
                                                       QStringLiteral("--stay")}, {}, {}, {}, {}});
    MeasureClock(rows, rounds, seconds);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        const QString kind = QString::fromLatin1(argv[2]);
        const bool stay = argc >= 4 && qstrcmp(argv[3], "--stay") == 0;
        return RunChild(argc, argv, kind, stay);
    }
    return RunParent(argc, argv);
}
