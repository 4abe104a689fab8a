// What the desktop and the package tell about the game, held against the game
// itself: the scalable icon is the drawn icon as the desktop's renderer draws
// it, the manual page of every language names each file the game keeps in
// the home folder where the game really keeps it and the variable that moves
// it, and the metainfo says all it says in every language the game speaks.

#include "TestSupport.h"
#include "game/ExpertScores.h"
#include "game/Strategy.h"
#include "platform/HistoryFile.h"
#include "platform/QtHostServices.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

using namespace pindrax;

namespace {

QString generatedFile(const QString &name)
{
    return test::programDir() + QStringLiteral("/generated/") + name;
}

QString desktopSource(const QString &name)
{
    return test::sourceDir() + QStringLiteral("/assets/desktop/") + name;
}

// The game's other languages, one translation file each.
QStringList languages()
{
    QStringList found;
    const QDir translations(test::sourceDir() + QStringLiteral("/assets/translations"));
    for (const QString &file : translations.entryList({QStringLiteral("pindrax_*.ts")}, QDir::Files, QDir::Name))
        found << file.mid(8, file.size() - 11);
    return found;
}

QString read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The files the game keeps in the person's folders, where it keeps them
// under the current environment.
QMap<QString, QString> keptFiles()
{
    return {
        {QStringLiteral("options and high scores"), QtSettingsStore::filePath(QStringLiteral("Pindrax"))},
        {QStringLiteral("history"), HistoryFile::defaultPath()},
        {QStringLiteral("strategy table"), QString::fromStdString(strategy::Table::defaultCachePath())},
        {QStringLiteral("Expert's scores"), QString::fromStdString(ScoreDistribution::defaultPath())},
    };
}

const char *const folderVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};

// The page's FILES section (under its language's heading), as entries: the
// path of each .TP paragraph, as written, and its text.
QMap<QString, QString> fileEntries(const QString &page)
{
    const QStringList lines = page.split(QLatin1Char('\n'));
    static const QRegularExpression heading(QStringLiteral("^\\.SH \"?(FILES|DATEIEN|FICHIERS|ARCHIVOS)\"?$"));
    QMap<QString, QString> entries;
    qsizetype i = 0;
    while (i < lines.size() && !heading.match(lines[i]).hasMatch())
        ++i;
    QString path;
    for (++i; i < lines.size() && !lines[i].startsWith(QLatin1String(".SH")); ++i) {
        if (lines[i] == QLatin1String(".TP") && i + 1 < lines.size()) {
            path = lines[++i].section(QLatin1Char(' '), 1);
            entries.insert(path, QString());
        } else if (!path.isEmpty()) {
            entries[path] += lines[i] + QLatin1Char('\n');
        }
    }
    return entries;
}

// A path as the page writes it: the home as "~", each hyphen as roff's "\-".
QString asOnThePage(QString path, const QString &home)
{
    if (path.startsWith(home + QLatin1Char('/')))
        path = QLatin1Char('~') + path.mid(home.size());
    return path.replace(QLatin1Char('-'), QLatin1String("\\-"));
}

}  // namespace

class TestDesktopFiles : public QObject {
    Q_OBJECT

private slots:
    void scalableIconIsTheDrawnIcon_data();
    void scalableIconIsTheDrawnIcon();
    void manualPagesNameTheKeptFiles_data();
    void manualPagesNameTheKeptFiles();
    void metainfoSaysEverythingInEveryLanguage();
};

// The theme's scalable icon, drawn by the renderer the desktop's icon loader
// uses, is the icon drawn at those sizes: the same shapes, colours and
// shading, to within the two renderers' anti-aliasing of the edges.
void TestDesktopFiles::scalableIconIsTheDrawnIcon_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("256") << 256;
    QTest::newRow("128") << 128;
}

void TestDesktopFiles::scalableIconIsTheDrawnIcon()
{
    QFETCH(int, size);
    const QString svg = generatedFile(QStringLiteral("icon-scalable.svg"));
    QVERIFY2(QFile::exists(svg), qPrintable(svg + QStringLiteral(" is missing")));
    QProcess render;
    render.start(QStringLiteral("rsvg-convert"),
                 {QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"), QString::number(size), svg});
    QVERIFY2(render.waitForStarted(test::deadline(10000)),
             "rsvg-convert did not start (scripts/setup.sh installs librsvg2-bin)");
    QVERIFY2(render.waitForFinished(test::deadline(60000)), "rsvg-convert did not finish");
    QVERIFY2(render.exitStatus() == QProcess::NormalExit && render.exitCode() == 0,
             render.readAllStandardError().constData());
    const QImage drawn = QImage::fromData(render.readAllStandardOutput(), "PNG")
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage icon = QImage(generatedFile(QStringLiteral("icon-%1.png").arg(size)))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(drawn.size(), QSize(size, size));
    QCOMPARE(icon.size(), QSize(size, size));

    // Edges fall a little differently (here about half a percent of the
    // pixels differ by more than 12 of 255, by 35 at most); a shape or a
    // colour of its own differs over far more of them.
    int apart = 0, largest = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb a = drawn.pixel(x, y), b = icon.pixel(x, y);
            const int d = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                               qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
            largest = qMax(largest, d);
            if (d > 12)
                ++apart;
        }
    QVERIFY2(apart <= size * size / 100,
             qPrintable(QStringLiteral("%1 of %2 pixels differ by more than 12 of 255 (by %3 at most)")
                            .arg(apart).arg(size * size).arg(largest)));
}

// Each page (English and every other language) lists each file in the home
// folder that the game keeps, at the place the game keeps it by default, and
// says which variable moves it: the one that, when set, really moves it. It
// lists no such file that the game does not keep.
void TestDesktopFiles::manualPagesNameTheKeptFiles_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("en") << QStringLiteral("pindrax.6.in");
    for (const QString &language : languages())
        QTest::newRow(qPrintable(language)) << QStringLiteral("pindrax.%1.6.in").arg(language);
}

void TestDesktopFiles::manualPagesNameTheKeptFiles()
{
    QFETCH(QString, page);
    const QString text = read(desktopSource(page));
    QVERIFY2(!text.isEmpty(), qPrintable(desktopSource(page) + QStringLiteral(" is missing")));
    const QMap<QString, QString> entries = fileEntries(text);
    QVERIFY2(!entries.isEmpty(), qPrintable(page + QStringLiteral(" has no files section")));

    const QString home = QStringLiteral("/home/somebody");
    qputenv("HOME", home.toLocal8Bit());
    for (const char *variable : folderVariables)
        qunsetenv(variable);
    const QMap<QString, QString> kept = keptFiles();
    QStringList listed;
    for (auto file = kept.cbegin(); file != kept.cend(); ++file) {
        QVERIFY2(file.value().startsWith(home + QLatin1Char('/')),
                 qPrintable(file.key() + QStringLiteral(" is not kept in the home folder: ") + file.value()));
        const QString path = asOnThePage(file.value(), home);
        listed << path;
        QVERIFY2(entries.contains(path),
                 qPrintable(QStringLiteral("%1 does not list the %2 file %3; it lists %4")
                                .arg(page, file.key(), path, entries.keys().join(QStringLiteral(", ")))));
        for (const char *variable : folderVariables) {
            qputenv(variable, "/elsewhere");
            const bool moves = keptFiles().value(file.key()) != file.value();
            qunsetenv(variable);
            const bool named = entries.value(path).contains(QLatin1String(variable));
            QVERIFY2(moves == named, qPrintable(QStringLiteral("%1: %2 %3 %4, and the page %5 it")
                                                    .arg(page, QLatin1String(variable),
                                                         moves ? QStringLiteral("moves") : QStringLiteral("does not move"),
                                                         path, named ? QStringLiteral("names") : QStringLiteral("does not name"))));
        }
    }
    for (const QString &path : entries.keys())
        QVERIFY2(!path.startsWith(QLatin1Char('~')) || listed.contains(path),
                 qPrintable(page + QStringLiteral(" lists a file the game does not keep: ") + path));
}

// Every language the game speaks has the metainfo's summary, each of its
// paragraphs and its keywords, and the metainfo says the game speaks it.
void TestDesktopFiles::metainfoSaysEverythingInEveryLanguage()
{
    QFile file(desktopSource(QStringLiteral("pindrax.metainfo.xml.in")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Per element name (summary, p, keyword), how many each language has.
    QMap<QString, QMap<QString, int>> counts;
    QStringList declared;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        const QString language = xml.attributes().value(QLatin1String("xml:lang")).toString();
        if (name == QLatin1String("lang"))
            declared << xml.readElementText();
        else if (name == QLatin1String("summary") || name == QLatin1String("p") || name == QLatin1String("li")
                 || name == QLatin1String("keyword"))
            ++counts[name][language.isEmpty() ? QStringLiteral("en") : language];
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(counts.value(QStringLiteral("p")).value(QStringLiteral("en")) > 0);

    const QStringList others = languages();
    QVERIFY(!others.isEmpty());
    declared.sort();
    QCOMPARE(declared, others);
    for (auto kind = counts.cbegin(); kind != counts.cend(); ++kind) {
        const int english = kind.value().value(QStringLiteral("en"));
        for (const QString &language : others)
            QVERIFY2(kind.value().value(language) == english,
                     qPrintable(QStringLiteral("%1 <%2> in English, %3 in %4")
                                    .arg(english).arg(kind.key()).arg(kind.value().value(language)).arg(language)));
    }
}

QTEST_MAIN(TestDesktopFiles)
#include "tst_desktop_files.moc"
