#pragma once
// A Host for tests: dice faces and message-box answers are scripted, every
// request the game makes of the machine is recorded, and the settings store is
// an in-memory map that can be told to fail.

#include "platform/HistoryFile.h"
#include "platform/Host.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <deque>
#include <functional>
#include <stdexcept>

namespace pindrax {

class ScriptedHost : public Host {
public:
    struct Message {
        QString text;
        MsgBoxStyle style;
        QString title;
    };

    // ---- scripting -----------------------------------------------------
    // The next faces the dice will show, one draw per face.
    void queueFaces(std::initializer_list<int> faces)
    {
        for (int f : faces)
            randoms.push_back((f - 1) / 6.0 + 1.0 / 12.0);
    }
    // A whole throw: the 20 passes of the roll draw a face for every die,
    // held or not, so 100 draws; the last pass gives the result (a held
    // die keeps its face whatever its draw says).
    void queueThrow(std::array<int, 5> result)
    {
        for (int pass = 0; pass < 19; ++pass)
            for (int i = 0; i < 5; ++i)
                randoms.push_back(((pass + i) % 6) / 6.0 + 1.0 / 12.0);
        for (int f : result)
            randoms.push_back((f - 1) / 6.0 + 1.0 / 12.0);
    }
    void queueAnswer(MsgBoxAnswer answer) { answers.push_back(answer); }

    // ---- what was asked --------------------------------------------------
    std::deque<double> randoms;
    std::deque<MsgBoxAnswer> answers;
    QList<Message> messages;
    QList<double> seeds;
    QStringList played;
    int beeps = 0;
    int rolls = 0;
    int frames = 0;
    QList<int> passes;  // every pass reported to rollFrame, in order
    QList<HelpCommand> helpCommands;
    QStringList helpFiles;
    int helpQuits = 0;

    // ---- machine as the test sets it up -----------------------------------
    double clock = 3600.5;
    QDate date = QDate(2026, 12, 20);
    QString folder = QStringLiteral("/opt/pindrax");
    QSet<QString> existingFiles;
    bool fileTestFails = false;
    std::optional<MemoryStatus> memory = MemoryStatus{37, 2150400.0};
    int devices = 1;
    bool playFails = false;

    // Settings store: "section/key" -> text.
    QMap<QString, QString> store;
    QSet<QString> failingReads;   // "section/key" whose read fails
    bool writesFail = false;      // the flush reports failure and keeps the old store
    QMap<QString, QString> pending;
    int flushes = 0;
    int updates = 0;
    bool updatesFail = false;  // the store cannot be locked: nothing is read or written
    // Runs as an update takes the lock: another run of the game writing the
    // store just before this one.
    std::function<void()> beforeUpdate;

    // The history of finished games: its text, and whether it fails every
    // read and write (as a history that is a FIFO or out of reach does).
    // With a file given, the history is that real file instead, read and
    // written as the real host does.
    QByteArray history;
    HistoryFile *historyFile = nullptr;
    bool historyFails = false;
    int historyReads = 0;
    int historyAppends = 0;
    int historyRewrites = 0;

    // ---- Host --------------------------------------------------------------
    double secondsSinceMidnight() override { return clock; }
    void randomize(double seed) override { seeds.append(seed); }
    double rnd() override
    {
        if (randoms.empty())
            throw std::runtime_error("ScriptedHost: no scripted random number left");
        double r = randoms.front();
        randoms.pop_front();
        return r;
    }
    QDate today() override { return date; }
    QString programFolder() override { return folder; }
    bool fileExists(const QString &path) override
    {
        return !fileTestFails && existingFiles.contains(path);
    }
    std::optional<MemoryStatus> memoryStatus() override { return memory; }
    void beep() override { ++beeps; }
    int waveOutDevices() override { return devices; }
    bool playWave(const QString &path) override
    {
        if (playFails)
            return false;
        played.append(path);
        return true;
    }
    MsgBoxAnswer messageBox(const QString &text, MsgBoxStyle style, const QString &title) override
    {
        messages.append({text, style, title});
        if (answers.empty())
            return style == MsgBoxStyle::Exclamation ? MsgBoxAnswer::OK
                   : style == MsgBoxStyle::YesNoDefaultNo ? MsgBoxAnswer::No
                                                          : MsgBoxAnswer::Yes;
        const MsgBoxAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void showHelp(const QString &helpFile, HelpCommand command) override
    {
        helpFiles.append(helpFile);
        helpCommands.append(command);
    }
    void quitHelp(const QString &) override { ++helpQuits; }
    std::optional<QString> readSetting(const QString &, const QString &section, const QString &key,
                                       const QString &defaultValue) override
    {
        const QString k = section + QLatin1Char('/') + key;
        if (failingReads.contains(k))
            return std::nullopt;
        return store.value(k, defaultValue);
    }
    void writeSetting(const QString &, const QString &section, const QString &key,
                      const QString &value) override
    {
        pending.insert(section + QLatin1Char('/') + key, value);
    }
    bool flushSettings() override
    {
        ++flushes;
        if (writesFail) {
            pending.clear();
            return false;
        }
        for (auto it = pending.cbegin(); it != pending.cend(); ++it)
            store.insert(it.key(), it.value());
        pending.clear();
        return true;
    }
    bool hasSetting(const QString &, const QString &section, const QString &key) override
    {
        return store.contains(section + QLatin1Char('/') + key);
    }
    bool updateSettings(const QString &, const std::function<void()> &update) override
    {
        ++updates;
        if (updatesFail)
            return false;
        if (beforeUpdate)
            beforeUpdate();
        update();
        // A step that only reads writes nothing.
        return pending.isEmpty() || flushSettings();
    }
    std::optional<QByteArray> readHistory() override
    {
        ++historyReads;
        if (historyFile) {
            HistoryFile::Text t = historyFile->read();
            return t.readable ? std::optional<QByteArray>(std::move(t.bytes)) : std::nullopt;
        }
        if (historyFails)
            return std::nullopt;
        return history;
    }
    bool appendHistory(const QByteArray &lines, const std::function<bool(QByteArrayView line)> &keeps) override
    {
        ++historyAppends;
        if (historyFile)
            return historyFile->append(lines, keeps);
        if (historyFails)
            return false;
        history += lines;
        return true;
    }
    bool rewriteHistory(const std::function<QByteArray(const QByteArray &)> &edit) override
    {
        ++historyRewrites;
        if (historyFile)
            return historyFile->rewrite(edit);
        if (historyFails)
            return false;
        history = edit(history);
        return true;
    }
    void beginRoll() override { ++rolls; }
    void rollFrame(int pass) override
    {
        passes.append(pass);
        ++frames;
    }
};

}  // namespace pindrax
