// The bare Qt window the start-up benchmark holds the game against: a top
// level of the main window's size (a client area of 6720 x 5415 twips, the
// status line below it), the same non-native menu bar with the same menus,
// the Fusion style, and nothing else: no game, no settings, no sound.
// Built a second time with BARE_WINDOW_AUDIO, it also links Qt Multimedia and
// asks for the wave-output devices before it shows, as the game's load does.

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QWidget>

#ifdef BARE_WINDOW_AUDIO
#include <QAudioDevice>
#include <QMediaDevices>
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bare"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QWidget window;
#ifdef BARE_WINDOW_AUDIO
    window.setProperty("waveDevices", static_cast<int>(QMediaDevices::audioOutputs().size()));
#endif
    window.setObjectName(QStringLiteral("bareWindow"));
    window.setWindowTitle(QStringLiteral("Bare"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *menuBar = new QMenuBar(&window);
    menuBar->setNativeMenuBar(false);
    layout->setMenuBar(menuBar);
    QMenu *game = menuBar->addMenu(QStringLiteral("&Game"));
    for (const char *item : {"&New Game", "-", "&Undo", "&Sound Setup..."})
        item[0] == '-' ? (void)game->addSeparator() : (void)game->addAction(QLatin1String(item));
    QMenu *colour = game->addMenu(QStringLiteral("&Dice Colour"));
    for (const char *item : {"&Red", "&Green", "&White"})
        colour->addAction(QLatin1String(item))->setCheckable(true);
    for (const char *item : {"-", "&Multiplayer Setup...", "View &Other Players Scores...", "&View High Scores...", "-",
                             "E&xit"})
        item[0] == '-' ? (void)game->addSeparator() : (void)game->addAction(QLatin1String(item));
    QMenu *help = menuBar->addMenu(QStringLiteral("&Help"));
    for (const char *item : {"&Pindrax Help                       F1", "&Using Help", "-", "&About Pindrax v2.0..."})
        item[0] == '-' ? (void)help->addSeparator() : (void)help->addAction(QLatin1String(item));

    // 15 twips to a pixel: 448 x 361 pixels of client area, a status line of
    // 345 twips.
    auto *client = new QWidget(&window);
    client->setFixedSize(448, 361);
    layout->addWidget(client);
    auto *status = new QLabel(QStringLiteral("Press 'Player Options' To Setup Players, Then Throw The Dice"), &window);
    status->setFixedHeight(23);
    layout->addWidget(status);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    window.show();
    return app.exec();
}
