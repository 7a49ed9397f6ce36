#include "app_setup.h"

#include "fonts.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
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

// The display that the application object tries to open, as the user would
// name it.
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

QtMessageHandler messageHandlerBefore = nullptr;
std::vector<HeldMessage> heldMessages;

// A fatal message while the application object is being made means that no
// window system could be opened: the toolkit would abort the program next.
void HoldMessageOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "kestrava: needs a graphical display and could not open one (%s)\n",
                     qPrintable(DisplayTried()));
        std::_Exit(1);  // the half-made toolkit must not run its clean-up
    }
    heldMessages.push_back({type, QByteArray(context.category), text});
}

void PassOnHeldMessages()
{
    qInstallMessageHandler(messageHandlerBefore);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

}  // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char* argv[])
{
    qputenv("QT_XCB_NO_MITSHM", "1");
    SetStyle();
    messageHandlerBefore = qInstallMessageHandler(&HoldMessageOrEnd);
    auto application = std::make_unique<QApplication>(argc, argv);
    PassOnHeldMessages();
    return application;
}

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kestrava"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ReadIcon())));
    if (QApplication::style()->name().compare(kStyleName, Qt::CaseInsensitive) != 0)
        SetStyle();
    QApplication::setFont(Fonts::Default());
}
