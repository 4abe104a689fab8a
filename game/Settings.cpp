#include "game/Settings.h"

#include "game/History.h"
#include "game/Players.h"

#include <algorithm>
#include <limits>

namespace pindrax {

namespace {

const QString App = QStringLiteral("Pindrax");
const QString Options = QStringLiteral("Options");
const QString HighScoresSection = QStringLiteral("HighScores");
const QString PlayersSection = QStringLiteral("Players");
const QString CountKey = QStringLiteral("Count");

QString switchKey(int index) { return QStringLiteral("Snd%1").arg(index); }
QString nameKey(int seat) { return QStringLiteral("Name%1").arg(seat + 1); }
QString seatKey(int seat) { return QStringLiteral("Seat%1").arg(seat + 1); }
QString scoreKey(int position, const char *suffix)
{
    return QString::number(position) + QLatin1String(suffix);
}

std::optional<QString> readText(Host &host, const QString &section, const QString &key,
                                const QString &defaultValue)
{
    return host.readSetting(App, section, key, defaultValue);
}

std::optional<Int16> readNumber(Host &host, const QString &section, const QString &key,
                                const QString &defaultValue)
{
    const std::optional<QString> text = readText(host, section, key, defaultValue);
    if (!text)
        return std::nullopt;
    return textToInt16(*text);
}

}  // namespace

// Whole decimal numbers only: the game never writes anything else, and a
// hand-edited "2.5" is more likely a slip than a wish to round, so it fails
// like any other text that is no number.
std::optional<Int16> textToInt16(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    long magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > 32768)  // stop before a long run of digits can overflow
            return std::nullopt;
    }
    const long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<Int16>::min() || value > std::numeric_limits<Int16>::max())
        return std::nullopt;
    return static_cast<Int16>(value);
}

namespace {

// Each read on its own, as the load does: a read that fails keeps what the
// entry held.
void readTable(Host &host, HighScores &table)
{
    for (int p = 1; p <= HighScores::Size; ++p) {
        HighScoreEntry &entry = table[p];
        if (const auto score = readNumber(host, HighScoresSection, scoreKey(p, "Sc"), QStringLiteral("0")))
            entry.Score = *score;
        if (const auto date = readText(host, HighScoresSection, scoreKey(p, "Dt"), QString()))
            entry.Date = *date;
        if (const auto name = readText(host, HighScoresSection, scoreKey(p, "Nm"), QStringLiteral("Pindrax")))
            entry.Name = *name;
    }
}

// A store with no high-score key at all has no table: a new one, or one
// that something else rewrote without it.
bool storeHoldsATable(Host &host)
{
    for (int p = 1; p <= HighScores::Size; ++p)
        for (const char *suffix : {"Sc", "Dt", "Nm"})
            if (host.hasSetting(App, HighScoresSection, scoreKey(p, suffix)))
                return true;
    return false;
}

// The table as the store holds it now, with this run's own entries in it;
// this run's own table where the store has none, or where this run has
// cleared it since the store last heard from it.
HighScores tableToStore(const GameData &data, Host &host)
{
    HighScores table = data.Scores;
    MergeInto into = MergeInto::ThisRunsTable;
    if (!data.ScoresCleared && storeHoldsATable(host)) {
        table = HighScores();
        readTable(host, table);
        into = MergeInto::StoresTable;
    }
    mergeOwnEntries(table, data.OwnScores, into);
    return table;
}

}  // namespace

// Every read stands on its own: a read the host reports as failed keeps the
// value it was to set and costs the player nothing else.
void LoadSettings(GameData &data, Host &host, const std::function<void()> &markColourMenu)
{
    GameState &state = data.State;

    if (const auto method = readNumber(host, Options, QStringLiteral("Sound"), QStringLiteral("3")))
        // A method the game never writes counts as unset and falls back to
        // the default below, like a store holding "0".
        state.SoundMethod = (*method >= 0 && *method <= SoundMethods::WaveFiles) ? *method : Int16(0);
    if (state.SoundMethod == 0)
        state.SoundMethod = SoundMethods::WaveFiles;
    if (state.SoundMethod == SoundMethods::WaveFiles) {
        // The real host answers once the window has shown, so that the
        // first paint never waits for the sound server; until then the
        // player's choice stands.
        data.WaveDevicesAwaited = true;
        host.askWaveOutDevices([&data](int devices) { applyWaveDevices(data, devices); });
    }
    for (int i = 0; i < static_cast<int>(data.Sound.size()); ++i) {
        // Any switch value is kept as read: only 1 plays, so a stray value
        // simply stays silent until the sound setup dialog rewrites it.
        if (const auto on = readNumber(host, Options, switchKey(i), QStringLiteral("1")))
            data.Sound[static_cast<std::size_t>(i)] = *on;
    }
    if (const auto colour = readNumber(host, Options, QStringLiteral("Colour"), QStringLiteral("1")))
        // The sprite sheet has three columns; anything else shows white.
        state.DiceColour = (*colour >= 1 && *colour <= 3) ? *colour : Int16(1);
    if (markColourMenu)
        markColourMenu();
    readTable(host, data.Scores);
}

namespace {

// The seat's word as the history writes it ("Expert"), in any case; a word
// the game does not know seats a person, who can always play.
Seat seatOfText(const QString &text)
{
    for (Seat seat : {Seat::Beginner, Seat::Casual, Seat::Good, Seat::Expert})
        if (text.trimmed().compare(QLatin1String(history::seatWord(seat)), Qt::CaseInsensitive) == 0)
            return seat;
    return Seat::Person;
}

void writePlayers(Host &host, const PlayerSetup &players)
{
    host.writeSetting(App, PlayersSection, CountKey, QString::number(std::clamp(players.count, 1, MaxPlayers)));
    for (int i = 0; i < MaxPlayers; ++i) {
        const Seat seat = players.seats[static_cast<std::size_t>(i)];
        const QString &name = players.names[static_cast<std::size_t>(i)];
        // A name nobody typed is kept as the seat's own, so that it comes
        // back in the language of the next run.
        host.writeSetting(App, PlayersSection, nameKey(i), name == defaultPlayerName(seat, i) ? QString() : name);
        host.writeSetting(App, PlayersSection, seatKey(i), QLatin1String(history::seatWord(seat)));
    }
}

// What the store holds of the section, key by key and as it stands, written
// again: a file rewritten clean after damage would lose it otherwise.
void keepStoredPlayers(Host &host)
{
    QStringList keys = {CountKey};
    for (int i = 0; i < MaxPlayers; ++i)
        keys << nameKey(i) << seatKey(i);
    for (const QString &key : keys)
        if (host.hasSetting(App, PlayersSection, key))
            if (const std::optional<QString> text = readText(host, PlayersSection, key, QString()))
                host.writeSetting(App, PlayersSection, key, *text);
}

}  // namespace

std::optional<PlayerSetup> LoadPlayers(Host &host)
{
    if (!host.hasSetting(App, PlayersSection, CountKey))
        return std::nullopt;
    const std::optional<QString> count = readText(host, PlayersSection, CountKey, QString());
    if (!count)
        return std::nullopt;
    PlayerSetup players;
    // A count that is no number seats one player, as a first start does;
    // too many or too few seat as many as the table has room for.
    const std::optional<Int16> n = textToInt16(*count);
    players.count = n ? std::clamp<int>(*n, 1, MaxPlayers) : 1;
    for (int i = 0; i < MaxPlayers; ++i) {
        const auto at = static_cast<std::size_t>(i);
        players.seats[at] = seatOfText(readText(host, PlayersSection, seatKey(i), QString()).value_or(QString()));
        players.names[at] = storedPlayerName(readText(host, PlayersSection, nameKey(i), QString()).value_or(QString()),
                                             players.seats[at], i);
    }
    return players;
}

void applyWaveDevices(GameData &data, int devices)
{
    if (!data.WaveDevicesAwaited)
        return;
    data.WaveDevicesAwaited = false;
    GameState &state = data.State;
    if (state.SoundMethod != SoundMethods::WaveFiles || devices >= 1)
        return;
    state.SoundMethod = SoundMethods::None;
    // A host that cannot answer (-1) counts as having no device, for this
    // run only: what the store holds is the player's choice, and the next
    // run asks again.
    if (devices < 0)
        data.StoredSoundMethod = SoundMethods::WaveFiles;
}

bool anySoundFileMissing(Host &host)
{
    for (int n = 1; n <= SoundEventCount; ++n)
        if (!host.fileExists(soundFilePath(host, n)))
            return true;
    return false;
}

bool SaveSettings(GameData &data, Host &host)
{
    bool written = false;
    const bool stored = host.updateSettings(App, [&] {
        const GameState &state = data.State;
        const Int16 method = (data.StoredSoundMethod && state.SoundMethod == SoundMethods::None)
                                 ? *data.StoredSoundMethod : state.SoundMethod;
        host.writeSetting(App, Options, QStringLiteral("Sound"), QString::number(method));
        for (int i = 0; i < static_cast<int>(data.Sound.size()); ++i)
            host.writeSetting(App, Options, switchKey(i), QString::number(data.Sound[static_cast<std::size_t>(i)]));
        host.writeSetting(App, Options, QStringLiteral("Colour"), QString::number(state.DiceColour));
        const HighScores table = tableToStore(data, host);
        for (int p = 1; p <= HighScores::Size; ++p) {
            const HighScoreEntry &entry = table[p];
            host.writeSetting(App, HighScoresSection, scoreKey(p, "Sc"), QString::number(entry.Score));
            host.writeSetting(App, HighScoresSection, scoreKey(p, "Dt"), entry.Date);
            host.writeSetting(App, HighScoresSection, scoreKey(p, "Nm"), entry.Name);
        }
        if (data.Players)
            writePlayers(host, *data.Players);
        else
            keepStoredPlayers(host);
        written = true;
    });
    if (!stored || !written)
        return false;
    for (OwnEntry &e : data.OwnScores)
        e.Stored = true;
    data.ScoresCleared = false;
    return true;
}

bool RefreshHighScores(GameData &data, Host &host)
{
    if (data.ScoresCleared)
        return false;  // this run's cleared table stands until it is stored
    bool changed = false;
    const bool read = host.updateSettings(App, [&] {
        if (!storeHoldsATable(host))
            return;
        const HighScores table = tableToStore(data, host);
        changed = !(table == data.Scores);
        data.Scores = table;
    });
    return read && changed;
}

}  // namespace pindrax
