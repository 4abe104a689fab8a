// Damaged translations against the game's loader. Qt's translator trusts
// the inside of a translation: its lengths and offsets are read unchecked
// on every lookup, so a damaged one could make it read outside the bytes
// it was given (a crash at the game's start, or a hang). The loader checks
// a translation whole first (translationIsSound) and passes over one that
// fails, as it passes over a missing one.
//
// - The sound translations (the game's, built in, and Qt's own of each
//   language) pass the check.
// - Each fault of a table, each made to be read by a lookup, is refused;
//   and each does read outside the file in a bare translator.
// - Hundreds of damaged copies of each (bytes changed past the header,
//   lengths in the blocks and in the messages changed, offsets of messages
//   changed, cut short, grown, hash entries aimed at the texts the game
//   asks for) go through the game's loader, from a folder as Qt's own come,
//   with every text of both translations looked up after: the loader takes
//   the language or passes over to the next one as the check says. Each
//   copy the check lets through is also given to a bare translator in a
//   child process, on bytes that end (and, again, begin) at a page no one
//   may read, and every text looked up: a single read outside the file is
//   a fault there. Of the copies the check refuses, the share that faults
//   the bare translator is counted: the damages are real ones.
//
// PINDRAX_QM_DAMAGES sets how many copies (default 2100, 1050 in a sanitizer
// build); PINDRAX_QM_SEED the seed. A failure names the copy's seed and
// what was done to it.

#include "QmDamage.h"
#include "TestSupport.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pindrax;
using test::QmDamage;
using test::QmKey;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultDamages = 1050;
#else
constexpr int DefaultDamages = 2100;
#endif

const QStringList Languages = {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A translation of each kind in one language.
struct Source {
    QString language;
    bool qts = false;  // Qt's own (qtbase_<language>.qm), else the game's
    QByteArray bytes;
    QString name() const { return (qts ? QStringLiteral("qtbase_") : QStringLiteral("pindrax_")) + language; }
};

// What a bare translator does with `bytes` when every text is looked up,
// in a child process, the bytes placed so that they end where 16 MiB that
// may not be read begin, and then so that they begin where such 16 MiB end:
// 0 when it read only inside them, the signal that ended it, or -1 when it
// had not finished within the deadline (killed then).
int bareLookups(const QByteArray &bytes, const QList<QmKey> &keys)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(s, SIG_DFL);
        const size_t page = size_t(::sysconf(_SC_PAGESIZE));
        const size_t guard = 16 << 20;
        const size_t room = (size_t(bytes.size()) + page) / page * page;
        for (bool atEnd : {true, false}) {
            auto *area = static_cast<uchar *>(
                ::mmap(nullptr, room + 2 * guard, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
            if (area == MAP_FAILED || ::mprotect(area + guard, room, PROT_READ | PROT_WRITE) != 0)
                ::_exit(90);
            uchar *data = atEnd ? area + guard + room - bytes.size() : area + guard;
            std::memcpy(data, bytes.constData(), size_t(bytes.size()));
            auto *t = new QTranslator;  // never destroyed: the child ends here
            if (!t->load(data, int(bytes.size())))
                continue;
            for (const QmKey &k : keys) {
                const char *comment = k.comment.isEmpty() ? nullptr : k.comment.constData();
                (void)t->translate(k.context.constData(), k.source.constData(), comment);
                if (k.source.contains("%n"))
                    for (int n : {1, 2, 5, 21})
                        (void)t->translate(k.context.constData(), k.source.constData(), comment, n);
            }
        }
    ::_exit(0);
    }
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (clock.elapsed() < test::deadline(20000)) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status) == 0 ? 0 : 200 + WEXITSTATUS(status);
        ::usleep(1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

// Every text of both translations of the language, looked up as the game's
// windows look them up.
void lookUpEverything(const QList<QmKey> &keys)
{
    for (const QmKey &k : keys) {
        const char *comment = k.comment.isEmpty() ? nullptr : k.comment.constData();
        (void)QCoreApplication::translate(k.context.constData(), k.source.constData(), comment);
        if (k.source.contains("%n"))
            (void)QCoreApplication::translate(k.context.constData(), k.source.constData(), comment, 3);
    }
}

}  // namespace

class TestTranslationFiles : public QObject {
    Q_OBJECT

    QList<Source> sources_;
    QHash<QString, QList<QmKey>> keys_;  // by language: the texts of both translations
    QTemporaryDir folder_;               // the damaged copies, as a folder of translations

    const Source &source(const QString &language, bool qts) const
    {
        for (const Source &s : sources_)
            if (s.language == language && s.qts == qts)
                return s;
        Q_UNREACHABLE();
    }
    // The next of the game's languages: where the loader goes when one is passed over.
    static QString nextLanguage(const QString &language)
    {
        return Languages[(Languages.indexOf(language) + 1) % Languages.size()];
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        for (const QString &language : Languages) {
            sources_.append({language, false,
                             fileBytes(QDir(builtInTranslations()).filePath(QStringLiteral("pindrax_%1.qm").arg(language)))});
            sources_.append({language, true,
                             fileBytes(QDir(qtTranslations()).filePath(QStringLiteral("qtbase_%1.qm").arg(language)))});
        }
        for (const Source &s : sources_) {
            QVERIFY2(s.bytes.size() > 1000, qPrintable(s.name() + QStringLiteral(" was not found")));
            const test::QmParts parts = test::qmParts(s.bytes);
            QVERIFY2(parts.keys.size() > 100, qPrintable(s.name()));
            keys_[s.language] += parts.keys;
        }
    }

    void cleanup() { installTranslations({QStringLiteral("C")}); }

    void soundTranslationsPassTheCheck()
    {
        for (const Source &s : sources_) {
            QVERIFY2(translationIsSound(s.bytes), qPrintable(s.name()));
            QCOMPARE(bareLookups(s.bytes, keys_[s.language]), 0);
        }
        // The loader takes them, Qt's own too.
        QTranslator qt;
        QVERIFY(qt.load(QStringLiteral("qtbase_de"), qtTranslations()));
        QCOMPARE(installTranslations({QStringLiteral("de")}), QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), qt.translate("QPlatformTheme", "&Yes"));
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "&Yes") != QLatin1String("&Yes"));
    }

    // Faults made to be read: each hash entry among them is filed under a
    // text that is looked up.
    void eachFaultIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readsOutside");  // in a bare translator, on a lookup of the text
        const QByteArray good = source(QStringLiteral("de"), false).bytes;
        const test::QmParts parts = test::qmParts(good);
        const QmKey asked = parts.keys.first();
        const QByteArray hash = test::qm32(test::qmHash(asked.source, asked.comment));
        // A file of the magic and the blocks given, nothing else.
        const auto file = [&](const QList<std::pair<char, QByteArray>> &blocks) {
            QByteArray b = good.left(16);
            for (const auto &[tag, bytes] : blocks)
                b += tag + test::qm32(quint32(bytes.size())) + bytes;
            return b;
        };
        const auto field = [](char tag, quint32 length, const QByteArray &bytes = {}) {
            return tag + test::qm32(length) + bytes;
        };
        // A message that reads as the asked one up to its last field.
        const QByteArray context = field(7, quint32(asked.context.size()), asked.context);
        const QByteArray text = field(6, quint32(asked.source.size()), asked.source);
        const QByteArray entry = hash + test::qm32(0);
        QTest::newRow("a context table of no buckets")
            << file({{0x2f, QByteArray("\0\0", 2)}, {0x42, entry}, {0x69, field(3, 0) + '\1'}}) << true;
        QTest::newRow("a bucket leading past the context table")
            << file({{0x2f, QByteArray("\0\1\x7f\xff", 4)}, {0x42, entry}, {0x69, field(3, 0) + '\1'}}) << true;
        QTest::newRow("a context name running past its table")
            << file({{0x42, entry}, {0x69, field(3, 0) + '\1'}, {0x2f, QByteArray("\0\1\0\1\0\0\xff" "ab", 9)}}) << true;
        QTest::newRow("a message offset past the messages")
            << file({{0x42, hash + test::qm32(0x10000)}, {0x69, field(3, 0) + '\1'}}) << false;
        QTest::newRow("a translation longer than the messages")
            << file({{0x42, entry}, {0x69, context + text + field(3, 0x7ffffffe) + '\1'}}) << false;
        QTest::newRow("a translation of a negative length")
            << file({{0x42, entry}, {0x69, field(3, 0xfff00000) + context + text + '\1'}}) << true;
        QTest::newRow("a source text running past the messages")
            << file({{0x42, entry}, {0x69, context + field(6, 0x40000)}}) << true;
        QTest::newRow("a length cut off by the end of the messages")
            << file({{0x42, entry}, {0x69, context + text + QByteArray("\3\0", 2)}}) << true;
        QTest::newRow("a comment of nothing at the very end")
            << file({{0x42, entry}, {0x69, context + text + field(8, 0)}}) << true;
        QTest::newRow("a hash table of a part entry")
            << file({{0x69, field(7, 1, "x") + '\1'}, {0x42, entry + hash}}) << true;
        QTest::newRow("hashes without messages") << file({{0x42, hash + test::qm32(4)}}) << false;
        QTest::newRow("other files to load")
            << file({{0x42, entry}, {0x69, field(3, 0) + '\1'}, {char(0x96), test::qm32(4) + QByteArray("\0x\0x", 4)}}) << false;
    }

    void eachFaultIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readsOutside);
        QVERIFY(!translationIsSound(bytes));
        // Passed over as a missing one: the next language of the list.
        put(folder_.filePath(QStringLiteral("pindrax_de.qm")), bytes);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(installTranslations({QStringLiteral("de"), QStringLiteral("fr")}, folder_.path()), QString());
        // (fr is not in that folder either: English.)
        QCOMPARE(gameLanguage(), QString());
        // Most of them make a bare translator read outside the file on a
        // lookup of the text: the fault is a real one. (Others it happens
        // to survive: an offset or a length past the end of the messages
        // ends its reading, a message it cannot find is none; they are
        // refused all the same, as no translation is made so.)
        if (readsOutside) {
            const test::QmParts parts = test::qmParts(source(QStringLiteral("de"), false).bytes);
            QVERIFY(bareLookups(bytes, {parts.keys.first()}) != 0);
        }
    }

    void damagedCopiesThroughTheLoader()
    {
        bool ok = false;
        int count = qEnvironmentVariableIntValue("PINDRAX_QM_DAMAGES", &ok);
        if (!ok || count < 1)
            count = DefaultDamages;
        quint32 seed = quint32(qEnvironmentVariableIntValue("PINDRAX_QM_SEED", &ok));
        if (!ok)
            seed = 20261220;
        const QString qtFolder = folder_.filePath(QStringLiteral("qt"));
        const QString gameFolder = folder_.filePath(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(qtFolder) && QDir().mkpath(gameFolder));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

        const int kinds = int(QmDamage::Kinds);
        QHash<QString, int> passed, refused, faulted;  // by kind of damage
        for (int i = 0; i < count; ++i) {
            const Source &s = sources_[i % sources_.size()];
            const QmDamage kind = test::qmDamageKind(i / int(sources_.size()) % kinds);
            QRandomGenerator rng(seed + quint32(i));
            const test::DamagedQm d = test::damageQm(s.bytes, kind, rng, keys_[s.language]);
            const QString what = QStringLiteral("copy %1 (PINDRAX_QM_SEED=%2) of %3: %4")
                                     .arg(i).arg(seed).arg(s.name(), d.how);
            const bool sound = translationIsSound(d.bytes);
            const bool loads = QTranslator().load(reinterpret_cast<const uchar *>(d.bytes.constData()), int(d.bytes.size()));
            const QString kindName = test::qmDamageName(kind);

            const int bare = bareLookups(d.bytes, keys_[s.language]);
            if (sound) {
                ++passed[kindName];
                QVERIFY2(bare == 0, qPrintable(what + QStringLiteral(": passed the check, but the translator then %1")
                                                          .arg(bare < 0 ? QStringLiteral("never finished")
                                                                        : QStringLiteral("ended with %1").arg(bare))));
            } else {
                ++refused[kindName];
                faulted[kindName] += bare != 0 ? 1 : 0;
            }

            // The game's loader, the copy where its translation would lie.
            const QString next = nextLanguage(s.language);
            QString spoken;
            if (s.qts) {
                put(QDir(qtFolder).filePath(QStringLiteral("qtbase_%1.qm").arg(s.language)), d.bytes);
                spoken = installTranslations({s.language, next}, builtInTranslations(), qtFolder);
                QVERIFY2(spoken == s.language, qPrintable(what + QStringLiteral(": the game spoke ") + spoken));
                if (!(sound && loads))
                    QVERIFY2(QCoreApplication::translate("QPlatformTheme", "&Yes") == QLatin1String("&Yes"),
                             qPrintable(what + QStringLiteral(": Qt's translation was not passed over")));
            } else {
                put(QDir(gameFolder).filePath(QStringLiteral("pindrax_%1.qm").arg(s.language)), d.bytes);
                put(QDir(gameFolder).filePath(QStringLiteral("pindrax_%1.qm").arg(next)), source(next, false).bytes);
                spoken = installTranslations({s.language, next}, gameFolder, qtFolder);
                QVERIFY2(spoken == (sound && loads ? s.language : next),
                         qPrintable(what + QStringLiteral(": the game spoke ") + spoken));
                QFile::remove(QDir(gameFolder).filePath(QStringLiteral("pindrax_%1.qm").arg(next)));
            }
            lookUpEverything(keys_[s.language]);
            QFile::remove(QDir(qtFolder).filePath(QStringLiteral("qtbase_%1.qm").arg(s.language)));
            QFile::remove(QDir(gameFolder).filePath(QStringLiteral("pindrax_%1.qm").arg(s.language)));
        }
        int allPassed = 0, allRefused = 0, allFaulted = 0;
        for (int k = 0; k < kinds; ++k) {
            const QString name = test::qmDamageName(QmDamage(k));
            qInfo("%-15s %4d passed the check, %4d refused, of which %4d read outside the file in a bare translator",
                  qPrintable(name), passed[name], refused[name], faulted[name]);
            allPassed += passed[name];
            allRefused += refused[name];
            allFaulted += faulted[name];
        }
        qInfo("%d copies: %d passed the check, %d refused, %d of those faulting a bare translator", count, allPassed,
              allRefused, allFaulted);
        // Both ways are taken often, and the damages refused are real ones.
        QVERIFY(allPassed >= count / 10);
        QVERIFY(allRefused >= count / 4);
        QVERIFY(allFaulted >= count / 20);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestTranslationFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translation_files.moc"
