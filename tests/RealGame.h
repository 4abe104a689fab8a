#pragma once
// The real program, started as a player would start it and played through
// its real windows with real mouse clicks and key presses on the X server
// (xdotool). Where to click comes from a main window built in this process
// from the same code (it is never shown): the offsets of the throw button,
// Stand, the boxes and EXIT inside the window are the program's own.
//
// Each game has a settings folder of its own unless it is given one (two
// games on one account share it), and its window may be moved aside so that
// two games can be played side by side.

#include "ScriptedHost.h"
#include "TestSupport.h"
#include "ui/frmPindrax.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace pindrax::test {

constexpr std::array<int, 13> PlayBoxes = {Cell1s, Cell2s, Cell3s, Cell4s, Cell5s, Cell6s, Cell3Kind,
                                           Cell4Kind, CellFullHouse, CellLowStraight, CellHighStraight,
                                           CellPindrax, CellChance};

// Where a player clicks, relative to the main window's top left corner.
struct Targets {
    QPoint throwButton, stand, exit, click;
    std::array<QPoint, CardCellCount> cells{};
};

inline Targets targetsFromTheProgramsOwnLayout()
{
    GameData data;
    ScriptedHost host;
    frmPindrax w(data, host);
    w.Form_Load();
    w.layout()->activate();
    const auto centre = [&w](QWidget *c) { return c->mapTo(&w, c->rect().center()); };
    Targets t;
    t.throwButton = centre(w.cmdThrow());
    t.stand = centre(w.cmdStand());
    t.exit = centre(w.cmdExit());
    t.click = centre(w.pnlClick());
    for (int c : PlayBoxes)
        t.cells[static_cast<std::size_t>(c)] = centre(w.cell(c));
    return t;
}

// xdotool on the display of the given environment (the test's own when empty).
inline QString xdotool(const QStringList &args, const QProcessEnvironment &env = {})
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(deadline(10000))) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// A table any finished game beats (a game scores at least 5, in Chance):
// entries "Old1" .. "Old10" of 4, 4, 3, 3, 2, 2, 1, 1, 0, 0 points.
inline QByteArray beatableStore(const QByteArray &options = "Sound=1\n")
{
    QByteArray seed = "[Options]\n" + options + "\n[HighScores]\n";
    for (int p = 1; p <= 10; ++p)
        seed += QByteArray::number(p) + "Sc=" + QByteArray::number((10 - p) / 2) + "\n" + QByteArray::number(p)
                + "Dt=01 Jan 26\n" + QByteArray::number(p) + "Nm=Old" + QByteArray::number(p) + "\n";
    return seed;
}

class RealGame {
public:
    explicit RealGame(const Targets &targets) : targets_(targets) {}
    ~RealGame() { stop(); }
    RealGame(const RealGame &) = delete;
    RealGame &operator=(const RealGame &) = delete;

    // The settings folder (XDG_CONFIG_HOME) the game uses; a fresh one of
    // its own unless given.
    void shareConfig(const QString &configHome) { configHome_ = configHome; }
    QString configHome()
    {
        if (configHome_.isEmpty()) {
            ownConfig_ = std::make_unique<QTemporaryDir>();
            configHome_ = ownConfig_->path();
        }
        return configHome_;
    }
    QString confPath() { return configHome() + QStringLiteral("/Pindrax/Pindrax.conf"); }
    // Writes the store's file before the start.
    bool seedStore(const QByteArray &bytes)
    {
        QDir().mkpath(configHome() + QStringLiteral("/Pindrax"));
        QFile f(confPath());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }

    // Starts the program and waits for its main window. extra: environment
    // variables to set (an empty value removes one).
    bool start(const QMap<QString, QString> &extra = {}, const QString &program = {})
    {
        process_ = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("SESSION_MANAGER"));
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            if (it.value().isEmpty())
                env.remove(it.key());
            else
                env.insert(it.key(), it.value());
        }
        env_ = env;
        process_->setProcessEnvironment(env);
        process_->setProcessChannelMode(QProcess::ForwardedOutputChannel);
        QElapsedTimer clock;
        clock.start();
        process_->start(program.isEmpty() ? QDir(programDir()).filePath(QStringLiteral("pindrax")) : program, {});
        if (!process_->waitForStarted(deadline(10000)))
            return false;
        main_ = waitForWindow(QStringLiteral("Pindrax"), deadline(30000), 20);
        startedToWindow_ = clock.elapsed();
        if (main_.isEmpty())
            return false;
        QTest::qWait(300);
        return readOrigin();
    }
    // Moves the main window so that its top left corner is at x, y.
    bool moveTo(int x, int y)
    {
        xdotool({"windowmove", main_, QString::number(x), QString::number(y)}, env_);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < deadline(5000)) {
            if (readOrigin() && origin_ == QPoint(x, y))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    QProcess &process() { return *process_; }
    bool running() const { return process_ && process_->state() != QProcess::NotRunning; }
    QString mainWindow() const { return main_; }
    QString standardError() { return QString::fromLocal8Bit(process_->readAllStandardError()); }

    // The running program's visible windows.
    QStringList windows() const
    {
        const QString out =
            xdotool({"search", "--onlyvisible", "--pid", QString::number(process_->processId())}, env_);
        return out.isEmpty() ? QStringList() : out.split('\n');
    }
    QString waitForWindow(const QString &title, int ms, int everyMs = 100) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            for (const QString &id : windows())
                if (xdotool({"getwindowname", id}, env_) == title)
                    return id;
            QTest::qWait(everyMs);
        }
        return QString();
    }
    // From the program's start to its main window on the screen, in ms.
    qint64 startedToWindowMs() const { return startedToWindow_; }
    // A window other than the main one (a message box), or empty.
    QString waitForOtherWindow(int ms) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            for (const QString &id : windows())
                if (id != main_)
                    return id;
            QTest::qWait(100);
        }
        return QString();
    }
    // Waits while any window stands over the main one (the celebration).
    void waitForMainAlone() const
    {
        QElapsedTimer clock;
        clock.start();
        while (windows().size() > 1 && clock.elapsed() < deadline(15000))
            QTest::qWait(100);
    }
    // Whether the celebration of a five of a kind shows (its window has no title).
    bool celebrating() const
    {
        for (const QString &id : windows())
            if (id != main_ && xdotool({"getwindowname", id}, env_).isEmpty())
                return true;
        return false;
    }
    void waitWhileCelebrating() const
    {
        QElapsedTimer clock;
        clock.start();
        while (celebrating() && clock.elapsed() < deadline(15000))
            QTest::qWait(100);
    }
    // After a turn's clicks: a five of a kind celebrated only once they were
    // made (a roll slowed down by a busy machine) has taken them. Once it has
    // gone, Stand and the box are clicked again; where they had been taken,
    // a second click does nothing (Stand is off, the box filled).
    void settleTurn(int cell, bool force = false)
    {
        if (!force && !celebrating())
            return;
        waitWhileCelebrating();
        clickStand();
        QTest::qWait(200);
        click(cell);
        QTest::qWait(250);
    }
    void clickAt(QPoint p)
    {
        // One connection: the server takes the move before the press.
        xdotool({"mousemove", QString::number(origin_.x() + p.x()), QString::number(origin_.y() + p.y()), "click", "1"},
                env_);
    }
    void click(int cell) { clickAt(targets_.cells[static_cast<std::size_t>(cell)]); }
    void clickThrow() { clickAt(targets_.throwButton); }
    void clickStand() { clickAt(targets_.stand); }
    void clickExit() { clickAt(targets_.exit); }
    void clickPanel() { clickAt(targets_.click); }
    // A key to the given window (focused first), or to whatever has the focus.
    void key(const QString &k, const QString &window = {})
    {
        if (!window.isEmpty()) {
            xdotool({"windowfocus", "--sync", window}, env_);
            QTest::qWait(100);
        }
        xdotool({"key", k}, env_);
    }
    void type(const QString &text) { xdotool({"type", "--delay", "20", text}, env_); }

    // One turn: one throw, Stand, then the box.
    void playTurn(int cell)
    {
        clickThrow();
        QTest::qWait(500);
        waitWhileCelebrating();  // a five of a kind is celebrated first
        clickStand();
        QTest::qWait(200);
        click(cell);
        QTest::qWait(250);
        settleTurn(cell);
    }
    // A whole game for one player; the high-score window that a score above
    // the store's table opens, or empty.
    QString playToTheHighScore()
    {
        for (int c : PlayBoxes)
            playTurn(c);
        return waitForWindow(QStringLiteral("Pindrax High Scores"), deadline(10000));
    }
    // In the high-score window: the offered name replaced by this one.
    void typeName(const QString &table, const QString &name)
    {
        key(QStringLiteral("ctrl+a"), table);
        type(name);
        QTest::qWait(300);
    }

    void stop()
    {
        if (running()) {
            process_->kill();
            process_->waitForFinished(deadline(5000));
        }
    }

private:
    bool readOrigin()
    {
        const QStringList geometry = xdotool({"getwindowgeometry", "--shell", main_}, env_).split('\n');
        int x = -1, y = -1;
        for (const QString &l : geometry) {
            if (l.startsWith(QLatin1String("X=")))
                x = l.mid(2).toInt();
            if (l.startsWith(QLatin1String("Y=")))
                y = l.mid(2).toInt();
        }
        if (x < 0 || y < 0)
            return false;
        origin_ = QPoint(x, y);
        return true;
    }

    Targets targets_;
    QString configHome_;
    std::unique_ptr<QTemporaryDir> ownConfig_;
    std::unique_ptr<QProcess> process_;
    QProcessEnvironment env_;
    QString main_;
    QPoint origin_;
    qint64 startedToWindow_ = -1;
};

}  // namespace pindrax::test
