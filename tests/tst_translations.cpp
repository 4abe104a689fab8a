// The translation files kept in the repository: one for every language the
// build names, each complete for the texts the code has now (lupdate run on
// the code over a copy finds nothing new, unfinished or gone), and every
// translation keeps its source's place markers (%1, %2 ...), its access key
// and its outer blanks, which the code and the layout rely on.

#include "TestSupport.h"
#include "TsFile.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace pindrax;

namespace {

// Read from the environment at run time, so it is empty when the variable is unset. tsPath() would
// then name a path relative to the working directory, which is why initTestCase() checks it first.
QString sourceDir()
{
    return qEnvironmentVariable("PINDRAX_SOURCE_DIR");
}

// Skipping empty parts makes an empty definition an empty list, which initTestCase() refuses,
// instead of a list with one nameless language.
QStringList languages()
{
    return QString::fromLatin1(PINDRAX_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString tsPath(const QString &language)
{
    return QDir(sourceDir()).filePath(QStringLiteral("assets/translations/pindrax_%1.ts").arg(language));
}

// "%1", "%L2", "%n", in order of appearance, sorted: a translation may move
// them, never drop, add or change one.
QStringList markers(const QString &text)
{
    // Up to two digits belong to a marker, so "%12" is one marker and not "%1" before a "2". A
    // percent sign followed by a blank is not matched.
    static const QRegularExpression marker(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    // Sorting forgets the order but keeps repeats: "score %1 for %2" gives %1,%2 and "%1 für %1"
    // gives %1,%1, so the two lists differ.
    found.sort();
    return found;
}

// The markers a blank sets off in the source that the translation glues to a
// word: "Jugador%1" for "Player %1" shows "Jugador1".
QStringList gluedMarkers(const QString &source, const QString &translation)
{
    static const QRegularExpression marker(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList spaced;
    for (auto it = marker.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The position test comes first because a marker at the very start has no character before
        // it to read. isSpace() also accepts a no-break blank.
        if (m.capturedStart() > 0 && source.at(m.capturedStart() - 1).isSpace())
            spaced << m.captured(0);
    }
    QStringList glued;
    for (auto it = marker.globalMatch(translation); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Markers are matched by their text, since the translation may have moved them. Only a
        // letter or digit directly before one counts as glue: "(%1" passes, and so does "%1s
        // Punkte", where nothing stands before it.
        if (spaced.contains(m.captured(0)) && m.capturedStart() > 0
            && translation.at(m.capturedStart() - 1).isLetterOrNumber())
            glued << m.captured(0);
    }
    return glued;
}

// The letters after single ampersands ("&&" is an ampersand shown).
int accessKeys(const QString &text)
{
    // Gives a count, not the letters, so a translation may choose another letter for its key. The
    // loop ends one short of the text because each ampersand is judged by the character after it.
    int n = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            ++n;
        // Steps over the character just judged. Without this, the second ampersand of "&&Game"
        // would be read as the start of an access key on "G".
        ++i;
    }
    return n;
}

// Only the ordinary blank counts, not a tab, line break or no-break blank. A text of nothing but
// blanks comes back whole, here and in trailingBlanks().
QString leadingBlanks(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char(' '))
        ++n;
    return text.left(n);
}

QString trailingBlanks(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(text.size() - 1 - n) == QLatin1Char(' '))
        ++n;
    return text.right(n);
}

// Line breaks in the source are written out, so that it takes one line in the joined list of
// faults.
QString describe(const test::TsMessage &m)
{
    QString source = m.source;
    source.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return m.context + QStringLiteral(" \"") + source + QLatin1Char('"');
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // When this fails, Qt Test runs none of the other tests.
    void initTestCase()
    {
        QVERIFY2(!sourceDir().isEmpty(), "PINDRAX_SOURCE_DIR is not set");
        QVERIFY2(!languages().isEmpty(), "the build names no language");
    }

    // One row per language, tagged with its name. The tables of the two other tests that read the
    // files are filled by this same method.
    void everyLanguageHasItsFile_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : languages())
            QTest::newRow(qPrintable(language)) << language;
    }

    void everyLanguageHasItsFile()
    {
        QFETCH(QString, language);
        const test::TsFile ts = test::readTsFile(tsPath(language));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        // Catches a file saved under one language's name while its content declares another.
        QCOMPARE(ts.language, language);
        QVERIFY(!ts.messages.isEmpty());
    }

    // lupdate over a copy of the file, from the code as it is: a text added
    // to the code and not to the file comes in unfinished, one taken out of
    // the code stays as vanished (or obsolete), and either fails here.
    void completeForTheCode_data() { everyLanguageHasItsFile_data(); }

    void completeForTheCode()
    {
        QFETCH(QString, language);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString copy = temp.filePath(QStringLiteral("pindrax_%1.ts").arg(language));
        QVERIFY(QFile::copy(tsPath(language), copy));
        // The copy takes over the permissions of the original, and lupdate has to write to it even
        // when the sources are read-only.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

        QProcess lupdate;
        // Errors and warnings must end up in the text read below, both for the search in it and
        // for the failure message.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(PINDRAX_LUPDATE),
                      {QStringLiteral("@") + QStringLiteral(PINDRAX_TRANSLATED_SOURCES_LIST), QStringLiteral("-locations"),
                       QStringLiteral("none"), QStringLiteral("-no-ui-lines"), QStringLiteral("-ts"), copy});
        // This also fails when lupdate could not be started at all.
        QVERIFY2(lupdate.waitForFinished(test::deadline(120000)), "lupdate did not finish");
        const QString said = QString::fromLocal8Bit(lupdate.readAll());
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(said));
        // Matches "Warning" and "warning" alike, so a run that warns fails even with exit code 0.
        QVERIFY2(!said.contains(QLatin1String("arning")), qPrintable(said));

        const test::TsFile ts = test::readTsFile(copy);
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        // Faults are gathered instead of failing at the first, so one run lists them all.
        QStringList faults;
        for (const test::TsMessage &m : ts.messages) {
            if (m.type == QLatin1String("unfinished"))
                faults << QStringLiteral("not translated: ") + describe(m);
            else if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
                faults << QStringLiteral("no longer in the code: ") + describe(m);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void translationsKeepWhatTheCodeNeeds_data() { everyLanguageHasItsFile_data(); }

    void translationsKeepWhatTheCodeNeeds()
    {
        QFETCH(QString, language);
        const test::TsFile ts = test::readTsFile(tsPath(language));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QStringList faults;
        for (const test::TsMessage &m : ts.messages) {
            // Reads the repository's file as it stands, without lupdate. An entry reported here
            // still goes through the checks below.
            if (m.type == QLatin1String("unfinished") || m.type == QLatin1String("vanished")
                || m.type == QLatin1String("obsolete"))
                faults << QStringLiteral("%1: %2").arg(m.type, describe(m));
            if (m.translation.isEmpty()) {
                faults << QStringLiteral("empty: ") + describe(m);
                // An empty translation would fail the later checks too, for the same cause.
                continue;
            }
            // The texts go into one arg() call, which fills all places in a single pass. With
            // chained calls, a "%1" inside an inserted translation would itself be replaced.
            if (markers(m.translation) != markers(m.source))
                faults << QStringLiteral("markers %1 in \"%2\" for %3")
                              .arg(markers(m.translation).join(QLatin1Char(',')), m.translation, describe(m));
            if (!gluedMarkers(m.source, m.translation).isEmpty())
                faults << QStringLiteral("%1 glued to a word in \"%2\" for %3")
                              .arg(gluedMarkers(m.source, m.translation).join(QLatin1Char(',')), m.translation, describe(m));
            // The number can go in by a call of its own, since it holds no marker; the two texts
            // still go in together.
            if (accessKeys(m.translation) != accessKeys(m.source))
                faults << QStringLiteral("%1 access keys in \"%2\" for %3")
                              .arg(accessKeys(m.translation)).arg(m.translation, describe(m));
            if (leadingBlanks(m.translation) != leadingBlanks(m.source)
                || trailingBlanks(m.translation) != trailingBlanks(m.source))
                faults << QStringLiteral("outer blanks of \"%1\" for %2").arg(m.translation, describe(m));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The check itself: each kind of fault in a translation is found.
    void faultsAreFound_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<bool>("sameMarkers");
        QTest::addColumn<bool>("sameKeys");
        // True when gluedMarkers() finds nothing; it does not stand for the outer blanks.
        QTest::addColumn<bool>("keepsBlanks");
        QTest::newRow("moved marker") << "%1,  Throw The Dice" << "Wirf, %1" << true << true << true;
        QTest::newRow("lost marker") << "%1,  Throw The Dice" << "Wirf die Würfel" << false << true << true;
        QTest::newRow("one for two") << "score %1 for %2" << "%1 für %1" << false << true << true;
        QTest::newRow("percent sign is no marker") << "%1% done" << "%1 % fertig" << true << true << true;
        QTest::newRow("lost access key") << "&Game" << "Spiel" << true << false << true;
        QTest::newRow("two access keys") << "&Game" << "&Sp&iel" << true << false << true;
        QTest::newRow("shown ampersand") << "Tom && Jerry" << "Tom && Jerry" << true << true << true;
        QTest::newRow("name glued to its word") << "Player %1" << "Jugador%1" << true << true << false;
        QTest::newRow("name with a blank") << "Player %1" << "Jugador %1" << true << true << true;
        QTest::newRow("name with a no-break blank") << "Player %1" << QStringLiteral("Joueur\u00A0%1") << true << true << true;
        QTest::newRow("name moved first") << "Score of player %1" << "%1s Punkte" << true << true << true;
        // The source's marker stands at the start with no blank before it, so there is no blank to
        // lose.
        QTest::newRow("marker glued in the source too") << "%1% done" << "%1% fertig" << true << true << true;
    }

    // Comparing with an expected value in both directions also proves that sound translations
    // raise no false alarm.
    void faultsAreFound()
    {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QFETCH(bool, sameMarkers);
        QFETCH(bool, sameKeys);
        QFETCH(bool, keepsBlanks);
        QCOMPARE(markers(translation) == markers(source), sameMarkers);
        QCOMPARE(accessKeys(translation) == accessKeys(source), sameKeys);
        QCOMPARE(gluedMarkers(source, translation).isEmpty(), keepsBlanks);
    }
};

// Needs no display: the tests use only files, text and a child process.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
