// The bare Qt window the start-up benchmark holds the game against: a top
// level of the main window's size (a client area of 6720 x 5415 twips, the
// status line below it), the same non-native menu bar with the same menus,
// the Fusion style, and nothing else: no game, no settings, no sound.
// Built a second time with BARE_WINDOW_AUDIO, it also links the sound
// server's client library and asks the server for its outputs before it
// shows, as the spec's load asks for the wave devices: what that question
// costs where it comes before the window (the game asks it after its first
// paint instead).

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QWidget>

#ifdef BARE_WINDOW_AUDIO
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

namespace {

// The server's outputs, asked and waited for here; -1 when it cannot say.
int soundOutputs()
{
    pa_mainloop *loop = pa_mainloop_new();
    pa_context *context = pa_context_new(pa_mainloop_get_api(loop), "Bare");
    struct Asked {
        int outputs = 0;
        bool done = false;
        bool failed = false;
    } asked;
    pa_context_set_state_callback(
        context,
        [](pa_context *c, void *data) {
            auto *so = static_cast<Asked *>(data);
            const pa_context_state_t state = pa_context_get_state(c);
            if (state == PA_CONTEXT_READY) {
                pa_operation_unref(pa_context_get_sink_info_list(
                    c,
                    [](pa_context *, const pa_sink_info *info, int eol, void *listed) {
                        auto *far = static_cast<Asked *>(listed);
                        if (eol != 0)
                            far->done = true;
                        else if (info)
                            ++far->outputs;
                    },
                    so));
            } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
                so->failed = so->done = true;
            }
        },
        &asked);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        asked.failed = asked.done = true;
    // Bounded, as any question before a window must be.
    for (int turns = 0; !asked.done && turns < 2000; ++turns)
        pa_mainloop_iterate(loop, 1, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return asked.failed ? -1 : asked.outputs;
}

}  // namespace
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bare"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QWidget window;
#ifdef BARE_WINDOW_AUDIO
    window.setProperty("waveDevices", soundOutputs());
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
