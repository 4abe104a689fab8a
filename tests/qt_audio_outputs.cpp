// Prints how many audio outputs Qt Multimedia sees in this process's
// environment: the judge for the sound server probe's answers. Qt's audio
// engine is one per process, so each configuration gets a fresh process.
// With --time it also prints how long that first question took, in
// microseconds (the library is loaded by then: this is the asking alone).

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer t;
    t.start();
    const auto outputs = QMediaDevices::audioOutputs();
    const qint64 ns = t.nsecsElapsed();
    if (argc == 2 && std::strcmp(argv[1], "--time") == 0)
        std::printf("%d %lld\n", int(outputs.size()), ns / 1000);
    else
        std::printf("%d\n", int(outputs.size()));
    // Qt's audio engine is not taken down: the count is all that is asked,
    // and the client library sometimes fails an assertion of its own while
    // the engine's main loop is torn down at exit (in the sanitizer build,
    // twice in some twenty runs against a live server).
    std::fflush(stdout);
    _exit(0);
}
