// The game as a person starts it under each language's locale (generated in
// the build by the test set-up, LOCPATH pointing there), read from outside
// as a screen reader reads it: the status line's first message, the help
// window and the help file it shows, Qt's own buttons of a question; on the
// terminal, --help and the message for a missing display. Under C, and under
// a locale whose languages the game lacks, every text is English as written.
//
// Damaged translations, each in a start of its own: the game's translation
// is built into it, so a file where one once lay beside the program (its
// own, changed; or damaged in each way tests/QmDamage.h has) changes
// nothing; Qt's own, moved by a qt.conf beside the program to a folder of
// the test's, damaged in each of those ways (aimed, too, at the texts the
// game asks for as it starts), leaves the window to come up all the same,
// in the language, without a word. A qt.conf that leads to a translation of
// Qt's own, marked, shows the mark on a question's buttons: the starts read
// what the folder holds. tst_translation_files feeds the loader thousands
// of such copies in-process; here the program itself starts on some.

#include "OwnDisplay.h"
#include "QmDamage.h"
#include "ScreenReader.h"
#include "TestSupport.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace pindrax;

namespace {

const char *const StartMessage = "Press 'Player Options' To Setup Players, Then Throw The Dice";
const char *const Usage = "Usage: pindrax [--help] [--version]\n"
                          "Pindrax, a dice game for one to six players at one window.\n"
                          "\n"
                          "  --help     show this help and exit\n"
                          "  --version  show the version and exit\n"
                          "\n"
                          "Options and high scores are kept in ~/.config/Pindrax/Pindrax.conf.\n";

QStringList languages()
{
    return QString::fromLatin1(PINDRAX_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// "de" -> "de_DE.UTF-8", as the test set-up makes them.
QString localeOf(const QString &language)
{
    return language + QLatin1Char('_') + language.toUpper() + QStringLiteral(".UTF-8");
}

// What the game says in `language` (English for an empty one), read from the
// build's translation as the game reads it.
QString said(const QString &language, const char *context, const char *text)
{
    if (language.isEmpty())
        return QString::fromUtf8(text);
    QTranslator t;
    if (!t.load(QDir(builtInTranslations()).filePath(QStringLiteral("pindrax_%1.qm").arg(language))))
        return QStringLiteral("<no translation for %1>").arg(language);
    return t.translate(context, text);
}

QString qtSays(const QString &language, const char *context, const char *text)
{
    QTranslator t;
    if (language.isEmpty()
        || !t.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return QString::fromUtf8(text);
    return t.translate(context, text);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The translation with every `text` among its translations changed, in
// place and in length, to `marked`: still a sound file.
QByteArray marked(QByteArray qm, const QString &text, const QString &mark)
{
    const auto utf16 = [](const QString &t) {
        QByteArray b;
        for (QChar c : t)
            b += char(c.unicode() >> 8), b += char(c.unicode() & 0xff);
        return b;
    };
    return qm.replace(utf16(text), utf16(mark));
}

// How many starts on damaged translations: each a real start of the
// program, which a sanitizer build on two busy cores takes seconds for.
#if defined(__SANITIZE_ADDRESS__)
constexpr int DamagedStarts = 60;
#else
constexpr int DamagedStarts = 200;
#endif

// The damaged copies of a translation the starts are made on, each kind in
// turn (aimed at `asked`), from one seed.
void damagedRows(const char *prefix, const QByteArray &qm, const QList<test::QmKey> &asked, int count)
{
    QRandomGenerator rng(20261221);
    for (int i = 0; i < count; ++i) {
        const test::QmDamage kind = test::qmDamageKind(i);
        const test::DamagedQm d = test::damageQm(qm, kind, rng, asked);
        QTest::addRow("%s %d, %s", prefix, i, qPrintable(test::qmDamageName(kind))) << d.bytes << d.how;
    }
}

// A qt.conf for a program of this Qt whose own translations are in
// `translations`: every other folder where this Qt has it.
QByteArray qtConf(const QString &translations)
{
    const std::pair<QLibraryInfo::LibraryPath, const char *> keys[] = {
        {QLibraryInfo::PrefixPath, "Prefix"},
        {QLibraryInfo::DocumentationPath, "Documentation"},
        {QLibraryInfo::HeadersPath, "Headers"},
        {QLibraryInfo::LibrariesPath, "Libraries"},
        {QLibraryInfo::LibraryExecutablesPath, "LibraryExecutables"},
        {QLibraryInfo::BinariesPath, "Binaries"},
        {QLibraryInfo::PluginsPath, "Plugins"},
        {QLibraryInfo::QmlImportsPath, "QmlImports"},
        {QLibraryInfo::ArchDataPath, "ArchData"},
        {QLibraryInfo::DataPath, "Data"},
        {QLibraryInfo::ExamplesPath, "Examples"},
        {QLibraryInfo::TestsPath, "Tests"},
        {QLibraryInfo::SettingsPath, "Settings"}};
    QByteArray conf = "[Paths]\n";
    for (const auto &[path, key] : keys)
        conf += QByteArray(key) + '=' + QFile::encodeName(QLibraryInfo::path(path)) + '\n';
    conf += "Translations=" + QFile::encodeName(translations) + '\n';
    return conf;
}

QProcessEnvironment environment(const QString &lang, const QString &languageList, const QString &config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LOCPATH"), qEnvironmentVariable("PINDRAX_TEST_LOCALES"));
    env.insert(QStringLiteral("LANG"), lang);
    if (languageList.isEmpty())
        env.remove(QStringLiteral("LANGUAGE"));
    else
        env.insert(QStringLiteral("LANGUAGE"), languageList);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.remove(QStringLiteral("SESSION_MANAGER"));
    return env;
}

}  // namespace

class TestX11Languages : public QObject {
    Q_OBJECT

private:
    // Starts `program` as the desktop would, under the given locale, and
    // waits until the status line shows its first message.
    void start(const QString &program, const QString &lang, const QString &languageList = {})
    {
        config_ = std::make_unique<QTemporaryDir>();
        QVERIFY(config_->isValid());
        process_ = std::make_unique<QProcess>();
        process_->setProcessEnvironment(environment(lang, languageList, config_->path()));
        process_->start(program, {});
        QVERIFY(process_->waitForStarted(test::deadline(10000)));
        reader_ = std::make_unique<test::ScreenReader>();
        // A game that ends meanwhile is told at once.
        const auto ended = [this] { return process_->state() == QProcess::NotRunning; };
        const bool attached = test::waitUntil(
            [&] { return ended() || reader_->attach(process_->processId(), 200); }, test::deadline(30000));
        QVERIFY2(!ended(), qPrintable(QStringLiteral("the game ended before its window showed (%1 %2): %3")
                                          .arg(process_->exitStatus() == QProcess::CrashExit ? QStringLiteral("signal")
                                                                                              : QStringLiteral("status"))
                                          .arg(process_->exitCode())
                                          .arg(QString::fromLocal8Bit(process_->readAllStandardError()))));
        QVERIFY2(attached, qPrintable(reader_->error()));
        QVERIFY2(test::waitUntil([&] { return ended() || !reader_->status().isEmpty(); }, test::deadline(20000)),
                 "the status line never showed a message");
        QVERIFY2(!ended(), "the game ended as it showed its window");
    }

    // Ends the game as a desktop's logout would and hands back what it wrote
    // to standard error.
    QString stop()
    {
        if (!process_)
            return {};
        process_->terminate();
        if (!process_->waitForFinished(test::deadline(20000))) {
            process_->kill();
            process_->waitForFinished(test::deadline(5000));
        }
        const QString errors = QString::fromLocal8Bit(process_->readAllStandardError());
        process_.reset();
        reader_.reset();
        return errors;
    }

    static QString xdotool(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), args);
        if (!p.waitForFinished(test::deadline(20000))) {
            p.kill();
            p.waitForFinished();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }

    // Presses a key on the game's main window as a player's keyboard does.
    // The window first gets the keyboard, and the key is pressed only once
    // the X server says the window has it and the game has taken it (its
    // window is the active one to a screen reader): a key that comes before
    // then is no key for the game. The key goes in as the keyboard's own
    // (XTEST), not to a named window: xdotool sends the keys of a named
    // window that has lost the focus meanwhile (a question opened by the
    // press itself) as synthetic events, which never release the real
    // keys, so the server kept Ctrl held down after Ctrl+Q and every later
    // game on it took T for Ctrl+T.
    void pressOnGame(const QString &key)
    {
        const QString id = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--pid"), QString::number(process_->processId()),
                                    QStringLiteral("--name"), QStringLiteral("^Pindrax$")})
                               .section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(!id.isEmpty(), "the game has no main window on the screen");
        const QString wanted = QString::number(id.toULongLong());
        QString focus;
        const bool taken = test::waitUntil(
            [&] {
                if ((focus = xdotool({QStringLiteral("getwindowfocus")})) != wanted) {
                    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
                    return false;
                }
                const auto main = window(QStringLiteral("Pindrax"));
                return main && reader_->active(*main);
            },
            test::deadline(20000));
        QVERIFY2(taken, qPrintable(QStringLiteral("the main window %1 never took the keyboard (the focus is on %2)")
                                       .arg(wanted, focus)));
        QProcess press;
        press.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
        QVERIFY(press.waitForFinished(test::deadline(20000)));
        QVERIFY2(press.exitCode() == 0, press.readAllStandardError().constData());
    }

    // The keys the X server holds down: none, once a test's key presses are
    // over (a key left down changes what every later key means).
    static QList<int> keysHeldDown()
    {
        QList<int> down;
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return down;
        xcb_connection_t *c = x11->connection();
        std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keys(
            xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr), &std::free);
        if (!keys)
            return down;
        for (int code = 0; code < 256; ++code)
            if (keys->keys[code / 8] & (1 << (code % 8)))
                down << code;
        return down;
    }

    // The first object below `from` with this name (depth first).
    std::optional<test::ScreenReader::Node> named(const test::ScreenReader::Node &from, const QString &name,
                                                  const QString &role) const
    {
        for (const test::ScreenReader::Node &c : reader_->children(from)) {
            if (reader_->name(c) == name && reader_->role(c) == role)
                return c;
            if (const auto below = named(c, name, role))
                return below;
        }
        return std::nullopt;
    }
    // A window of the game by its name, whatever its role.
    std::optional<test::ScreenReader::Node> window(const QString &name) const
    {
        const auto app = reader_->application();
        if (!app)
            return std::nullopt;
        for (const test::ScreenReader::Node &w : reader_->children(*app))
            if (reader_->name(w) == name)
                return w;
        return std::nullopt;
    }

    // A throw, Stand and a box of the game started, then the window's close:
    // every text of the quit question, as a screen reader reads it, into `texts`.
    void askToQuit(const QString &language, QStringList &texts)
    {
        // A throw, Stand, a box scored from the keyboard, then the window's
        // close: the quit question.
        const QString player = said(language, "Players", "Player %1").arg(1);
        const auto shows = [&](const QString &status) {
            return test::waitUntil([&] { return reader_->status() == status; }, test::deadline(20000));
        };
        pressOnGame(QStringLiteral("t"));
        QVERIFY2(shows(said(language, "Game", "%1,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)").arg(player)),
                 qPrintable(reader_->status()));
        pressOnGame(QStringLiteral("s"));
        QVERIFY2(shows(said(language, "Game", "%1,  You Have Decided To Stand.  Choose A Score Box").arg(player)),
                 qPrintable(reader_->status()));
        // The Chance box, pressed as a screen reader presses it.
        const auto main = window(QStringLiteral("Pindrax"));
        QVERIFY2(main, "no main window");
        // Its caption beside it has the same name, and no action.
        std::function<bool(const test::ScreenReader::Node &)> pressBox = [&](const test::ScreenReader::Node &from) {
            for (const test::ScreenReader::Node &c : reader_->children(from))
                if ((reader_->name(c) == said(language, "ScoreCard", "Chance") && reader_->press(c)) || pressBox(c))
                    return true;
            return false;
        };
        QVERIFY2(pressBox(*main), "no Chance box to press");
        QVERIFY2(shows(said(language, "Game", "%1,  Throw The Dice").arg(player)), qPrintable(reader_->status()));
        // The question is a window of its own beside the main one (an
        // "alert message" to a screen reader).
        std::optional<test::ScreenReader::Node> box;
        const auto asked = [&] {
            for (const test::ScreenReader::Node &w : reader_->children(*reader_->application()))
                if (reader_->role(w) != QLatin1String("frame"))
                    box = w;
            return box.has_value();
        };
        pressOnGame(QStringLiteral("ctrl+q"));
        QVERIFY2(test::waitUntil(asked, test::deadline(20000)), "no question came");
        std::function<void(const test::ScreenReader::Node &)> collect = [&](const test::ScreenReader::Node &n) {
            texts << reader_->name(n) << reader_->description(n);
            for (const test::ScreenReader::Node &c : reader_->children(n))
                collect(c);
        };
        collect(*box);
    }

    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<test::ScreenReader> reader_;

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PINDRAX_TEST_LOCALES"), "PINDRAX_TEST_LOCALES is not set");
        for (const QString &language : languages())
            QVERIFY2(QFileInfo(QDir(qEnvironmentVariable("PINDRAX_TEST_LOCALES")).filePath(localeOf(language))).isDir(),
                     qPrintable(QStringLiteral("no locale %1: the test set-up makes it").arg(localeOf(language))));
    }

    void cleanup()
    {
        stop();
        QList<int> down;
        QVERIFY2(test::waitUntil([&] { return (down = keysHeldDown()).isEmpty(); }, test::deadline(5000)),
                 qPrintable(QStringLiteral("keys held down on the X server after the test: keycodes %1")
                                .arg([&] {
                                    QStringList codes;
                                    for (int k : down)
                                        codes << QString::number(k);
                                    return codes.join(QLatin1Char(' '));
                                }())));
    }

    void startsInTheLocalesLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("languageList");
        QTest::addColumn<QString>("spoken");
        for (const QString &language : languages())
            QTest::newRow(qPrintable(localeOf(language))) << localeOf(language) << QString() << language;
        QTest::newRow("C") << "C.UTF-8" << QString() << QString();
        // LANGUAGE comes first: a language the game lacks is passed over, and
        // English before any of the game's others keeps it English.
        QTest::newRow("LANGUAGE=it:es") << localeOf(languages().first()) << "it:es" << "es";
        QTest::newRow("LANGUAGE=en:de") << localeOf(QStringLiteral("de")) << "en:de" << QString();
    }

    void startsInTheLocalesLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, languageList);
        QFETCH(QString, spoken);
        start(QDir(test::programDir()).filePath(QStringLiteral("pindrax")), lang, languageList);
        QCOMPARE(reader_->status(), said(spoken, "Game", StartMessage));
        if (spoken.isEmpty())
            QCOMPARE(reader_->status(), QString::fromLatin1(StartMessage));
        else
            QVERIFY(reader_->status() != QLatin1String(StartMessage));

        // F1: the help window in the language, on the language's help file.
        const QString helpTitle = said(spoken, "pindrax::HelpViewer", "Pindrax Help");
        pressOnGame(QStringLiteral("F1"));
        QVERIFY2(test::waitUntil([&] { return window(helpTitle).has_value(); }, test::deadline(20000)),
                 qPrintable(QStringLiteral("no window \"%1\"").arg(helpTitle)));
        const auto text = named(*window(helpTitle), said(spoken, "pindrax::HelpViewer", "Help text"),
                                QStringLiteral("label"));  // read-only text
        QVERIFY(text);
        const QString page = reader_->fieldText(*text);
        QVERIFY2(page.startsWith(said(spoken, "pindrax::frmPindrax", "&Pindrax Help                       F1")
                                     .remove(QLatin1Char('&'))
                                     .section(QStringLiteral("  "), 0, 0)),
                 qPrintable(page.left(200)));

        QVERIFY2(stop().isEmpty(), "the game wrote to standard error");
    }

    // A question asked while the game runs: its text in the language, its
    // buttons in Qt's words of the same language.
    void questionsInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : languages())
            QTest::newRow(qPrintable(language)) << language;
        QTest::newRow("English") << QString();
    }

    void questionsInTheLanguage()
    {
        QFETCH(QString, language);
        start(QDir(test::programDir()).filePath(QStringLiteral("pindrax")),
              language.isEmpty() ? QStringLiteral("C.UTF-8") : localeOf(language));
        QStringList texts;
        askToQuit(language, texts);
        if (QTest::currentTestFailed())
            return;
        const QString question = said(language, "Game", "Are You Sure You Want To Quit The Current Game?");
        QVERIFY2(texts.contains(question), qPrintable(texts.join(" | ")));
        QVERIFY2(texts.contains(qtSays(language, "QPlatformTheme", "&Yes").remove(QLatin1Char('&'))),
                 qPrintable(texts.join(" | ")));
        QVERIFY2(texts.contains(qtSays(language, "QPlatformTheme", "&No").remove(QLatin1Char('&'))),
                 qPrintable(texts.join(" | ")));
        if (!language.isEmpty())
            QVERIFY2(!texts.contains(QLatin1String("Yes")), qPrintable(texts.join(" | ")));
    }

    void onTheTerminal_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : languages())
            QTest::newRow(qPrintable(language)) << language;
        QTest::newRow("C") << QString();
    }

    // Without a display: --help, and the game itself saying what it lacks.
    void onTheTerminal()
    {
        QFETCH(QString, language);
        QTemporaryDir config;
        QProcessEnvironment env =
            environment(language.isEmpty() ? QStringLiteral("C.UTF-8") : localeOf(language), {}, config.path());
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"})
            env.remove(QLatin1String(name));
        const QString program = QDir(test::programDir()).filePath(QStringLiteral("pindrax"));

        QProcess help;
        help.setProcessEnvironment(env);
        help.start(program, {QStringLiteral("--help")});
        QVERIFY(help.waitForFinished(test::deadline(20000)));
        QCOMPARE(help.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(help.readAllStandardOutput()), said(language, "main", Usage));
        QCOMPARE(help.readAllStandardError(), QByteArray());

        QProcess game;
        game.setProcessEnvironment(env);
        game.start(program, {});
        QVERIFY(game.waitForFinished(test::deadline(20000)));
        QCOMPARE(game.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(game.readAllStandardError()),
                 said(language, "main", "Pindrax needs a graphical display to run on.") + QLatin1Char('\n'));
    }

    // A copy of the game's folder: the program and what it finds beside it.
    static void copyGame(const QDir &to)
    {
        const QDir from(test::programDir());
        for (const char *file : {"pindrax", "pindrax-wave.so", "PINDRAX.HLP", "PINDRAX_de.HLP"})
            QVERIFY(QFile::copy(from.filePath(QLatin1String(file)), to.filePath(QLatin1String(file))));
    }

    // Whatever lies where the game's translation lay beside the program
    // before it was built in: the game speaks its own, and says nothing.
    void aTranslationBesideTheProgramIsNotRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // empty: nothing there
        QTest::addColumn<QString>("how");
        const QByteArray own = fileBytes(QDir(builtInTranslations()).filePath(QStringLiteral("pindrax_de.qm")));
        QTest::newRow("nothing") << QByteArray() << QString();
        QTest::newRow("its own, its first message changed")
            << marked(own, said(QStringLiteral("de"), "Game", StartMessage), QStringLiteral("Changed!"))
            << QStringLiteral("the first message changed");
        damagedRows("damaged", own, test::qmParts(own).keys, DamagedStarts / 2);
    }

    void aTranslationBesideTheProgramIsNotRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, how);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir to(folder.path());
        copyGame(to);
        if (!bytes.isEmpty()) {
            QVERIFY(to.mkdir(QStringLiteral("translations")));
            QFile loose(to.filePath(QStringLiteral("translations/pindrax_de.qm")));
            QVERIFY(loose.open(QIODevice::WriteOnly));
            QCOMPARE(loose.write(bytes), bytes.size());
        }
        start(to.filePath(QStringLiteral("pindrax")), localeOf(QStringLiteral("de")));
        QCOMPARE(reader_->status(), said(QStringLiteral("de"), "Game", StartMessage));
        QVERIFY(reader_->status() != QLatin1String(StartMessage));
        QVERIFY2(stop().isEmpty(), qPrintable(how));
    }

    // Qt's own translation, where a qt.conf beside the program puts it,
    // damaged: the window comes up in the language all the same.
    void aDamagedQtTranslationStillStarts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("how");
        const QByteArray qt = fileBytes(QDir(qtTranslations()).filePath(QStringLiteral("qtbase_de.qm")));
        // Every text the game asks for goes to Qt's translation first (the
        // last one installed): the aimed damages lead the game's own there.
        const QByteArray own = fileBytes(QDir(builtInTranslations()).filePath(QStringLiteral("pindrax_de.qm")));
        damagedRows("damaged", qt, test::qmParts(own).keys + test::qmParts(qt).keys, DamagedStarts);
    }

    void aDamagedQtTranslationStillStarts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, how);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir to(folder.path());
        copyGame(to);
        QVERIFY(to.mkdir(QStringLiteral("qt")));
        QFile qm(to.filePath(QStringLiteral("qt/qtbase_de.qm")));
        QVERIFY(qm.open(QIODevice::WriteOnly));
        QCOMPARE(qm.write(bytes), bytes.size());
        qm.close();
        QFile conf(to.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(qtConf(to.filePath(QStringLiteral("qt"))));
        conf.close();
        start(to.filePath(QStringLiteral("pindrax")), localeOf(QStringLiteral("de")));
        QVERIFY2(process_->state() == QProcess::Running, qPrintable(how));
        QCOMPARE(reader_->status(), said(QStringLiteral("de"), "Game", StartMessage));
        QVERIFY2(window(QStringLiteral("Pindrax")).has_value(), qPrintable(how));
        QVERIFY2(stop().isEmpty(), qPrintable(how));
    }

    // The starts above do read the folder a qt.conf names: a sound
    // translation there, marked, is what a question's buttons say.
    void aQtConfLeadsToQtsTranslation()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir to(folder.path());
        copyGame(to);
        QVERIFY(to.mkdir(QStringLiteral("qt")));
        const QString yes = qtSays(QStringLiteral("de"), "QPlatformTheme", "&Yes");
        QVERIFY2(yes != QLatin1String("&Yes") && yes.size() >= 3, qPrintable(yes));
        const QString mark = yes.left(1) + QStringLiteral("X") + yes.mid(2);
        const QByteArray qt = marked(fileBytes(QDir(qtTranslations()).filePath(QStringLiteral("qtbase_de.qm"))), yes, mark);
        QVERIFY(translationIsSound(qt));
        QFile qm(to.filePath(QStringLiteral("qt/qtbase_de.qm")));
        QVERIFY(qm.open(QIODevice::WriteOnly));
        QCOMPARE(qm.write(qt), qt.size());
        qm.close();
        QFile conf(to.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(qtConf(to.filePath(QStringLiteral("qt"))));
        conf.close();
        start(to.filePath(QStringLiteral("pindrax")), localeOf(QStringLiteral("de")));
        QStringList texts;
        askToQuit(QStringLiteral("de"), texts);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(texts.contains(QString(mark).remove(QLatin1Char('&'))), qPrintable(texts.join(" | ")));
        QVERIFY2(!texts.contains(QString(yes).remove(QLatin1Char('&'))), qPrintable(texts.join(" | ")));
    }
};

int main(int argc, char *argv[])
{
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::None, test::SessionBus::WithAccessibility);
    QApplication app(argc, argv);
    TestX11Languages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_languages.moc"
