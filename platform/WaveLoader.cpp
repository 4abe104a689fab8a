#include "platform/WaveLoader.h"

#include "platform/PlainFile.h"
#include "platform/SoundServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLibrary>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace pindrax {

namespace {

std::atomic<int> questionsUnderWay{0};

// The audio library reads a sound whole into memory before it plays it: a
// file far larger than the game's own (some tens of kilobytes), a sparse
// one of gigabytes among them, would cost that much memory at every play.
constexpr qint64 MaxSoundFileSize = 8 << 20;

// A RIFF WAVE file of a sound's size; anything else under a sound's name is
// passed over as a missing file is.
bool isSoundFile(const QString &path)
{
    plainfile::Reader file;
    if (file.open(path).kind != plainfile::Kind::Regular || file.size() < 44 || file.size() > MaxSoundFileSize)
        return false;
    char head[12];
    return file.read(head, sizeof head) == qint64(sizeof head) && std::memcmp(head, "RIFF", 4) == 0
           && std::memcmp(head + 8, "WAVE", 4) == 0;
}

}  // namespace

// What the loading thread and the game share. The thread holds on to it, so
// it may go on (inside the audio library, waiting for a silent server) after
// the loader itself has gone.
struct WaveLoader::Load {
    std::mutex m;
    std::condition_variable changed;
    bool started = false;
    bool loaded = false;  // the load is over, well or not
    CreateWavePlayer create = nullptr;
    std::optional<int> counted;  // the audio library's own count of outputs, once it gave one
    QString error;

    // Waits until the predicate holds or the deadline passes.
    template <typename Predicate>
    bool waitFor(const QDeadlineTimer &deadline, Predicate holds)
    {
        std::unique_lock lock(m);
        while (!holds()) {
            const qint64 left = deadline.remainingTime();
            if (left == 0)
                return false;
            if (left < 0)
                changed.wait(lock);
            else
                changed.wait_for(lock, std::chrono::milliseconds(left));
        }
        return true;
    }
};

WaveLoader::WaveLoader(QString folder)
    : path_(QDir(folder).filePath(QLatin1String(WaveModuleFile))), load_(std::make_shared<Load>()),
      alive_(std::make_shared<int>(0))
{
}

WaveLoader::~WaveLoader()
{
    alive_.reset();  // a call queued from the loading thread finds nobody
    player_.reset();
    // The loading thread is not waited for: it may sit in the audio library
    // for as long as a silent sound server makes it. The module stays loaded:
    // Qt Multimedia keeps threads and handlers of its own until the process
    // ends.
}

bool WaveLoader::questionUnderWay() { return questionsUnderWay.load() > 0; }

void WaveLoader::preload()
{
    if (serverSilent_)
        return;  // the audio library would only wait on it in the background
    {
        std::lock_guard lock(load_->m);
        if (load_->started)
            return;
        load_->started = true;
    }
    std::weak_ptr<int> alive = alive_;
    std::shared_ptr<Load> load = load_;
    ++questionsUnderWay;
    // A QThread, not a bare one: Qt Multimedia's audio engine, made by the
    // first question, starts timers in the thread that makes it. It may
    // outlive everything here, so it is never deleted (and stays known).
    static auto &threads = *new std::vector<QThread *>;
    QThread *thread = QThread::create([load, alive, this, path = path_] {
        // Made and dropped in this thread; the module stays loaded all the same.
        QLibrary library(path);
        const bool ok = library.load();
        const auto create = ok ? reinterpret_cast<CreateWavePlayer>(library.resolve(WaveModuleEntry)) : nullptr;
        const auto count = ok ? reinterpret_cast<CountWaveOutputs>(library.resolve(WaveModuleCount)) : nullptr;
        {
            std::lock_guard lock(load->m);
            load->loaded = true;
            load->create = create;
            load->error = library.errorString();
        }
        load->changed.notify_all();
        // The audio library's first question connects to the sound server:
        // here, where nobody waits for it longer than they choose to.
        if (count) {
            const int n = count();
            std::lock_guard lock(load->m);
            load->counted = n;
        }
        load->changed.notify_all();
        --questionsUnderWay;
        // The player is made in the main thread, from its event loop.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [alive, this] {
                    if (alive.lock() && !gaveUp_)
                        (void)player(0);
                },
                Qt::QueuedConnection);
    });
    threads.push_back(thread);
    thread->start();
}

void WaveLoader::giveUp(const QString &why)
{
    if (!gaveUp_ && !why.isEmpty())
        std::fprintf(stderr, "%s\n",
                     QCoreApplication::translate("WaveLoader", "Pindrax: %1; no wave sound in this run.")
                         .arg(why)
                         .toLocal8Bit()
                         .constData());
    gaveUp_ = true;
    serverSilent_ = serverSilent_ || !why.isEmpty();
}

WavePlayer *WaveLoader::player(int waitMs)
{
    if (made_)
        return player_.get();
    preload();
    if (!load_->waitFor(QDeadlineTimer(waitMs), [this] { return load_->loaded; }))
        return nullptr;  // still loading: not made yet
    made_ = true;
    CreateWavePlayer create = nullptr;
    QString error;
    {
        std::lock_guard lock(load_->m);
        create = load_->create;
        error = load_->error;
    }
    if (create)
        player_.reset(create());
    else
        qWarning("%s", qPrintable(QCoreApplication::translate("WaveLoader", "Pindrax cannot play its sound files: %1")
                                     .arg(error)));
    return player_.get();
}

int WaveLoader::deviceCount()
{
    if (gaveUp_)
        return -1;
    const QDeadlineTimer deadline(AnswerWithinMs);
    // A damaged install without the module says so now.
    if (plainfile::look(path_).kind != plainfile::Kind::Regular) {
        WavePlayer *p = player(AnswerWithinMs);
        return p ? p->deviceCount() : 0;
    }
    {
        std::lock_guard lock(load_->m);
        if (load_->counted)
            return player_ ? player_->deviceCount() : *load_->counted;
    }
    // Until the audio library has answered (before the window shows, as a
    // rule), the sound server is asked directly; the library only when the
    // server's answer cannot be followed.
    if (probed_ == -2) {
        SoundServerState state = SoundServerState::NotFollowed;
        const SoundOutputs outputs = probeSoundOutputs(500, &state);
        probed_ = -1;
        switch (state) {
        case SoundServerState::Answered:
            probed_ = outputs == SoundOutputs::Some ? 1 : 0;
            break;
        case SoundServerState::Absent:
            giveUp(QString());  // no sound server runs: nothing to play on, nothing to say
            return -1;
        case SoundServerState::Silent:
            // It would hold the audio library just as long.
            giveUp(QCoreApplication::translate("WaveLoader", "the sound server does not answer"));
            return -1;
        case SoundServerState::Unexpected:
            serverOdd_ = true;
            break;
        case SoundServerState::NotFollowed:
            break;
        }
    }
    if (probed_ >= 0)
        return probed_;
    preload();
    if (!load_->waitFor(deadline, [this] { return load_->counted.has_value() || (load_->loaded && !load_->create); })) {
        giveUp(QCoreApplication::translate("WaveLoader", "the sound server did not answer within %1 seconds").arg(AnswerWithinMs / 1000));
        return -1;
    }
    int counted = 0;
    {
        std::lock_guard lock(load_->m);
        counted = load_->counted.value_or(0);
    }
    // No output from a server that answered the probe out of turn: a broken
    // server, not a machine without sound; the player's choice stays.
    if (counted < 1 && serverOdd_) {
        giveUp(QCoreApplication::translate("WaveLoader", "the sound server does not answer as it should"));
        return -1;
    }
    return counted;
}

bool WaveLoader::play(const QString &path)
{
    if (gaveUp_)
        return false;
    // Only a regular file is handed to the player: a FIFO under a sound's
    // name would hold the audio library's loading thread, and the exit with
    // it; and only a sound's, which the player would otherwise read whole.
    if (plainfile::look(path).kind != plainfile::Kind::Regular)
        return false;
    if (!isSoundFile(path)) {
        if (!toldNoSound_.contains(path)) {
            toldNoSound_.insert(path);
            std::fprintf(stderr, "%s\n",
                         QCoreApplication::translate("WaveLoader", "Pindrax: %1 is not a sound file; it is not played.")
                             .arg(QDir::toNativeSeparators(path))
                             .toLocal8Bit()
                             .constData());
        }
        return false;
    }
    // The player asks the audio library, which must have answered once
    // (in the loading thread), or this thread could wait on a silent server.
    const QDeadlineTimer deadline(AnswerWithinMs);
    preload();
    if (!load_->waitFor(deadline, [this] { return load_->counted.has_value() || (load_->loaded && !load_->create); })) {
        giveUp(QCoreApplication::translate("WaveLoader", "the sound server did not answer within %1 seconds").arg(AnswerWithinMs / 1000));
        return false;
    }
    WavePlayer *p = player(static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
    return p && p->play(path);
}

}  // namespace pindrax
