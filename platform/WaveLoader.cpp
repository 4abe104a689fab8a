#include "platform/WaveLoader.h"

#include "platform/PlainFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLibrary>
#include <QTimer>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

namespace pindrax {

namespace {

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

// What the loading thread and the player's own thread tell the game. The
// player speaks to it as its listener, so it lives until the player has gone.
struct WaveLoader::Shared final : WaveListener {
    std::mutex m;
    std::condition_variable changed;
    bool started = false;
    QDeadlineTimer deadline;  // the bound on the answer, from the load's start
    bool loaded = false;      // the load is over, well or not
    std::unique_ptr<WavePlayer> player;  // made, and not yet taken by the game
    QString error;            // why the module could not be loaded
    std::optional<int> count;
    WaveTrouble trouble = WaveTrouble::None;
    WaveLoader *owner = nullptr;  // touched on the main thread only

    // Tells the main thread to look, from whichever thread something changed.
    void post(const std::shared_ptr<Shared> &self)
    {
        changed.notify_all();
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        std::weak_ptr<Shared> weak = self;
        QMetaObject::invokeMethod(
            app,
            [weak] {
                if (const auto s = weak.lock(); s && s->owner)
                    s->owner->settle(-2);
            },
            Qt::QueuedConnection);
    }
    void outputsKnown(int n, WaveTrouble t) override
    {
        {
            std::lock_guard lock(m);
            if (count)
                return;
            count = n;
            trouble = t;
        }
        if (const auto self = weakSelf.lock())
            post(self);
        else
            changed.notify_all();
    }
    std::weak_ptr<Shared> weakSelf;
};

WaveLoader::WaveLoader(QString moduleFolder, QStringList files)
    : path_(QDir(moduleFolder).filePath(QLatin1String(WaveModuleFile))), files_(std::move(files)),
      shared_(std::make_shared<Shared>())
{
    shared_->weakSelf = shared_;
    shared_->owner = this;
}

WaveLoader::~WaveLoader()
{
    deadlineTimer_.reset();
    shared_->owner = nullptr;  // a look queued for the main thread finds nobody
    // The load holds the thread only while it reads the files and begins
    // the connection; the player then stops its own thread and connection.
    if (loading_.joinable())
        loading_.join();
    player_.reset();
    // Taken out under the lock, stopped outside it: the player's thread may
    // be telling us something under its own lock at this very moment.
    std::unique_ptr<WavePlayer> untaken;
    {
        std::lock_guard lock(shared_->m);
        untaken = std::move(shared_->player);
    }
    untaken.reset();
}

void WaveLoader::preload()
{
    {
        std::lock_guard lock(shared_->m);
        if (shared_->started)
            return;
        shared_->started = true;
        shared_->deadline = QDeadlineTimer(AnswerWithinMs);
    }
    // The files the player keeps ready: only regular ones (the file rule).
    QStringList files;
    for (const QString &f : std::as_const(files_))
        if (plainfile::look(f).kind == plainfile::Kind::Regular)
            files << f;
    loading_ = std::thread([shared = shared_, path = path_, files] {
        QLibrary library(path);  // the module stays loaded when this goes
        CreateWavePlayer create = nullptr;
        QString error;
        if (plainfile::look(path).kind != plainfile::Kind::Regular)
            error = QStringLiteral("%1 is missing").arg(path);
        else if (library.load())
            create = reinterpret_cast<CreateWavePlayer>(library.resolve(WaveModuleEntry));
        if (!create && error.isEmpty())
            error = library.errorString();
        std::unique_ptr<WavePlayer> player;
        if (create) {
            qint64 left = 0;
            {
                std::lock_guard lock(shared->m);
                left = shared->deadline.remainingTime();
            }
            player.reset(create(shared.get(), files, static_cast<int>(std::max<qint64>(1, left))));
        }
        {
            std::lock_guard lock(shared->m);
            shared->loaded = true;
            shared->player = std::move(player);
            shared->error = error;
        }
        shared->post(shared);
    });
    // Should the answer not come in time, the game hears so all the same
    // (and once it has come, the idle game is woken by nothing of this).
    if (QCoreApplication::instance()) {
        deadlineTimer_ = std::make_unique<QTimer>();
        deadlineTimer_->setSingleShot(true);
        QObject::connect(deadlineTimer_.get(), &QTimer::timeout, [this] { settle(-2); });
        deadlineTimer_->start(AnswerWithinMs);
    }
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
}

// Takes what the threads have brought: the player, and the answer once it
// is there (or its time is up). `count` is unused (-2): everything comes
// from the shared state.
void WaveLoader::settle(int)
{
    std::unique_ptr<WavePlayer> made;
    std::optional<int> count;
    WaveTrouble trouble = WaveTrouble::None;
    bool loaded = false;
    bool late = false;
    QString error;
    {
        std::lock_guard lock(shared_->m);
        made = std::move(shared_->player);
        count = shared_->count;
        trouble = shared_->trouble;
        loaded = shared_->loaded;
        error = shared_->error;
        late = shared_->started && shared_->deadline.hasExpired();
    }
    if (made) {
        player_ = std::move(made);
        for (const QString &path : std::exchange(pending_, {}))
            (void)player_->play(path);
    }
    if (answer_ != -2)
        return;
    if (loaded && !error.isEmpty() && !player_) {
        qWarning("%s", qPrintable(QCoreApplication::translate("WaveLoader", "Pindrax cannot play its sound files: %1")
                                     .arg(error)));
        answer_ = 0;
    } else if (count) {
        answer_ = *count;
        switch (trouble) {
        case WaveTrouble::None:
            if (answer_ < 0)
                giveUp(QString());  // no sound server runs: nothing to play on, nothing to say
            break;
        case WaveTrouble::Closed:
            giveUp(QCoreApplication::translate("WaveLoader", "the sound server does not answer"));
            break;
        case WaveTrouble::Late:
            giveUp(QCoreApplication::translate("WaveLoader", "the sound server did not answer within %1 seconds")
                       .arg(AnswerWithinMs / 1000));
            break;
        case WaveTrouble::Odd:
            giveUp(QCoreApplication::translate("WaveLoader", "the sound server does not answer as it should"));
            break;
        }
    } else if (late) {
        answer_ = -1;
        giveUp(QCoreApplication::translate("WaveLoader", "the sound server did not answer within %1 seconds")
                   .arg(AnswerWithinMs / 1000));
    } else {
        return;  // not yet
    }
    if (answer_ < 1)
        pending_.clear();
    if (deadlineTimer_)
        deadlineTimer_->stop();
    for (auto &answer : std::exchange(waiting_, {}))
        answer(answer_);
}

int WaveLoader::deviceCount()
{
    preload();
    {
        std::unique_lock lock(shared_->m);
        const auto there = [this] {
            return shared_->count.has_value() || (shared_->loaded && !shared_->error.isEmpty());
        };
        while (!there() && !shared_->deadline.hasExpired())
            shared_->changed.wait_for(lock, std::chrono::milliseconds(shared_->deadline.remainingTime()));
    }
    settle(-2);
    return answer_;
}

void WaveLoader::whenDevicesKnown(std::function<void(int)> answer)
{
    if (answer_ != -2) {
        answer(answer_);
        return;
    }
    waiting_.push_back(std::move(answer));
}

bool WaveLoader::play(const QString &path)
{
    if (gaveUp_ || (answer_ != -2 && answer_ < 1))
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
    preload();
    settle(-2);
    if (gaveUp_ || (answer_ != -2 && answer_ < 1))
        return false;
    if (player_)
        return player_->play(path);
    if (pending_.size() < 16)
        pending_.push_back(path);
    return true;
}

WavePlayer *WaveLoader::loadedPlayer() const { return player_.get(); }

}  // namespace pindrax
