// Prints how many audio outputs Qt Multimedia sees in this process's
// environment: the judge for the sound server probe's answers. Qt's audio
// engine is one per process, so each configuration gets a fresh process.

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%d\n", int(QMediaDevices::audioOutputs().size()));
    return 0;
}
