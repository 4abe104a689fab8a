#include "platform/QtHost.h"

#include "platform/Format.h"
#include "platform/HelpViewer.h"
#include "platform/PlainFile.h"
#include "sound/Sound.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <thread>

namespace pindrax {

QtHost::QtHost() : random_(std::random_device{}()) {}

QtHost::~QtHost()
{
    delete help_;  // nothing left to do when the main window has taken it along
}

double QtHost::secondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtHost::randomize(double)
{
    // The generator is seeded once at start; the game's reseeds from the
    // clock must not restart its sequence, so they change nothing.
}

double QtHost::rnd()
{
    // 53 random bits make a double in [0, 1) that can never round up to 1.
    return double(random_() >> 11) * (1.0 / 9007199254740992.0);
}

QDate QtHost::today()
{
    return QDate::currentDate();
}

QString QtHost::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString QtHost::dataFolder()
{
    // An install puts the program in <prefix>/lib/games/pindrax and its
    // sound and help files in <prefix>/share/games/pindrax (wherever the
    // tree has been moved since); the build keeps them all together.
    const QString program = programFolder();
    if (!QDir::fromNativeSeparators(program).endsWith(QStringLiteral("/" PINDRAX_INSTALL_PROGRAMDIR)))
        return program;
    return QDir::cleanPath(QDir(program).filePath(QStringLiteral(PINDRAX_DATA_FROM_PROGRAM)));
}

bool QtHost::fileExists(const QString &path)
{
    // A sound file is a file: a FIFO or a device under its name counts as
    // missing (platform/PlainFile.h), and so is never handed to the player.
    return plainfile::look(path).kind == plainfile::Kind::Regular;
}

std::optional<MemoryStatus> parseMemInfo(const QByteArray &meminfo)
{
    double total = -1, available = -1, free = -1;
    for (const QByteArray &line : meminfo.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        bool ok = false;
        const double kb = parts[1].toDouble(&ok);
        if (!ok)
            continue;
        if (parts[0] == "MemTotal:")
            total = kb * 1024;
        else if (parts[0] == "MemAvailable:")
            available = kb * 1024;
        else if (parts[0] == "MemFree:")
            free = kb * 1024;
    }
    if (available < 0)
        available = free;
    if (total <= 0 || available < 0)
        return std::nullopt;
    available = std::min(available, total);
    MemoryStatus status;
    status.availablePhysical = available;
    status.memoryLoad = int(std::lround(100.0 * (total - available) / total));
    return status;
}

std::optional<MemoryStatus> QtHost::memoryStatus()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseMemInfo(file.readAll());
}

void QtHost::beep()
{
    QApplication::beep();
}

WaveLoader &QtHost::wave()
{
    if (!wave_) {
        // The event sounds and the sound setup's test, all kept ready on the server.
        QStringList files;
        for (int n = 1; n <= SoundEventCount + 1; ++n)
            files << soundFilePath(*this, n);
        wave_ = std::make_unique<WaveLoader>(programFolder(), files);
    }
    return *wave_;
}

int QtHost::waveOutDevices()
{
    return wave().deviceCount();
}

void QtHost::askWaveOutDevices(std::function<void(int)> answer)
{
    wave().whenDevicesKnown(std::move(answer));
}

bool QtHost::playWave(const QString &path)
{
    return wave().play(path);
}

QAbstractButton *prepareMessageBox(QMessageBox &box, const QString &text, MsgBoxStyle style, const QString &title)
{
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineBreaks(text));
    if (style == MsgBoxStyle::YesNo || style == MsgBoxStyle::YesNoDefaultNo) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        box.setDefaultButton(style == MsgBoxStyle::YesNo ? yes : no);
        box.setEscapeButton(no);
        return yes;
    }
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    return nullptr;
}

MsgBoxAnswer QtHost::messageBox(const QString &text, MsgBoxStyle style, const QString &title)
{
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = owner_;
    QMessageBox box(parent);
    QAbstractButton *yes = prepareMessageBox(box, text, style, title);
    box.exec();
    if (!yes)
        return MsgBoxAnswer::OK;
    return box.clickedButton() == yes ? MsgBoxAnswer::Yes : MsgBoxAnswer::No;
}

void QtHost::showHelp(const QString &helpFile, HelpCommand command)
{
    if (!help_)
        help_ = new HelpViewer(owner_);
    if (!help_->show(helpFile, command))
        messageBox(QCoreApplication::translate("QtHost", "Cannot open the help file %1.\rIf this problem persists, try re-installing Pindrax.")
                       .arg(QDir::toNativeSeparators(helpFile)),
                   MsgBoxStyle::Exclamation, QCoreApplication::translate("QtHost", "Pindrax Help"));
}

void QtHost::quitHelp(const QString &)
{
    if (help_)
        help_->quit();
}

std::optional<QString> QtHost::readSetting(const QString &app, const QString &section, const QString &key,
                                           const QString &defaultValue)
{
    return settings_.read(app, section, key, defaultValue);
}

void QtHost::writeSetting(const QString &app, const QString &section, const QString &key, const QString &value)
{
    settings_.write(app, section, key, value);
}

bool QtHost::flushSettings()
{
    return settings_.flush();
}

bool QtHost::hasSetting(const QString &app, const QString &section, const QString &key)
{
    return settings_.has(app, section, key);
}

bool QtHost::updateSettings(const QString &app, const std::function<void()> &update)
{
    return settings_.update(app, update);
}

HistoryFile &QtHost::history()
{
    if (!history_)
        history_ = std::make_unique<HistoryFile>();
    return *history_;
}

std::optional<QByteArray> QtHost::readHistory()
{
    HistoryFile::Text t = history().read();
    if (!t.readable)
        return std::nullopt;
    return std::move(t.bytes);
}

bool QtHost::appendHistory(const QByteArray &lines)
{
    return history().append(lines);
}

bool QtHost::rewriteHistory(const std::function<QByteArray(const QByteArray &)> &edit)
{
    return history().rewrite(edit);
}

namespace {

class SteadyClock : public RollClock {
public:
    std::int64_t nowNs() override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleepNs(std::int64_t ns) override { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }
};

RollClock &steadyClock()
{
    static SteadyClock clock;
    return clock;
}

}  // namespace

void QtHost::beginRoll()
{
    // The frame of the screen the dice are on; Qt answers 60 Hz where the
    // display does not say.
    const QScreen *screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
    RollClock &clock = rollClock_ ? *rollClock_ : steadyClock();
    roll_.begin(clock.nowNs(), RollPacer::frameNs(screen ? screen->refreshRate() : 0.0));
}

void QtHost::rollFrame(int pass)
{
    // The pass has been painted (every DrawDie repaints at once); let the
    // display server have it, then keep it there until its frame is over.
    // No input is taken meanwhile.
    QGuiApplication::sync();
    RollClock &clock = rollClock_ ? *rollClock_ : steadyClock();
    const std::int64_t wait = roll_.waitNs(pass, clock.nowNs());
    if (wait > 0)
        clock.sleepNs(wait);
}

}  // namespace pindrax
