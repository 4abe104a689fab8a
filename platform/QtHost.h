#pragma once
// The real host: Qt and the kernel's own reports.

#include "platform/HistoryFile.h"
#include "platform/Host.h"
#include "platform/QtHostServices.h"
#include "platform/RollPacer.h"
#include "platform/WaveLoader.h"

#include <QPointer>
#include <memory>
#include <random>

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace pindrax {

class HelpViewer;

class QtHost : public Host {
public:
    QtHost();
    ~QtHost() override;

    // The window that owns message boxes and the help viewer.
    void setOwner(QWidget *owner) { owner_ = owner; }

    double secondsSinceMidnight() override;
    void randomize(double seed) override;
    double rnd() override;
    QDate today() override;
    QString programFolder() override;
    QString dataFolder() override;
    bool fileExists(const QString &path) override;
    std::optional<MemoryStatus> memoryStatus() override;
    void beep() override;
    int waveOutDevices() override;
    void askWaveOutDevices(std::function<void(int)> answer) override;
    bool playWave(const QString &path) override;
    MsgBoxAnswer messageBox(const QString &text, MsgBoxStyle style, const QString &title) override;
    void showHelp(const QString &helpFile, HelpCommand command) override;
    void quitHelp(const QString &helpFile) override;
    std::optional<QString> readSetting(const QString &app, const QString &section, const QString &key,
                                       const QString &defaultValue) override;
    void writeSetting(const QString &app, const QString &section, const QString &key,
                      const QString &value) override;
    bool flushSettings() override;
    bool hasSetting(const QString &app, const QString &section, const QString &key) override;
    bool updateSettings(const QString &app, const std::function<void()> &update) override;
    std::optional<QByteArray> readHistory() override;
    bool appendHistory(const QByteArray &lines, const std::function<bool(QByteArrayView line)> &keeps) override;
    bool rewriteHistory(const std::function<QByteArray(const QByteArray &)> &edit) override;
    void beginRoll() override;
    void rollFrame(int pass) override;

    // The clock the roll is paced by (the steady clock unless given; not owned).
    void setRollClock(RollClock *clock) { rollClock_ = clock; }

    // Loads the wave player and asks the sound server in the background
    // (see WaveLoader.h): called once the main window has painted.
    void preloadWave() { wave().preload(); }

private:
    QPointer<QWidget> owner_;
    // Owned by the main window once it has one (it closes with it), else by us.
    QPointer<HelpViewer> help_;
    std::mt19937_64 random_;
    QtSettingsStore settings_;
    HistoryFile &history();
    std::unique_ptr<HistoryFile> history_;  // made at first need, from the environment then
    WaveLoader &wave();
    std::unique_ptr<WaveLoader> wave_;  // made at first need, from programFolder() and dataFolder()
    RollPacer roll_;
    RollClock *rollClock_ = nullptr;
};

// Memory figures from the kernel's /proc/meminfo text.
std::optional<MemoryStatus> parseMemInfo(const QByteArray &meminfo);

// Sets up a message box for a style: icon, buttons and the default button.
// Returns the Yes button, or nullptr for an OK box.
QAbstractButton *prepareMessageBox(QMessageBox &box, const QString &text, MsgBoxStyle style, const QString &title);

}  // namespace pindrax
