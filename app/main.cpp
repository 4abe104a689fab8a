// Pindrax: the dice game for one to six players at one window.

#include "platform/QtHost.h"
#include "platform/QuitSignals.h"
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
    pindrax::QtHost host;
    pindrax::installTranslations(pindrax::translationsFolder(host.dataFolder()), QLocale::system().uiLanguages());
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

// Once the window's first paint is done, the wave player is loaded in the
// background: what the window needs first comes first.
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
    QApplication app(argc, argv);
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
    pindrax::installTranslations(pindrax::translationsFolder(host.dataFolder()), QLocale::system().uiLanguages());
    pindrax::frmPindrax window(data, host);
    host.setOwner(&window);
    pindrax::QuitSignals quit([&window] { return window.unloadWithoutAsking(); });
    window.Form_Load();
    if (quit.ended())  // a signal while the load waited for an answer
        return quit.exitStatus();
    AfterFirstPaint afterFirstPaint(window, host);
    window.show();
    return app.exec();
}
