// Pindrax: the dice game for one to six players at one window.

#include "platform/QtHost.h"
#include "platform/QuitSignals.h"
#include "platform/SessionEnd.h"
#include "platform/Translations.h"
#include "ui/GameIcon.h"
#include "ui/frmPindrax.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// "--help" and "--version" answer on the terminal, display or not; the game
// itself takes no command line, so any other argument is ignored.
enum class Terminal { None, Version, Help, NoDisplay };

Terminal terminalAnswer(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return Terminal::Version;
        if (std::strcmp(argv[i], "--help") == 0)
            return Terminal::Help;
    }
    // Qt would abort with advice to reinstall; say what is really missing.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return Terminal::NoDisplay;
    return Terminal::None;
}

// In the person's language: the translations need an application, and one
// without a display will do.
int answerOnTheTerminal(Terminal answer, int argc, char *argv[])
{
    QCoreApplication core(argc, argv);
    pindrax::installTranslations(QLocale::system().uiLanguages());
    switch (answer) {
    case Terminal::Version:
        std::printf("Pindrax %s\n", PINDRAX_VERSION);
        return 0;
    case Terminal::Help:
        std::fputs(QCoreApplication::translate("main",
                                               "Usage: pindrax [--help] [--version]\n"
                                               "Pindrax, a dice game for one to six players at one window.\n"
                                               "\n"
                                               "  --help     show this help and exit\n"
                                               "  --version  show the version and exit\n"
                                               "\n"
                                               "Options and high scores are kept in ~/.config/Pindrax/Pindrax.conf.\n")
                       .toLocal8Bit()
                       .constData(),
                   stdout);
        return 0;
    case Terminal::NoDisplay:
    case Terminal::None:
        break;
    }
    const QString noDisplay = QCoreApplication::translate("main", "Pindrax needs a graphical display to run on.");
    std::fprintf(stderr, "%s\n", noDisplay.toLocal8Bit().constData());
    return 1;
}

// While the window system starts: Qt reports a display it cannot reach with
// two warnings and then aborts with advice to reinstall. The messages of that
// moment are held back; a fatal one becomes one line that says what is
// wrong, and the run ends with status 1 as it does without a display.
// Otherwise they are passed on once the start is over.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;

void holdStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        // In the person's language: the application is there by now, only
        // its window system is not.
        pindrax::installTranslations(QLocale::system().uiLanguages());
        const QString said =
            !display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                ? QCoreApplication::translate("main", "Pindrax cannot reach the display \"%1\" to open its window.")
                      .arg(QString::fromLocal8Bit(display))
                : QCoreApplication::translate("main", "Pindrax cannot start the window system to open its window.");
        std::fprintf(stderr, "%s\n", said.toLocal8Bit().constData());
        std::fflush(stderr);
        ::_exit(1);
    }
    heldMessages.append({type, context.category ? QByteArray(context.category) : QByteArray(), text});
}

void passOnHeldMessages()
{
    qInstallMessageHandler(passOn);
    for (const HeldMessage &m : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        if (passOn)
            passOn(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
    heldMessages.clear();
}

// Once the window's first paint is done, the wave player is loaded and the
// sound server asked in the background: what the window needs first comes
// first.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget &window, pindrax::QtHost &host) : window_(window), host_(host)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    // The window's own paint or that of any control on it.
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && target->isWidgetType()
            && static_cast<QWidget *>(target)->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { host_.preloadWave(); });
        }
        return false;
    }

private:
    QWidget &window_;
    pindrax::QtHost &host_;
};

}  // namespace

int main(int argc, char *argv[])
{
    if (const Terminal answer = terminalAnswer(argc, argv); answer != Terminal::None)
        return answerOnTheTerminal(answer, argc, argv);
    // The game speaks to the session manager itself, Qt's session code not at all.
    const QByteArray sessionManager = pindrax::session::takeManagerAddress();
    passOn = qInstallMessageHandler(holdStartMessage);
    QApplication app(argc, argv);
    passOnHeldMessages();
    QApplication::setApplicationName(QStringLiteral("Pindrax"));
    QApplication::setOrganizationName(QStringLiteral("Pindrax"));
    QApplication::setApplicationVersion(QStringLiteral(PINDRAX_VERSION));
    // Task bars and docks match the window to its desktop entry by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(PINDRAX_APP_ID));
    QApplication::setWindowIcon(pindrax::gameIcon());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    pindrax::GameData data;
    pindrax::QtHost host;
    // Every text of the first window is in the person's language.
    pindrax::installTranslations(QLocale::system().uiLanguages());
    pindrax::frmPindrax window(data, host);
    host.setOwner(&window);
    pindrax::QuitSignals quit({[&window] { return window.unloadWithoutAsking(); },
                               [&window] { return window.Form_Unload(); },
                               [&window] { return window.game().GameInProgress(); },
                               [&window] { return window.saveSettings(); }},
                              sessionManager);
    window.Form_Load();
    if (quit.ended())  // a signal while the load waited for an answer
        return quit.exitStatus();
    AfterFirstPaint afterFirstPaint(window, host);
    window.show();
    return app.exec();
}
