// The built-in pictures the build draws: the facts the game depends on, checked
// on the generated files and on the copies embedded in the program. The
// artwork itself is free; what is tested is what the dice code, the cursor
// hot spot and the window backgrounds rely on.

#include "tools/ThrowWords.h"
#include "ui/GameIcon.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QSet>
#include <QtTest>

#include <algorithm>

namespace {

// The sixteen colours every display can show: the eight mixes of half-bright
// red, green and blue, the eight of full-bright ones (black is in both), and
// the light grey.
bool isOneOfTheSixteen(QRgb c)
{
    const auto allIn = [c](int a, int b) {
        for (int v : {qRed(c), qGreen(c), qBlue(c)})
            if (v != a && v != b)
                return false;
        return true;
    };
    return allIn(0x00, 0x80) || allIn(0x00, 0xFF) || (c & 0xFFFFFFu) == 0xC0C0C0u;
}

constexpr QRgb windowGrey = 0xFFC0C0C0;
constexpr int cell = 32;

int luminance(QRgb c)
{
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

// What a player expects of the pips of a face, on a 3 × 3 grid of (column,
// row), said as rules rather than copied from the drawing: as many pips as
// the face shows, the middle one exactly on the odd faces, the same pattern
// after a half turn, the four corners from the four up, only corners besides
// the middle on the two and the three, and the six in two columns of three.
// Returns what is wrong, or nothing.
QString pipRuleBroken(int face, const QSet<QPoint> &pips)
{
    const QSet<QPoint> corners = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    if (pips.size() != face)
        return QStringLiteral("%1 pips").arg(pips.size());
    if (pips.contains({1, 1}) != (face % 2 == 1))
        return QStringLiteral("the middle pip");
    for (const QPoint &p : pips)
        if (!pips.contains({2 - p.x(), 2 - p.y()}))
            return QStringLiteral("not the same after a half turn");
    if (pips.contains(corners) != (face >= 4))
        return QStringLiteral("the corners");
    if (face <= 3)
        for (const QPoint &p : pips)
            if (p != QPoint(1, 1) && !corners.contains(p))
                return QStringLiteral("a pip between corners");
    if (face == 6 && !(pips.contains({0, 1}) && pips.contains({2, 1})))
        return QStringLiteral("not two columns of three");
    return {};
}

// Where the pips of one face lie: the connected patches of `pipColour` inside
// the die's top (the rim and outline are left out, since the white die's
// outline has the colour of its pips), each mapped to a third of the face.
// A patch that does not fall clearly into one third is reported as (-1, -1).
QList<QPoint> pipPlaces(const QImage &face, QRgb pipColour)
{
    constexpr int lo = 4, hi = cell - 5;
    QList<QPoint> places;
    QSet<QPoint> seen;
    for (int y = lo; y <= hi; ++y) {
        for (int x = lo; x <= hi; ++x) {
            if (seen.contains({x, y}) || face.pixel(x, y) != pipColour)
                continue;
            QList<QPoint> stack{{x, y}};
            seen.insert({x, y});
            qreal sx = 0, sy = 0;
            int n = 0;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                sx += p.x();
                sy += p.y();
                ++n;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q(p.x() + dx, p.y() + dy);
                        if (q.x() < lo || q.x() > hi || q.y() < lo || q.y() > hi || seen.contains(q)
                            || face.pixel(q) != pipColour)
                            continue;
                        seen.insert(q);
                        stack.append(q);
                    }
            }
            const auto third = [](qreal centre) {
                const qreal c = centre + 0.5; // pixel centre
                if (c < cell * 0.40) return 0;
                if (c > cell * 0.60) return 2;
                if (c > cell * 0.44 && c < cell * 0.56) return 1;
                return -1;
            };
            const int col = third(sx / n), row = third(sy / n);
            places.append(col < 0 || row < 0 ? QPoint(-1, -1) : QPoint(col, row));
        }
    }
    return places;
}

QString describe(const QList<QPoint> &places)
{
    QStringList parts;
    for (const QPoint &p : places)
        parts << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

// Share of the icon's visible pixels that are only partly opaque: the soft
// fringe of its outline. A picture scaled from another size has a wider one.
double softShare(const QImage &icon)
{
    const QImage img = icon.convertToFormat(QImage::Format_ARGB32);
    int soft = 0, visible = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(img.pixel(x, y));
            if (a == 0)
                continue;
            ++visible;
            if (a < 255)
                ++soft;
        }
    return visible ? double(soft) / visible : 1.0;
}

double meanLuminance(const QImage &img, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += luminance(img.pixel(x, y));
    return sum / (area.width() * area.height());
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void imagesHaveTheirSizes_data();
    void imagesHaveTheirSizes();
    void sheetKeepsToTheSixteenColours();
    void sheetFaces_data();
    void sheetFaces();
    void throwPictureShowsRedDiceOnTheWindowGrey_data();
    void throwPictureShowsRedDiceOnTheWindowGrey();
    void throwPictureSaysItsWordsInEveryLanguage_data();
    void throwPictureSaysItsWordsInEveryLanguage();
    void iconIsADieOnAClearGround();
    void handPointsRightFromItsHotSpot();
    void desktopIconsHaveTheirSizes_data();
    void desktopIconsHaveTheirSizes();
    void desktopIconsAreDrawnForTheirSize_data();
    void desktopIconsAreDrawnForTheirSize();
    void desktopIconOf32IsTheWindowIcon();

private:
    QImage load(const char *name) const;

    QDir generated;
    QImage sheet;
};

void TestAssets::initTestCase()
{
    const QByteArray programDir = qgetenv("PINDRAX_PROGRAM_DIR");
    QVERIFY2(!programDir.isEmpty(), "PINDRAX_PROGRAM_DIR must name the build folder");
    generated = QDir(QString::fromLocal8Bit(programDir) + QStringLiteral("/generated"));
    QVERIFY2(generated.exists(), qPrintable(generated.path() + QStringLiteral(" is missing")));
    sheet = load("dice.png");
    QVERIFY(!sheet.isNull());
}

QImage TestAssets::load(const char *name) const
{
    QImage img(generated.filePath(QString::fromLatin1(name)));
    if (img.isNull())
        qWarning("cannot read %s", qPrintable(generated.filePath(QString::fromLatin1(name))));
    return img;
}

void TestAssets::imagesHaveTheirSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("sprite sheet") << "dice.png" << QSize(96, 192);
    QTest::newRow("throw picture") << "throw.png" << QSize(95, 74);
    QTest::newRow("icon") << "icon.png" << QSize(32, 32);
    QTest::newRow("hand pointer") << "hand.png" << QSize(32, 32);
}

// The game reads its pictures from its resources, so the embedded copy must be
// the file just drawn, not a stale one.
void TestAssets::imagesHaveTheirSizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage file(generated.filePath(name));
    QVERIFY2(!file.isNull(), qPrintable(name));
    QCOMPARE(file.size(), size);

    const QImage embedded(QStringLiteral(":/images/") + name);
    QVERIFY2(!embedded.isNull(), qPrintable(name + QStringLiteral(" is not embedded")));
    QCOMPARE(embedded.convertToFormat(QImage::Format_ARGB32),
             file.convertToFormat(QImage::Format_ARGB32));
}

void TestAssets::sheetKeepsToTheSixteenColours()
{
    QCOMPARE(sheet.format(), QImage::Format_Indexed8);
    QVERIFY(sheet.colorCount() <= 16);
    for (const QRgb c : sheet.colorTable())
        QVERIFY2(isOneOfTheSixteen(c),
                 qPrintable(QStringLiteral("colour %1 is not one of the sixteen").arg(c, 8, 16)));
    QVERIFY(!sheet.hasAlphaChannel());
}

void TestAssets::sheetFaces_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("face");
    const char *const colours[] = {"white", "green", "red"};
    for (int column = 0; column < 3; ++column)
        for (int face = 1; face <= 6; ++face)
            QTest::addRow("%s %d", colours[column], face) << column << face;
}

// One cell of the sheet as the die boxes show it: grey corners that melt into
// the box, the pips of the face in their usual places, a body of the die's
// colour and edges lit from the top left.
void TestAssets::sheetFaces()
{
    QFETCH(int, column);
    QFETCH(int, face);
    const QImage die = sheet.copy(column * cell, (face - 1) * cell, cell, cell);

    for (const QPoint corner : {QPoint(0, 0), QPoint(cell - 1, 0), QPoint(0, cell - 1), QPoint(cell - 1, cell - 1)})
        QCOMPARE(die.pixel(corner), windowGrey);

    const QRgb pipColour = column == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    QList<QPoint> places = pipPlaces(die, pipColour);
    QCOMPARE(places.size(), face);
    QVERIFY2(!places.contains(QPoint(-1, -1)), qPrintable(QStringLiteral("pips at ") + describe(places)));
    const QSet<QPoint> found(places.cbegin(), places.cend());
    const QString broken = pipRuleBroken(face, found);
    QVERIFY2(broken.isEmpty(), qPrintable(broken + QStringLiteral(": pips at ") + describe(places)));

    QMap<QRgb, int> counts;
    for (int y = 4; y < cell - 4; ++y)
        for (int x = 4; x < cell - 4; ++x)
            if (die.pixel(x, y) != pipColour)
                ++counts[die.pixel(x, y)];
    QRgb body = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(body))
            body = it.key();
    const int r = qRed(body), g = qGreen(body), b = qBlue(body);
    switch (column) {
    case 0: QVERIFY2(qMin(r, qMin(g, b)) >= 0xE0, "the white die is not white"); break;
    case 1: QVERIFY2(g >= 0x80 && g > 2 * r && g > 2 * b, "the green die is not green"); break;
    default: QVERIFY2(r >= 0x80 && r > 2 * g && r > 2 * b, "the red die is not red"); break;
    }

    for (const QPoint edge : {QPoint(cell / 2, 0), QPoint(0, cell / 2), QPoint(cell - 1, cell / 2), QPoint(cell / 2, cell - 1)})
        QVERIFY2(luminance(die.pixel(edge)) < luminance(body), "the die has no dark outline");

    const double top = meanLuminance(die, QRect(10, 1, 12, 3));
    const double bottom = meanLuminance(die, QRect(10, cell - 4, 12, 3));
    const double left = meanLuminance(die, QRect(1, 10, 3, 12));
    const double right = meanLuminance(die, QRect(cell - 4, 10, 3, 12));
    QVERIFY2(top > bottom, qPrintable(QStringLiteral("top edge %1, bottom edge %2").arg(top).arg(bottom)));
    QVERIFY2(left > right, qPrintable(QStringLiteral("left edge %1, right edge %2").arg(left).arg(right)));
}

// The throw picture of every language the game speaks ("throw.png" is
// English's), as the build lists them.
QStringList throwPictureNames()
{
    QStringList names = {QStringLiteral("throw.png")};
    for (const QString &language : QString::fromLatin1(PINDRAX_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << QStringLiteral("throw_%1.png").arg(language);
    return names;
}

void TestAssets::throwPictureShowsRedDiceOnTheWindowGrey_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : throwPictureNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestAssets::throwPictureShowsRedDiceOnTheWindowGrey()
{
    QFETCH(QString, name);
    const QImage img = load(qPrintable(name)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), QSize(95, 74));
    // The button face is window grey; the picture must not show as a patch on it.
    for (const QPoint corner : {QPoint(0, 0), QPoint(94, 0), QPoint(0, 73), QPoint(94, 73)})
        QCOMPARE(img.pixel(corner), windowGrey);

    int red = 0, white = 0, ink = 0, seeThrough = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) != 255)
                ++seeThrough;
            if (qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80)
                ++red;
            else if (qMin(qRed(c), qMin(qGreen(c), qBlue(c))) > 230)
                ++white;
            else if (qMax(qRed(c), qMax(qGreen(c), qBlue(c))) < 60)
                ++ink;
        }
    QCOMPARE(seeThrough, 0);
    QVERIFY2(red >= 500, qPrintable(QStringLiteral("only %1 red pixels").arg(red)));
    QVERIFY2(white >= 40, qPrintable(QStringLiteral("only %1 pip pixels").arg(white)));
    // Two bold words leave a good deal of dark ink.
    QVERIFY2(ink >= 250, qPrintable(QStringLiteral("only %1 dark pixels").arg(ink)));
}

void TestAssets::throwPictureSaysItsWordsInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("suffix");
    for (const QString &language : QString::fromLatin1(PINDRAX_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (const char *suffix : {"", "@1.5x", "@2x"})
            QTest::addRow("%s%s", qPrintable(language), suffix) << language << QString::fromLatin1(suffix);
}

// Every language the build names has its words to draw, and a picture of
// its own at every size, embedded in the program: the same dice as the
// English one on the same grey, its own words above and below them.
void TestAssets::throwPictureSaysItsWordsInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, suffix);
    QVERIFY2(std::any_of(pindrax::throwWords.begin(), pindrax::throwWords.end(),
                         [&](const pindrax::ThrowWords &w) { return language == QLatin1String(w.language); }),
             "no words for the throw picture in this language");
    const QString name = QStringLiteral("throw_%1%2.png").arg(language, suffix);
    const QImage own = load(qPrintable(name)).convertToFormat(QImage::Format_ARGB32);
    const QImage english = load(qPrintable(QStringLiteral("throw%1.png").arg(suffix))).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!own.isNull() && !english.isNull());
    QCOMPARE(own.size(), english.size());
    QCOMPARE(QImage(QStringLiteral(":/images/") + name).convertToFormat(QImage::Format_ARGB32), own);

    // The words keep to the bands above and below the dice (at the picture's
    // own scale: 74 rows at one pixel to the point).
    const qreal k = own.height() / 74.0;
    const QRect dice(0, qRound(20 * k), own.width(), qRound(34 * k));
    const QRect top(0, 0, own.width(), qRound(18 * k));
    const QRect bottom(0, qRound(56 * k), own.width(), own.height() - qRound(56 * k));
    QCOMPARE(own.copy(dice), english.copy(dice));
    QVERIFY2(own.copy(top) != english.copy(top), "the upper word is the English one");
    QVERIFY2(own.copy(bottom) != english.copy(bottom), "the lower word is the English one");
}

void TestAssets::iconIsADieOnAClearGround()
{
    const QImage img = load("icon.png").convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!img.isNull());
    QVERIFY(img.hasAlphaChannel());
    int clear = 0, light = 0, dark = 0, coloured = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) == 0) {
                ++clear;
                continue;
            }
            if (qAlpha(c) < 255)
                continue;
            const int lum = luminance(c);
            if (lum > 200)
                ++light;
            if (lum < 60)
                ++dark;
            if (qMax(qRed(c), qMax(qGreen(c), qBlue(c))) - qMin(qRed(c), qMin(qGreen(c), qBlue(c))) > 120)
                ++coloured;
        }
    QVERIFY2(clear >= 64, "the icon has no clear ground around the dice");
    QVERIFY2(32 * 32 - clear >= 400, "the dice fill too little of the icon");
    // Pips only read when they stand out from the die.
    QVERIFY2(light >= 20 && dark >= 20, qPrintable(QStringLiteral("%1 light, %2 dark").arg(light).arg(dark)));
    QVERIFY2(coloured >= 100, "the icon has no coloured die");
}

void TestAssets::handPointsRightFromItsHotSpot()
{
    const QImage img = load("hand.png").convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!img.isNull());
    QVERIFY(img.hasAlphaChannel());
    const auto opaque = [&img](int x, int y) {
        return x >= 0 && y >= 0 && x < 32 && y < 32 && qAlpha(img.pixel(x, y)) == 255;
    };

    QSet<QRgb> colours;
    int black = 0, white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = img.pixel(x, y);
            QVERIFY2(qAlpha(c) == 0 || qAlpha(c) == 255, "a pointer pixel is either shown or clear");
            colours.insert(qAlpha(c) == 0 ? 0u : c);
            black += c == qRgb(0, 0, 0);
            white += c == qRgb(255, 255, 255);
            // The boxes under the pointer are white: the hand needs a dark rim
            // wherever it meets the clear ground.
            if (qAlpha(c) == 255
                && (!opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1)))
                QVERIFY2(luminance(c) < 64, qPrintable(QStringLiteral("light rim pixel at %1,%2").arg(x).arg(y)));
        }
    QVERIFY(colours.size() <= 16);
    QVERIFY2(black >= 40 && white >= 40, "the hand is drawn as a black outline filled with white");

    // The hot spot (30, 9) lies on the tip of the finger...
    bool onTip = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            onTip = onTip || opaque(30 + dx, 9 + dy);
    QVERIFY2(onTip, "nothing of the hand at the hot spot");
    const auto reach = [&opaque](int y) {
        int r = -1;
        for (int x = 0; x < 32; ++x)
            if (opaque(x, y))
                r = x;
        return r;
    };
    const int tip = qMax(reach(8), qMax(reach(9), reach(10)));
    QVERIFY2(qAbs(tip - 30) <= 1, qPrintable(QStringLiteral("the finger ends at x = %1").arg(tip)));
    // ...and only the pointing finger gets there: the rest of the hand stays
    // well to the left, so the hand points to the right.
    for (int y = 0; y < 32; ++y)
        if (qAbs(y - 9) > 4)
            QVERIFY2(reach(y) < 26, qPrintable(QStringLiteral("row %1 reaches x = %2").arg(y).arg(reach(y))));
    int leftHalf = 0, rightHalf = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (opaque(x, y))
                ++(x < 16 ? leftHalf : rightHalf);
    QVERIFY2(leftHalf > rightHalf, "the bulk of the hand should be behind the finger");
}

namespace {

void addIconSizes(bool with32)
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        if (size != 32 || with32)
            QTest::addRow("%dx%d", size, size) << size;
}

} // namespace

void TestAssets::desktopIconsHaveTheirSizes_data()
{
    addIconSizes(true);
}

// Every size of the icon theme is there, as drawn, in the file the install
// copies and in the window icon, made of the embedded plain pixels.
void TestAssets::desktopIconsHaveTheirSizes()
{
    QFETCH(int, size);
    const QString name = QStringLiteral("icon-%1.png").arg(size);
    const QImage file(generated.filePath(name));
    QVERIFY2(!file.isNull(), qPrintable(name));
    QCOMPARE(file.size(), QSize(size, size));
    QVERIFY(file.hasAlphaChannel());
    const QIcon window = pindrax::gameIcon();
    QVERIFY2(window.availableSizes().contains(QSize(size, size)),
             qPrintable(QStringLiteral("the window icon has no %1x%1").arg(size)));
    const QImage embedded = window.pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(embedded.size(), QSize(size, size));
    QCOMPARE(embedded.convertToFormat(QImage::Format_ARGB32), file.convertToFormat(QImage::Format_ARGB32));

    // The red die is there and its pips stand out from it.
    const QImage img = file.convertToFormat(QImage::Format_ARGB32);
    int red = 0, white = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) != 255)
                continue;
            if (qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80)
                ++red;
            else if (qMin(qRed(c), qMin(qGreen(c), qBlue(c))) > 230)
                ++white;
        }
    QVERIFY2(red >= size * size / 8, qPrintable(QStringLiteral("only %1 red pixels").arg(red)));
    QVERIFY2(white >= 5 * 4, qPrintable(QStringLiteral("only %1 white pixels").arg(white)));
}

// Each size is drawn for itself: its outline is crisper than the same icon
// made by scaling the nearest drawn size that a lazy generator would start
// from (the 256 shrunk for the small sizes, the 32 grown for the large ones).
// The 32 is the window icon's own drawing, the one the others are compared with.
void TestAssets::desktopIconsAreDrawnForTheirSize_data()
{
    addIconSizes(false);
}

void TestAssets::desktopIconsAreDrawnForTheirSize()
{
    QFETCH(int, size);
    const QImage drawn(generated.filePath(QStringLiteral("icon-%1.png").arg(size)));
    const QImage source(generated.filePath(QStringLiteral("icon-%1.png").arg(size < 32 ? 256 : 32)));
    QVERIFY(!drawn.isNull() && !source.isNull());
    const QImage scaled = source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double own = softShare(drawn), fromOther = softShare(scaled);
    QVERIFY2(own < 0.8 * fromOther,
             qPrintable(QStringLiteral("soft fringe %1 of the drawn icon, %2 when scaled").arg(own).arg(fromOther)));
}

// The about box and the title bar show the 32 of the set.
void TestAssets::desktopIconOf32IsTheWindowIcon()
{
    QCOMPARE(load("icon-32.png").convertToFormat(QImage::Format_ARGB32),
             load("icon.png").convertToFormat(QImage::Format_ARGB32));
}

// A GUI application: the window icon is made of pixmaps.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
