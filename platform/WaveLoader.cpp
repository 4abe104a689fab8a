#include "platform/WaveLoader.h"

#include "platform/SoundServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QObject>


namespace pindrax {

WaveLoader::WaveLoader(QString folder)
    : path_(QDir(folder).filePath(QLatin1String(WaveModuleFile))), context_(std::make_unique<QObject>())
{
}

WaveLoader::~WaveLoader()
{
    if (loading_.valid())
        loading_.wait();
    context_.reset();  // drops a call queued from the loading thread
    player_.reset();
    // The module stays loaded: Qt Multimedia keeps threads and handlers of
    // its own until the process ends.
}

void WaveLoader::preload()
{
    if (library_)
        return;
    library_ = std::make_unique<QLibrary>(path_);
    QLibrary *library = library_.get();
    QObject *context = context_.get();
    loading_ = std::async(std::launch::async, [this, library, context] {
        const bool loaded = library->load();
        QMetaObject::invokeMethod(
            context,
            [this] {
                if (WavePlayer *p = player())
                    (void)p->deviceCount();  // connects to the sound server
            },
            Qt::QueuedConnection);
        return loaded;
    });
}

WavePlayer *WaveLoader::player()
{
    if (made_)
        return player_.get();
    preload();
    const bool loaded = loading_.get();
    made_ = true;
    const auto create = loaded ? reinterpret_cast<CreateWavePlayer>(library_->resolve(WaveModuleEntry)) : nullptr;
    if (create)
        player_.reset(create());
    else
        qWarning("%s", qPrintable(QCoreApplication::translate("WaveLoader", "Pindrax cannot play its sound files: %1")
                                     .arg(library_->errorString())));
    return player_.get();
}

int WaveLoader::deviceCount()
{
    // Until the player is there (before the window shows, as a rule), the
    // sound server is asked directly; the player is made only when the server
    // cannot say for sure, or when the module is missing, so that a damaged
    // install says so now.
    if (!made_ && QFileInfo(path_).isFile()) {
        switch (probeSoundOutputs()) {
        case SoundOutputs::None:
            return 0;
        case SoundOutputs::Some:
            return 1;
        case SoundOutputs::Unknown:
            break;
        }
    }
    WavePlayer *p = player();
    return p ? p->deviceCount() : 0;
}

bool WaveLoader::play(const QString &path)
{
    WavePlayer *p = player();
    return p && p->play(path);
}

}  // namespace pindrax
