#include "platform/QtHost.h"

#include "platform/Format.h"
#include "platform/HelpViewer.h"
#include "platform/LightPalette.h"
#include "platform/PlainFile.h"
#include "sound/Sound.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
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

namespace {

// The game's own look for its message boxes under any desktop theme: the
// buttons in one order (Yes, then No, as the game's windows and a desktop
// without a theme have them; a GTK theme would turn them round), captions
// alone on them as on every other button of the game, and the warning sign
// the style draws itself, not the icon theme's.
class MessageBoxStyle : public QProxyStyle {
public:
    explicit MessageBoxStyle(QStyle *base) : QProxyStyle(base) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (icon) {
        case SP_MessageBoxInformation:
        case SP_MessageBoxWarning:
        case SP_MessageBoxCritical:
        case SP_MessageBoxQuestion:
            return QIcon(baseStyle()->standardPixmap(icon, option, widget));
        default:
            return QProxyStyle::standardIcon(icon, option, widget);
        }
    }
};

// One for the run, on the application's own style, gone with the application.
QStyle *messageBoxStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new MessageBoxStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

// A standard button's caption in Qt's own words for it, as a desktop without
// a theme has it ("OK"; a GTK theme gives "&OK"), in the language of Qt's
// own translation. The context is Qt's, not the game's: named apart from
// the call so that the game's translation files do not take the words in.
QString qtButtonText(const char *source)
{
    static const char *const qtContext = "QPlatformTheme";
    return QCoreApplication::translate(qtContext, source);
}

}  // namespace

QAbstractButton *prepareMessageBox(QMessageBox &box, const QString &text, MsgBoxStyle style, const QString &title)
{
    // The colours and face of the window it stands over (the game's light
    // ones, whatever the desktop's theme), and its style before the icon
    // and the buttons come.
    QWidget *over = box.parentWidget();
    box.setPalette(over ? over->palette() : lightPalette());
    if (over)
        box.setFont(over->font());
    box.setStyle(messageBoxStyle());
    if (auto *buttons = box.findChild<QDialogButtonBox *>())
        buttons->setStyle(messageBoxStyle());
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineBreaks(text));
    if (style == MsgBoxStyle::YesNo || style == MsgBoxStyle::YesNoDefaultNo) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        yes->setText(qtButtonText("&Yes"));
        no->setText(qtButtonText("&No"));
        box.setDefaultButton(style == MsgBoxStyle::YesNo ? yes : no);
        box.setEscapeButton(no);
        return yes;
    }
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    ok->setText(qtButtonText("OK"));
    box.setDefaultButton(ok);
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

bool QtHost::appendHistory(const QByteArray &lines, const std::function<bool(QByteArrayView line)> &keeps)
{
    return history().append(lines, keeps);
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
