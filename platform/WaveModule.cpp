// The wave player module: the sound server's own client library and its
// sample cache, the way a desktop plays its event sounds. The nine sound
// files are read once (by the sound file library, whatever wave format they
// are in), uploaded to the server as samples, and each sound is then one
// short request to play a sample: nothing streams from the game, nothing
// decodes while the game plays, and playing never blocks. The same client
// library speaks to PulseAudio and to PipeWire's PulseAudio server.
//
// A sample is named by its contents ("pindrax-" and 16 hex digits of their
// hash), so two games on one desktop, or two versions of it, share a sample
// only where their files are the same. Samples stay on the server when the
// game ends, as event sounds do: the next start finds them replaced by the
// same again, and they go with the server.

#include "platform/WavePlayer.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>
#include <pulse/sample.h>
#include <pulse/scache.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pindrax {

namespace {

// What the server's sample cache takes at most for one sample.
constexpr sf_count_t MaxSampleBytes = 16 * 1024 * 1024;

struct Sample {
    ~Sample()
    {
        if (file)
            sf_close(file);
    }
    std::string name;
    pa_sample_spec spec{};
    SNDFILE *file = nullptr;  // open until its samples are on the server
    size_t bytes = 0;         // of 16-bit samples, as the server keeps them
    size_t sent = 0;
    enum class State { Waiting, Uploading, Ready, Failed } state = State::Waiting;
    bool pending = false;  // asked for before it was on the server
};

// A sound file, opened by the sound file library (whatever wave format it
// is in) and named by its contents; its samples are read later, straight
// into the client library's own buffers as they go to the server, one file
// at a time. Opened without blocking and only while it is still a regular
// file: the game has looked already, this is that look held against what
// is opened.
std::unique_ptr<Sample> openSoundFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    bool readable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MaxSampleBytes;
    char chunk[16384];
    for (off_t at = 0; readable;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            readable = n == 0;
            break;
        }
        hash.addData(QByteArrayView(chunk, n));
        at += n;
    }
    if (!readable) {
        ::close(fd);
        return nullptr;
    }
    SF_INFO info{};
    SNDFILE *file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!file)
        return nullptr;  // sf_open_fd has closed it
    auto sample = std::make_unique<Sample>();
    sample->file = file;
    sample->spec.format = PA_SAMPLE_S16NE;
    sample->spec.rate = static_cast<uint32_t>(info.samplerate);
    sample->spec.channels = static_cast<uint8_t>(info.channels);
    const sf_count_t bytes = info.frames * info.channels * 2;
    if (info.channels < 1 || info.channels > int(PA_CHANNELS_MAX) || info.samplerate < 1 || info.frames < 1
        || bytes > MaxSampleBytes || !pa_sample_spec_valid(&sample->spec))
        return nullptr;
    sample->bytes = static_cast<size_t>(bytes);
    sample->name = "pindrax-" + hash.result().toHex().left(16).toStdString();
    return sample;
}

// The client library reads its configuration and cookie itself, by plain
// opens that a FIFO under one of those names would hold forever. Where one
// of the files it looks for is there and is no regular file, the server is
// not asked at all.
bool clientFilesArePlain()
{
    std::vector<QByteArray> files;
    for (const char *variable : {"PULSE_CLIENTCONFIG", "PULSE_COOKIE"})
        if (const char *named = std::getenv(variable); named && *named)
            files.emplace_back(named);
    const QByteArray home = qgetenv("HOME");
    QByteArray config = qgetenv("XDG_CONFIG_HOME");
    if (!config.startsWith('/'))
        config = home.isEmpty() ? QByteArray() : home + "/.config";
    if (!config.isEmpty()) {
        files.push_back(config + "/pulse/client.conf");
        files.push_back(config + "/pulse/cookie");
    }
    if (!home.isEmpty())
        files.push_back(home + "/.pulse-cookie");
    files.emplace_back("/etc/pulse/client.conf");
    for (const QByteArray &f : files) {
        struct stat st {};
        if (::stat(f.constData(), &st) == 0 && !S_ISREG(st.st_mode))
            return false;
    }
    return true;
}

class PulsePlayer final : public WavePlayer {
public:
    PulsePlayer(WaveListener *listener, const QStringList &files, int answerWithinMs);
    ~PulsePlayer() override;
    bool play(const QString &path) override;

private:
    void tell(int count, WaveTrouble trouble);
    void contextChanged();
    void sinkListed(const pa_sink_info *info, int eol);
    void uploadNext();
    void upload(Sample &sample);
    void uploadChanged(pa_stream *stream, Sample &sample);
    void uploadWritable(pa_stream *stream, Sample &sample, size_t bytes);
    void start(Sample &sample);

    WaveListener *listener_;
    pa_threaded_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
    pa_time_event *deadline_ = nullptr;
    pa_proplist *eventProperties_ = nullptr;
    std::map<QString, Sample *> byPath_;
    std::vector<std::unique_ptr<Sample>> samples_;
    bool told_ = false;
    int sinks_ = 0;
    bool usable_ = false;  // the server has outputs and the connection holds
    bool closing_ = false;
};

PulsePlayer::PulsePlayer(WaveListener *listener, const QStringList &files, int answerWithinMs)
    : listener_(listener)
{
    for (const QString &path : files) {
        std::unique_ptr<Sample> sample = openSoundFile(path);
        if (!sample)
            continue;
        byPath_[path] = sample.get();
        samples_.push_back(std::move(sample));
    }
    if (!clientFilesArePlain()) {
        tell(-1, WaveTrouble::None);
        return;
    }
    loop_ = pa_threaded_mainloop_new();
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Pindrax");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, PINDRAX_APP_ID);
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, PINDRAX_APP_ID);
    context_ = loop_ ? pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Pindrax", props) : nullptr;
    pa_proplist_free(props);
    eventProperties_ = pa_proplist_new();
    pa_proplist_sets(eventProperties_, PA_PROP_MEDIA_ROLE, "event");
    if (!context_) {
        tell(-1, WaveTrouble::Odd);
        return;
    }
    pa_context_set_state_callback(
        context_, [](pa_context *, void *self) { static_cast<PulsePlayer *>(self)->contextChanged(); }, this);
    // Never a server started on the game's behalf: the desktop's own, or none.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        tell(-1, pa_context_errno(context_) == PA_ERR_CONNECTIONREFUSED ? WaveTrouble::None : WaveTrouble::Odd);
        return;
    }
    deadline_ = pa_context_rttime_new(
        context_, pa_rtclock_now() + pa_usec_t(answerWithinMs) * PA_USEC_PER_MSEC,
        [](pa_mainloop_api *, pa_time_event *, const struct timeval *, void *self) {
            auto *p = static_cast<PulsePlayer *>(self);
            if (!p->told_) {
                p->tell(-1, WaveTrouble::Late);
                pa_context_disconnect(p->context_);  // nothing more to wait for
            }
        },
        this);
    if (pa_threaded_mainloop_start(loop_) < 0)
        tell(-1, WaveTrouble::Odd);
}

PulsePlayer::~PulsePlayer()
{
    if (loop_) {
        pa_threaded_mainloop_lock(loop_);
        closing_ = true;
        if (context_) {
            if (deadline_)
                pa_threaded_mainloop_get_api(loop_)->time_free(deadline_);
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }
    if (eventProperties_)
        pa_proplist_free(eventProperties_);
}

void PulsePlayer::tell(int count, WaveTrouble trouble)
{
    if (told_)
        return;
    told_ = true;
    listener_->outputsKnown(count, trouble);
}

void PulsePlayer::contextChanged()
{
    if (closing_)
        return;
    switch (pa_context_get_state(context_)) {
    case PA_CONTEXT_READY:
        if (pa_operation *op = pa_context_get_sink_info_list(
                context_,
                [](pa_context *, const pa_sink_info *info, int eol, void *self) {
                    static_cast<PulsePlayer *>(self)->sinkListed(info, eol);
                },
                this))
            pa_operation_unref(op);
        else
            tell(-1, WaveTrouble::Odd);
        break;
    case PA_CONTEXT_FAILED: {
        usable_ = false;
        const int error = pa_context_errno(context_);
        // Nobody at any place the library looks: no server runs (yet).
        tell(-1, error == PA_ERR_CONNECTIONREFUSED ? WaveTrouble::None
                 : error == PA_ERR_CONNECTIONTERMINATED ? WaveTrouble::Closed
                 : error == PA_ERR_TIMEOUT ? WaveTrouble::Late
                                           : WaveTrouble::Odd);
        break;
    }
    case PA_CONTEXT_TERMINATED:
        usable_ = false;
        break;
    default:
        break;
    }
}

void PulsePlayer::sinkListed(const pa_sink_info *info, int eol)
{
    if (closing_ || told_)
        return;
    if (eol < 0) {
        tell(-1, WaveTrouble::Odd);
        return;
    }
    if (eol == 0) {
        if (info)
            ++sinks_;
        return;
    }
    usable_ = sinks_ > 0;
    tell(sinks_, WaveTrouble::None);
    if (!usable_)
        return;
    if (deadline_) {
        pa_threaded_mainloop_get_api(loop_)->time_free(deadline_);
        deadline_ = nullptr;
    }
    uploadNext();
}

// One file at a time, so that no more than one file's samples are on their
// way at once; the same file twice is one sample, which the second follows.
void PulsePlayer::uploadNext()
{
    for (auto &sample : samples_) {
        if (sample->state != Sample::State::Waiting)
            continue;
        const Sample *first = nullptr;
        for (auto &other : samples_)
            if (other.get() != sample.get() && other->name == sample->name && other->state != Sample::State::Waiting)
                first = other.get();
        if (first) {
            sample->state = first->state;
            if (sample->state == Sample::State::Ready && sample->pending)
                start(*sample);
            sample->pending = sample->pending && sample->state == Sample::State::Uploading;
            continue;
        }
        upload(*sample);
        if (sample->state == Sample::State::Uploading)
            return;
    }
}

void PulsePlayer::upload(Sample &sample)
{
    pa_stream *stream = pa_stream_new(context_, sample.name.c_str(), &sample.spec, nullptr);
    if (!stream) {
        sample.state = Sample::State::Failed;
        return;
    }
    sample.state = Sample::State::Uploading;
    sample.sent = 0;
    struct Link {
        PulsePlayer *player;
        Sample *sample;
    };
    auto *link = new Link{this, &sample};
    pa_stream_set_state_callback(
        stream,
        [](pa_stream *s, void *l) {
            auto *self = static_cast<Link *>(l);
            const pa_stream_state_t state = pa_stream_get_state(s);
            if (state != PA_STREAM_TERMINATED && state != PA_STREAM_FAILED)
                return;
            self->player->uploadChanged(s, *self->sample);
            pa_stream_set_state_callback(s, nullptr, nullptr);
            pa_stream_set_write_callback(s, nullptr, nullptr);
            pa_stream_unref(s);
            delete self;
        },
        link);
    pa_stream_set_write_callback(
        stream,
        [](pa_stream *s, size_t bytes, void *l) {
            auto *self = static_cast<Link *>(l);
            self->player->uploadWritable(s, *self->sample, bytes);
        },
        link);
    if (pa_stream_connect_upload(stream, sample.bytes) < 0) {
        sample.state = Sample::State::Failed;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_unref(stream);
        delete link;
    }
}

void PulsePlayer::uploadWritable(pa_stream *stream, Sample &sample, size_t bytes)
{
    if (closing_)
        return;
    const size_t frame = pa_frame_size(&sample.spec);
    while (sample.sent < sample.bytes && bytes >= frame) {
        void *buffer = nullptr;
        size_t room = std::min(bytes, sample.bytes - sample.sent);
        if (pa_stream_begin_write(stream, &buffer, &room) < 0 || !buffer)
            return;
        room = std::min(room, sample.bytes - sample.sent) / frame * frame;
        if (room == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        // Straight from the file into the library's buffer; a file that
        // ends early is made up with silence to the length it gave.
        const sf_count_t frames = static_cast<sf_count_t>(room / frame);
        const sf_count_t read = sample.file ? sf_readf_short(sample.file, static_cast<short *>(buffer), frames) : 0;
        if (read < frames)
            std::memset(static_cast<char *>(buffer) + std::max<sf_count_t>(read, 0) * frame, 0,
                        static_cast<size_t>(frames - std::max<sf_count_t>(read, 0)) * frame);
        if (pa_stream_write(stream, buffer, room, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        sample.sent += room;
        bytes -= room;
    }
    if (sample.sent == sample.bytes)
        pa_stream_finish_upload(stream);
}

void PulsePlayer::uploadChanged(pa_stream *stream, Sample &sample)
{
    if (closing_)
        return;
    const bool stored = pa_stream_get_state(stream) == PA_STREAM_TERMINATED && sample.sent == sample.bytes;
    for (auto &s : samples_) {
        if (s->name != sample.name || s->state != Sample::State::Uploading)
            continue;
        s->state = stored ? Sample::State::Ready : Sample::State::Failed;
        if (s->file) {
            sf_close(s->file);
            s->file = nullptr;
        }
        if (stored && s->pending)
            start(*s);
        s->pending = false;
    }
    uploadNext();
}

void PulsePlayer::start(Sample &sample)
{
    if (pa_operation *op = pa_context_play_sample_with_proplist(context_, sample.name.c_str(), nullptr,
                                                                PA_VOLUME_INVALID, eventProperties_, nullptr, nullptr))
        pa_operation_unref(op);
}

bool PulsePlayer::play(const QString &path)
{
    const auto found = byPath_.find(path);
    if (found == byPath_.end() || !loop_)
        return false;
    Sample &sample = *found->second;
    pa_threaded_mainloop_lock(loop_);
    bool heard = false;
    if (!told_ || sample.state == Sample::State::Waiting || sample.state == Sample::State::Uploading) {
        // Until the server has answered and holds the sample.
        heard = !told_ || usable_;
        sample.pending = heard;
    } else if (sample.state == Sample::State::Ready && usable_
               && pa_context_get_state(context_) == PA_CONTEXT_READY) {
        start(sample);
        heard = true;
    }
    pa_threaded_mainloop_unlock(loop_);
    return heard;
}

}  // namespace

}  // namespace pindrax

extern "C" Q_DECL_EXPORT pindrax::WavePlayer *pindrax_create_wave_player(pindrax::WaveListener *listener,
                                                                        const QStringList &files, int answerWithinMs)
{
    return new pindrax::PulsePlayer(listener, files, answerWithinMs);
}
