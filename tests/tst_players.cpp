// How the multiplayer dialog tidies a typed name and what caption it accepts,
// and what a name read back from the store becomes.

#include "game/Players.h"

#include <QTest>

using namespace pindrax;

// Checks three functions that map a player's name to another string: the tidying of typed text,
// the caption taken from a box, and the name made from a stored value. Each slot ending in _data
// fills a table, and Qt Test runs the slot of the same base name once per row, so column names and
// types must match the QFETCH lines there. The typed and stored checks also feed the expected
// result back in, so their rows must hold results that the function leaves unchanged.
class TestPlayers : public QObject {
    Q_OBJECT

private slots:
    void nameRule_data();
    void nameRule();
    void acceptedName_data();
    void acceptedName();
    void storedName_data();
    void storedName();
};

void TestPlayers::nameRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("mixed case, two words") << "mARY ann" << "Mary Ann";
    QTest::newRow("all upper") << "JOHN" << "John";
    QTest::newRow("already tidy") << "Mary Ann" << "Mary Ann";
    QTest::newRow("single lower") << "x" << "X";
    QTest::newRow("single upper") << "X" << "X";
    QTest::newRow("single blank") << " " << " ";
    QTest::newRow("blanks only") << "   " << "   ";
    // A blank at index 0 does not count as a word break, so the b at index 1 stays small. In the
    // "second blank raises" row the blank at index 1 does count, and index 2 is raised.
    QTest::newRow("leading blank does not raise") << " bob" << " bob";
    QTest::newRow("leading blank, upper name") << " BOB" << " bob";
    QTest::newRow("second blank raises") << "  bob" << "  Bob";
    QTest::newRow("two blanks between") << "a  b" << "A  B";
    QTest::newRow("trailing blanks kept") << "ann  " << "Ann  ";
    QTest::newRow("hyphen does not raise") << "ANNE-MARIE" << "Anne-marie";
    QTest::newRow("apostrophe does not raise") << "o'BRIEN" << "O'brien";
    QTest::newRow("digits") << "2nd pLAYER" << "2nd Player";
    QTest::newRow("ten characters") << "ABCDEFGHIJ" << "Abcdefghij";
    QTest::newRow("ten characters, five words") << "a b c d e " << "A B C D E ";
    QTest::newRow("accented") << "éMILE zOLA" << "Émile Zola";
    QTest::newRow("accented after blank") << "åSA ÖBERG" << "Åsa Öberg";
    QTest::newRow("greek") << "ΣΟΦΙΑ" << "Σοφια";
    QTest::newRow("cyrillic") << "иВАН пЕТРОВ" << "Иван Петров";
    // One character in, one character out: a name never outgrows its box.
    QTest::newRow("sharp s keeps its length") << "ßTRASSE" << "ßtrasse";
    // Each of these letters takes two UTF-16 units, so case has to be changed by whole code point;
    // unit by unit, nothing would change.
    QTest::newRow("outside the basic plane") << "\U00010428\U00010400" << "\U00010400\U00010428";
}

void TestPlayers::nameRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QCOMPARE(applyNameRule(typed), result);
    // Leaving the box again changes nothing more.
    QCOMPARE(applyNameRule(result), result);
}

// The index counts from 0 and the caption from 1, so an empty box at index 5 gives "Player 6".
void TestPlayers::acceptedName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");

    QTest::newRow("empty, first") << "" << 0 << "Player 1";
    QTest::newRow("empty, last") << "" << 5 << "Player 6";
    QTest::newRow("one blank") << " " << 2 << "Player 3";
    QTest::newRow("blanks only") << "          " << 3 << "Player 4";
    QTest::newRow("name") << "Mary" << 1 << "Mary";
    QTest::newRow("blanks kept around a name") << "  Bob " << 4 << "  Bob ";
    QTest::newRow("design text of another box") << "Player 5" << 0 << "Player 5";
    QTest::newRow("single character") << "Z" << 0 << "Z";
    // Only the blank counts as a blank.
    QTest::newRow("tab is not a blank") << "\t" << 1 << "\t";
}

void TestPlayers::acceptedName()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, caption);
    QCOMPARE(acceptedPlayerName(text, index), caption);
}

// Lets a Seat travel through the table's QVariant cells. The macro specialises a Qt template, so
// it stands outside any namespace and names the type in full.
Q_DECLARE_METATYPE(pindrax::Seat)

void TestPlayers::storedName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Seat>("seat");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");

    QTest::newRow("as the box took it") << "Mary Ann" << Seat::Person << 0 << "Mary Ann";
    QTest::newRow("empty: the seat's own") << "" << Seat::Person << 1 << "Player 2";
    QTest::newRow("empty, a computer's seat") << "" << Seat::Expert << 2 << "Expert 3";
    // "Beginner 6" is exactly ten characters, so the length limit leaves it whole when it is read
    // back.
    QTest::newRow("empty, every level") << "" << Seat::Beginner << 5 << "Beginner 6";
    QTest::newRow("blanks only") << "    " << Seat::Casual << 3 << "Casual 4";
    // The name rule runs on stored names too: the B follows a blank at index 0 and is lowered.
    QTest::newRow("blanks kept around a name") << " Bob  " << Seat::Person << 0 << " bob  ";
    QTest::newRow("hand-edited case") << "mARY" << Seat::Good << 0 << "Mary";
    QTest::newRow("ten characters") << "Abcdefghij" << Seat::Person << 0 << "Abcdefghij";
    QTest::newRow("longer than the box") << "Abcdefghijklmnop" << Seat::Person << 0 << "Abcdefghij";
    QTest::newRow("huge") << QString(70000, QLatin1Char('w')) << Seat::Person << 0 << "Wwwwwwwwww";
    // Never half of a character outside the basic plane.
    QTest::newRow("cut inside a pair") << QStringLiteral("Abcdefghi\U0001F3B2x") << Seat::Person << 0 << "Abcdefghi";
    // Length is counted in UTF-16 units: four plus a pair makes six. In the row before, nine plus
    // a pair makes eleven, so the whole pair goes and nine remain.
    QTest::newRow("a pair that fits") << QStringLiteral("Ace \U0001F3B2") << Seat::Person << 0 << QStringLiteral("Ace \U0001F3B2");
    // The unpaired half becomes a blank, which then sits at index 0 and leaves the a small.
    QTest::newRow("lone half") << QString(QChar(0xD83C)) + QStringLiteral("Ace") << Seat::Person << 0 << " ace";
    QTest::newRow("line break") << "Ann\nBob" << Seat::Person << 0 << "Ann Bob";
    // Control characters turn into blanks before the name rule runs; otherwise b and c would stay
    // small.
    QTest::newRow("carriage return and tab") << "a\rb\tc" << Seat::Person << 0 << "A B C";
    QTest::newRow("line separator") << QStringLiteral("Ann\u2028Bob") << Seat::Person << 0 << "Ann Bob";
    // The three characters become three blanks, which count as empty, so the seat's own name steps
    // in.
    QTest::newRow("nothing but control characters") << "\x01\x02\n" << Seat::Good << 1 << "Good 2";
    // Markup stays as typed: the windows show names as plain text.
    QTest::newRow("markup") << "<b>Bob</b>" << Seat::Person << 0 << "<b>bob</b>";
    QTest::newRow("an ampersand") << "Tom & Jo" << Seat::Person << 0 << "Tom & Jo";
}

void TestPlayers::storedName()
{
    QFETCH(QString, stored);
    QFETCH(Seat, seat);
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(storedPlayerName(stored, seat, index), name);
    // What comes back once more is the same.
    QCOMPARE(storedPlayerName(name, seat, index), name);
}

// No application object is created, so functions tested here must work without one.
QTEST_APPLESS_MAIN(TestPlayers)
#include "tst_players.moc"
