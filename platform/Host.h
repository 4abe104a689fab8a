#pragma once
// The one seam between the game and the machine it runs on. Everything the
// game asks of the outside world goes through a Host: the clock and the dice's
// random numbers, files, memory figures, beeps and wave playback, message
// boxes, the help viewer, the settings store and the history of games. QtHost is the real one; the
// tests use ScriptedHost, which plays back scripted dice and answers.
// A Host reports every failure in what it returns, and never throws.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace pindrax {

using Int16 = std::int16_t;

// The kinds of message box the game shows, all with the exclamation icon.
enum class MsgBoxStyle {
    Exclamation,     // OK
    YesNo,           // Yes and No, Yes the default
    YesNoDefaultNo,  // Yes and No, No the default
};
enum class MsgBoxAnswer { OK, Yes, No };

// What the help viewer opens at.
enum class HelpCommand {
    Contents,    // the help file's contents
    HelpOnHelp,  // the viewer's own guide to itself
};

struct MemoryStatus {
    int memoryLoad = 0;            // share of physical memory in use, 0..100
    double availablePhysical = 0;  // bytes
};

class Host {
public:
    virtual ~Host() = default;

    // Clock and random numbers.
    virtual double secondsSinceMidnight() = 0;
    // Reseeding never restarts the sequence: faces drawn after several
    // reseeds within one clock tick still vary independently.
    virtual void randomize(double seed) = 0;
    virtual double rnd() = 0;  // uniform in [0, 1)
    virtual QDate today() = 0;

    // Files.
    virtual QString programFolder() = 0;
    // Where the sound files and the help file lie: beside the program in the
    // build; in an install, the shared folder of files that are the same on
    // every kind of machine.
    virtual QString dataFolder() { return programFolder(); }
    virtual bool fileExists(const QString &path) = 0;

    // Memory status; empty when the host cannot tell.
    virtual std::optional<MemoryStatus> memoryStatus() = 0;

    // Sound.
    virtual void beep() = 0;
    // Number of wave-output devices, 0 when there is none, -1 when the host
    // cannot answer. Waits for the answer, within the host's own bound.
    virtual int waveOutDevices() = 0;
    // The same answer without waiting for it: `answer` is called with it
    // once the host knows, from its event loop (or at once, inside this
    // call, where the host knows already or answers at once, as this
    // default does).
    virtual void askWaveOutDevices(std::function<void(int)> answer) { answer(waveOutDevices()); }
    // Starts playing a wave file and returns at once; false when the request
    // could not be made.
    virtual bool playWave(const QString &path) = 0;

    // A modal message box; returns MsgBoxAnswer::OK, Yes or No.
    virtual MsgBoxAnswer messageBox(const QString &text, MsgBoxStyle style, const QString &title) = 0;

    // Help viewer.
    virtual void showHelp(const QString &helpFile, HelpCommand command) = 0;
    virtual void quitHelp(const QString &helpFile) = 0;

    // Settings store (per user, kept between runs). A read gives the stored
    // text, or the default when the key is absent, or nothing when the read
    // itself failed. A write returns false when it could not be stored.
    virtual std::optional<QString> readSetting(const QString &app, const QString &section,
                                               const QString &key, const QString &defaultValue) = 0;
    virtual void writeSetting(const QString &app, const QString &section, const QString &key,
                              const QString &value) = 0;
    // Makes the writes since the last flush last; false when they could not
    // be stored (the previous store is then left whole).
    virtual bool flushSettings() = 0;
    // Whether the store holds the key at all (a read of an absent key gives
    // its default, which a stored value may equal).
    virtual bool hasSetting(const QString &app, const QString &section, const QString &key) = 0;
    // One step on the store that another run of the game may share: with the
    // store's lock held, the store is read afresh, so that the reads inside
    // `update` give what it holds now, and the writes made there are flushed
    // before the lock goes. False when the store could not be locked, read or
    // written (`update` then may not have run, and the previous store is
    // left whole); a step that only reads writes nothing.
    virtual bool updateSettings(const QString &app, const std::function<void()> &update) = 0;

    // The history of finished games (per user, kept between runs, shared by
    // every running game): lines of text, the oldest first. A read gives
    // what it holds, its newest lines when it is longer than it keeps
    // (nothing at all when it cannot be read); an append adds whole lines
    // at the end (where the history has to drop its oldest lines to take
    // them, it keeps of the rest only those `keeps` says are worth it), and
    // a rewrite replaces it with what `edit` makes of the text a read gives
    // at that moment, both under the lock every running game shares. False
    // when that could not be done; the history is then as it was.
    virtual std::optional<QByteArray> readHistory() = 0;
    virtual bool appendHistory(const QByteArray &lines, const std::function<bool(QByteArrayView line)> &keeps) = 0;
    virtual bool rewriteHistory(const std::function<QByteArray(const QByteArray &)> &edit) = 0;

    // The dice roll, paced by the display: beginRoll() as the roll starts,
    // rollFrame(pass) once pass 0 to 19 has been drawn. The pass reaches the
    // screen and stays there until its frame, counted from the roll's start,
    // is over, so the roll lasts twenty frames whatever the drawing costs.
    // Takes no input meanwhile.
    virtual void beginRoll() = 0;
    virtual void rollFrame(int pass) = 0;
};

}  // namespace pindrax
