#include "app_setup.h"

#include "fonts.h"
#include "preset_combo_box.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// The windows are laid out to the pixel for the classic Windows controls: a
// frame's caption sits on its top edge (the first row of a frame starts 16 px
// below it) and a combo box's button is narrow enough to leave room for four
// digits in a 49-px box. Qt's "Windows" style draws them so on every platform.
const QString kStyleName = QStringLiteral("Windows");

void SetStyle()
{
    if (QStyle* style = QStyleFactory::create(kStyleName))
        QApplication::setStyle(style);
}

const QString kIconPath = QStringLiteral(":/icons/kestrava.png");

// The program's icon, read as the PNG it is, without asking every image
// format whether it knows the file.
QImage ReadIcon()
{
    QImageReader reader(kIconPath, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The toolkit's own texts (an edit field's context menu, a message box's
// buttons) in Simplified Chinese whatever the locale, like every word of the
// windows.
void LoadToolkitTranslation()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// The window system that the application object tries to open, as the user
// would name it.
QString DisplayTried()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != QLatin1String("xcb"))
        return QStringLiteral("QT_QPA_PLATFORM=") + platform;
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return QStringLiteral("DISPLAY is not set");
    return QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY");
}

// A message of the toolkit, held until it is known whether the application
// object can be made.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The messages held while the application object is being made, and the
// handler they are passed on to once it stands. The toolkit may report from
// any of its threads, so every access goes through the lock.
struct HeldMessages {
    std::mutex lock;
    QtMessageHandler handlerBefore = nullptr;
    std::vector<HeldMessage> messages;
};

HeldMessages& Held()
{
    static HeldMessages held;
    return held;
}

QString FirstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The X11 platform's own words when it cannot reach the X server named by
// DISPLAY (or none is named).
bool SaysNoDisplay(const HeldMessage& message)
{
    return message.category == "qt.qpa.xcb" && message.text.startsWith(QLatin1String("could not connect to display"));
}

// What the toolkit reported as the cause of the failure: its errors, and
// whatever its platform layer said (a plugin that could not be found or
// loaded, say) beyond debugging output. Warnings of other parts (a missing
// run-time folder, say) are left out: they are not why no window can be
// shown.
QStringList ReportedCauses(const std::vector<HeldMessage>& messages)
{
    QStringList causes;
    for (const HeldMessage& message : messages) {
        if (message.type == QtCriticalMsg || (message.type != QtDebugMsg && message.category.startsWith("qt.qpa")))
            causes << FirstLine(message.text);
    }
    return causes;
}

// The one line that says why the program cannot show its window: no display
// to open, or else the toolkit's reason (`fallback` where it gave none).
void PrintWhyNoWindow(const std::vector<HeldMessage>& messages, const QString& fallback)
{
    for (const HeldMessage& message : messages) {
        if (SaysNoDisplay(message)) {
            std::fprintf(stderr, "kestrava: needs a graphical display and could not open one (%s)\n",
                         qPrintable(DisplayTried()));
            return;
        }
    }
    QStringList causes = ReportedCauses(messages);
    if (causes.isEmpty())
        causes << fallback;
    std::fprintf(stderr, "kestrava: could not start the window system (%s): %s\n", qPrintable(DisplayTried()),
                 qPrintable(causes.join(QLatin1String("; "))));
}

// A fatal message while the application object is being made means that no
// window system could be opened: the toolkit would abort the program next.
void HoldMessageOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    HeldMessages& held = Held();
    const std::lock_guard<std::mutex> guard(held.lock);
    if (type == QtFatalMsg) {
        PrintWhyNoWindow(held.messages, FirstLine(text));
        std::_Exit(1);  // the half-made toolkit must not run its clean-up
    }
    held.messages.push_back({type, QByteArray(context.category), text});
}

// Gives the toolkit's messages back to the handler before, and returns those
// that were held.
std::vector<HeldMessage> StopHolding()
{
    HeldMessages& held = Held();
    const std::lock_guard<std::mutex> guard(held.lock);
    qInstallMessageHandler(held.handlerBefore);
    return std::exchange(held.messages, {});
}

void PassOn(const std::vector<HeldMessage>& messages)
{
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char* argv[])
{
    qputenv("QT_XCB_NO_MITSHM", "1");
    SetStyle();
    {
        HeldMessages& held = Held();
        const std::lock_guard<std::mutex> guard(held.lock);
        held.handlerBefore = qInstallMessageHandler(&HoldMessageOrEnd);
    }
    auto application = std::make_unique<QApplication>(argc, argv);
    if (QGuiApplication::screens().isEmpty()) {
        // A window system without a screen (a frame buffer that could not be
        // opened, say) would abort the program at its first window.
        application.reset();
        PrintWhyNoWindow(StopHolding(), QStringLiteral("no screens available"));
        return nullptr;
    }
    PassOn(StopHolding());
    return application;
}

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kestrava"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ReadIcon())));
    if (QApplication::style()->name().compare(kStyleName, Qt::CaseInsensitive) != 0)
        SetStyle();
    QApplication::setFont(Fonts::Default());
    LoadToolkitTranslation();
    InstallPresetComboBoxAccessibility();
}
