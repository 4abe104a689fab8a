// Draws the game's four built-in pictures into the folder named on the command
// line: the dice sprite sheet, the throw-button picture (one for each language
// the game speaks), the window icon and the pointing-hand pointer of the score
// boxes. Everything is drawn here in
// code, so the build needs no binary artwork and every run gives the same bytes.

#include "tools/ThrowWords.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>

#include <array>
#include <cstdio>
#include <limits>

namespace {

// The sprite sheet keeps to the sixteen colours every display can show, in
// the usual order.
const QList<QRgb> standardPalette = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
};

const QColor windowGrey(0xC0, 0xC0, 0xC0);

// How one die is coloured. The rim is split along the diagonal: the part
// facing the light (top and left) takes `light`; the part turned away takes
// `shade`, darkening to `deepShade` at its outer edge. With the dark outline
// this makes the die stand up from its box.
struct DieLook {
    QColor outline;
    QColor light;
    QColor shade;
    QColor deepShade;
    QColor body;
    QColor pip;
};

// Sixteen colours leave few steps to shade with: the green die has nothing
// darker than its body but black, and the red die nothing lighter than its
// body but white, which reads as a gleam on its lit edge.
const DieLook whiteDie{QColor(0, 0, 0), QColor(255, 255, 255), QColor(0xC0, 0xC0, 0xC0),
                       QColor(0x80, 0x80, 0x80), QColor(255, 255, 255), QColor(0, 0, 0)};
const DieLook greenDie{QColor(0, 0, 0), QColor(0x00, 0xFF, 0x00), QColor(0x00, 0x80, 0x00),
                       QColor(0, 0, 0), QColor(0x00, 0x80, 0x00), QColor(255, 255, 255)};
const DieLook redDie{QColor(0, 0, 0), QColor(0xFF, 0xFF, 0xFF), QColor(0x80, 0x00, 0x00),
                     QColor(0x80, 0x00, 0x00), QColor(0xFF, 0x00, 0x00), QColor(255, 255, 255)};

// Pip centres on a 3 × 3 grid (column, row), 0 = left/top, 2 = right/bottom.
struct Spot {
    int col;
    int row;
};
QList<Spot> pipSpots(int face)
{
    switch (face) {
    case 1: return {{1, 1}};
    case 2: return {{2, 0}, {0, 2}};
    case 3: return {{2, 0}, {1, 1}, {0, 2}};
    case 4: return {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    case 5: return {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}};
    default: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}};
    }
}

// Paints a die face in a square of 32 units whose top left corner is the
// painter's origin; the caller scales and turns the painter as it needs.
// The proportions are chosen for the 32-pixel sprite: one unit of outline,
// two of rim, pips six units across on an eight-unit grid, so that every pip
// edge falls on a whole pixel of the sheet. Dice drawn smaller than that
// get `extraOutline` units of outline outside the square, so that the
// outline does not fade into a grey hairline.
void paintDie(QPainter &p, int face, const DieLook &look, qreal extraOutline = 0)
{
    p.setPen(Qt::NoPen);

    QPainterPath outer;
    outer.addRoundedRect(QRectF(0, 0, 32, 32), 7, 7);
    p.fillPath(outer, look.outline);
    if (extraOutline > 0)
        p.strokePath(outer, QPen(look.outline, 2 * extraOutline));

    QPainterPath rim;
    rim.addRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.fillPath(rim, look.light);

    // The shaded half of the rim: everything below the diagonal from the top
    // right to the bottom left corner.
    QPainterPath lowerRight;
    lowerRight.addPolygon(QPolygonF({QPointF(32, 0), QPointF(32, 32), QPointF(0, 32)}));
    lowerRight.closeSubpath();
    p.fillPath(rim.intersected(lowerRight), look.deepShade);
    QPainterPath innerRim;
    innerRim.addRoundedRect(QRectF(1, 1, 29, 29), 5.5, 5.5);
    p.fillPath(innerRim.intersected(lowerRight), look.shade);

    QPainterPath top;
    top.addRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
    p.fillPath(top, look.body);

    QPainterPath pips;
    for (const Spot &s : pipSpots(face))
        pips.addEllipse(QPointF(8.0 + 8.0 * s.col, 8.0 + 8.0 * s.row), 3.0, 3.0);
    p.fillPath(pips, look.pip);
}

int nearestPaletteIndex(int r, int g, int b)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < standardPalette.size(); ++i) {
        const QRgb c = standardPalette[i];
        const int dr = qRed(c) - r, dg = qGreen(c) - g, db = qBlue(c) - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The sheet: three colours across, six faces down, each face drawn eight
// times larger with smooth edges, averaged down to 32 × 32 and then snapped
// to the nearest of the sixteen colours, without dithering, so that the
// stretched copies in the die boxes stay crisp. For finer screens the same
// sheet is drawn with larger cells (48 for 1.5 pixels to the point, 64 for 2).
QImage diceSheet(int cell = 32)
{
    constexpr int scale = 8;
    const std::array<const DieLook *, 3> looks{&whiteDie, &greenDie, &redDie};

    QImage sheet(3 * cell, 6 * cell, QImage::Format_Indexed8);
    sheet.setColorTable(standardPalette);

    QImage big(cell * scale, cell * scale, QImage::Format_RGB32);
    for (int column = 0; column < 3; ++column) {
        for (int face = 1; face <= 6; ++face) {
            big.fill(windowGrey);
            {
                QPainter p(&big);
                p.setRenderHint(QPainter::Antialiasing);
                p.scale(scale * cell / 32.0, scale * cell / 32.0);
                paintDie(p, face, *looks[column]);
            }
            for (int y = 0; y < cell; ++y) {
                uchar *line = sheet.scanLine((face - 1) * cell + y) + column * cell;
                for (int x = 0; x < cell; ++x) {
                    int r = 0, g = 0, b = 0;
                    for (int sy = 0; sy < scale; ++sy) {
                        const auto *src = reinterpret_cast<const QRgb *>(big.constScanLine(y * scale + sy));
                        for (int sx = 0; sx < scale; ++sx) {
                            const QRgb c = src[x * scale + sx];
                            r += qRed(c);
                            g += qGreen(c);
                            b += qBlue(c);
                        }
                    }
                    constexpr int n = scale * scale;
                    line[x] = static_cast<uchar>(nearestPaletteIndex(r / n, g / n, b / n));
                }
            }
        }
    }
    return sheet;
}

// ---- lettering ---------------------------------------------------------------
// The throw picture's words are drawn as strokes rather than with a font, so
// that they look the same on every machine, fonts installed or not.

// Centre line of one capital inside `box`; the stroke is laid over it. A
// capital with a mark (Ü, É) is drawn as its plain letter, the mark apart.
QPainterPath glyph(QChar letter, const QRectF &box)
{
    const qreal l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const qreal w = box.width(), h = box.height(), mid = t + h / 2;
    QPainterPath path;
    switch (letter.unicode()) {
    case 'D': {
        const qreal rx = w * 0.55;
        path.moveTo(l, t);
        path.lineTo(r - rx, t);
        path.arcTo(QRectF(r - 2 * rx, t, 2 * rx, h), 90, -180);
        path.lineTo(l, b);
        path.closeSubpath();
        break;
    }
    case 'I':
        path.moveTo(l + w / 2, t);
        path.lineTo(l + w / 2, b);
        break;
    case 'C':
        path.arcMoveTo(box, 48);
        path.arcTo(box, 48, 264);
        break;
    case 'E':
        path.moveTo(r, t);
        path.lineTo(l, t);
        path.lineTo(l, b);
        path.lineTo(r, b);
        path.moveTo(l, mid);
        path.lineTo(r - w * 0.15, mid);
        break;
    case 'R': {
        const qreal bowlBottom = t + h * 0.52;
        const qreal rx = w * 0.45;
        path.moveTo(l, b);
        path.lineTo(l, t);
        path.lineTo(r - rx, t);
        path.arcTo(QRectF(r - 2 * rx, t, 2 * rx, bowlBottom - t), 90, -180);
        path.lineTo(l, bowlBottom);
        path.moveTo(l + w * 0.45, bowlBottom);
        path.lineTo(r, b);
        break;
    }
    case 'O':
        path.addEllipse(box);
        break;
    case 'L':
        path.moveTo(l, t);
        path.lineTo(l, b);
        path.lineTo(r, b);
        break;
    case 'A':
        path.moveTo(l, b);
        path.lineTo(l + w / 2, t);
        path.lineTo(r, b);
        path.moveTo(l + w * 0.22, t + h * 0.64);
        path.lineTo(r - w * 0.22, t + h * 0.64);
        break;
    case 'F':
        path.moveTo(r, t);
        path.lineTo(l, t);
        path.lineTo(l, b);
        path.moveTo(l, mid);
        path.lineTo(r - w * 0.15, mid);
        break;
    case 'N':
        path.moveTo(l, b);
        path.lineTo(l, t);
        path.lineTo(r, b);
        path.lineTo(r, t);
        break;
    case 'S': {
        // Two bowls meeting in the middle: the upper open at the bottom
        // right, the lower at the top left.
        const QRectF upper(l, t, w, h / 2), lower(l, mid, w, h / 2);
        path.arcMoveTo(upper, 25);
        path.arcTo(upper, 25, 245);
        path.arcTo(lower, 90, -245);
        break;
    }
    case 'T':
        path.moveTo(l, t);
        path.lineTo(r, t);
        path.moveTo(l + w / 2, t);
        path.lineTo(l + w / 2, b);
        break;
    case 'U':
        path.moveTo(l, t);
        path.lineTo(l, b - w / 2);
        path.arcTo(QRectF(l, b - w, w, w), 180, 180);
        path.lineTo(r, t);
        break;
    case 'W':
        path.moveTo(l, t);
        path.lineTo(l + w * 0.25, b);
        path.lineTo(l + w * 0.5, t + h * 0.35);
        path.lineTo(l + w * 0.75, b);
        path.lineTo(r, t);
        break;
    default:
        break;
    }
    return path;
}

qreal glyphWidth(QChar letter, qreal height)
{
    switch (letter.unicode()) {
    case 'I': return 0;
    case 'O': return height * 0.78;
    case 'E':
    case 'F':
    case 'L': return height * 0.52;
    case 'S': return height * 0.56;
    case 'A': return height * 0.7;
    case 'W': return height * 1.0;
    case ' ': return height * 0.2;
    default: return height * 0.62;
    }
}

// The marks some languages set over a capital.
enum class Mark { None, Diaeresis, Acute };

struct Letter {
    QChar base;
    Mark mark;
};

Letter letterOf(QChar c)
{
    switch (c.unicode()) {
    case 0x00DC: return {QLatin1Char('U'), Mark::Diaeresis};  // Ü
    case 0x00C9: return {QLatin1Char('E'), Mark::Acute};      // É
    default: return {c, Mark::None};
    }
}

bool hasMarks(const QString &word)
{
    for (const QChar c : word)
        if (letterOf(c).mark != Mark::None)
            return true;
    return false;
}

// Draws `word` in bold strokes, centred on `centreX`, with its capitals
// `height` pixels tall from `top` (outer edge of the stroke to outer edge).
// A mark sits above its capital, `stroke` clear of it.
void paintWord(QPainter &p, const QString &word, qreal centreX, qreal top, qreal height, qreal stroke,
               qreal gap, const QColor &colour)
{
    const qreal inner = height - stroke; // centre-line height
    qreal total = 0;
    int count = 0;
    for (const QChar c : word) {
        total += glyphWidth(letterOf(c).base, inner) + stroke;
        ++count;
    }
    total += gap * (count - 1);

    QPainterPath ink;
    QPainterPath pointed;  // capitals whose strokes meet at sharp angles
    QPainterPath dots;
    QPainterPath accents;
    qreal x = centreX - total / 2 + stroke / 2;
    for (const QChar c : word) {
        const Letter letter = letterOf(c);
        const qreal w = glyphWidth(letter.base, inner);
        const bool sharp = letter.base == QLatin1Char('A') || letter.base == QLatin1Char('N')
                           || letter.base == QLatin1Char('W');
        (sharp ? pointed : ink).addPath(glyph(letter.base, QRectF(x, top + stroke / 2, w, inner)));
        const qreal above = top - stroke * 0.5;  // the bottom of a mark
        if (letter.mark == Mark::Diaeresis) {
            const qreal radius = stroke * 0.5;
            dots.addEllipse(QPointF(x + w * 0.18, above - radius), radius, radius);
            dots.addEllipse(QPointF(x + w * 0.82, above - radius), radius, radius);
        } else if (letter.mark == Mark::Acute) {
            // Flat, as accents on capitals are.
            accents.moveTo(x + w * 0.2, above - stroke * 0.3);
            accents.lineTo(x + w * 0.8, above - stroke * 0.9);
        }
        x += w + stroke + gap;
    }
    QPen pen(colour, stroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.strokePath(ink, pen);
    // A mitred point would stick out far beyond the letter.
    p.strokePath(pointed, QPen(colour, stroke, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    p.fillPath(dots, colour);
    p.strokePath(accents, QPen(colour, stroke * 0.8, Qt::SolidLine, Qt::RoundCap));
}

// ---- the throw button's picture --------------------------------------------------

// A die of `size` pixels centred on `centre`, turned by `angle` degrees; its
// outline is kept about a pixel wide whatever the size.
void paintThrownDie(QPainter &p, QPointF centre, qreal size, qreal angle, int face, const DieLook &look)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const qreal unit = size / 32;
    p.scale(unit, unit);
    p.translate(-16, -16);
    paintDie(p, face, look, qMax<qreal>(0, 1.1 / unit - 1));
    p.restore();
}

// A soft shadow under a thrown die, as if it had just landed on the table.
void paintDieShadow(QPainter &p, QPointF centre, qreal size, qreal angle, qreal offset)
{
    p.save();
    p.translate(centre + QPointF(offset, offset));
    p.rotate(angle);
    p.scale(size / 32, size / 32);
    p.translate(-16, -16);
    QPainterPath shadow;
    shadow.addRoundedRect(QRectF(0, 0, 32, 32), 7, 7);
    p.fillPath(shadow, QColor(0, 0, 0, 70));
    p.restore();
}

using pindrax::ThrowWords;
using pindrax::throwWords;

QImage throwPicture(const ThrowWords &words, qreal ratio = 1)
{
    QImage img(qRound(95 * ratio), qRound(74 * ratio), QImage::Format_RGB32);
    img.fill(windowGrey);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ratio, ratio);

    const QColor ink(0, 0, 0);
    const QString top = QString::fromUtf8(words.top), bottom = QString::fromUtf8(words.bottom);
    if (!hasMarks(top + bottom)) {
        paintWord(p, top, 47.5, 2, 15, 3.4, 2.6, ink);
        paintWord(p, bottom, 47.5, 57, 15, 3.4, 2.6, ink);
    } else {
        // Each line keeps to the band of fifteen pixels the plain capitals
        // fill, so that the dice keep their place: smaller capitals at the
        // foot of the band leave its top to the marks.
        constexpr qreal height = 12, stroke = 3.4 * height / 15, gap = 2.6 * height / 15;
        paintWord(p, top, 47.5, 2 + 15 - height, height, stroke, gap, ink);
        paintWord(p, bottom, 47.5, 57 + 15 - height, height, stroke, gap, ink);
    }

    // The right die has landed a moment later, with a corner over the other one.
    const QPointF left(33.5, 36.5), right(59.5, 38.5);
    paintDieShadow(p, left, 27, -18, 2);
    paintThrownDie(p, left, 27, -18, 5, redDie);
    paintDieShadow(p, right, 27, 14, 2);
    paintThrownDie(p, right, 27, 14, 3, redDie);
    return img;
}

bool save(const QImage &img, const QDir &folder, const char *name, int quality = -1);

QByteArray throwName(const ThrowWords &words, const char *suffix = "")
{
    QByteArray name = "throw";
    if (*words.language)
        name += QByteArray("_") + words.language;
    return name + suffix + ".png";
}

// The pictures of the other languages are compressed a little less than
// Qt's default: at the default, the compressed bytes of throw_es@2x.png
// happen to spell "Addd", which lintian, reading the strings of the program
// that embeds the picture, reports as a misspelling. English's picture keeps
// the default and so its bytes.
bool saveThrowPicture(const ThrowWords &words, qreal ratio, const QDir &folder, const char *suffix = "")
{
    const int quality = *words.language ? 50 : -1;
    return save(throwPicture(words, ratio), folder, throwName(words, suffix).constData(), quality);
}

// ---- the window icon -------------------------------------------------------------

QImage windowIcon()
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A white die behind a red one. The front die hides the middle of the back
    // one, so the back die shows a two, which needs no middle pip.
    const QPointF back(11.5, 11.5), front(20.5, 20.0);
    paintThrownDie(p, back, 18, -14, 2, whiteDie);
    paintDieShadow(p, front, 19, 10, 1);
    paintThrownDie(p, front, 19, 10, 5, redDie);
    return img;
}

// ---- the pointing hand -----------------------------------------------------------
// Drawn pixel by pixel: at 32 × 32 a hand only reads when every outline pixel
// is placed by hand. The tip of the index finger is at (30, 9), where the
// pointer's hot spot sits.
//   '.' clear   '#' black outline   'o' white   '+' light grey shading

const char *const handArt[32] = {
    // 0         1         2         3
    // 01234567890123456789012345678901
    "................................", //  0
    "............###.................", //  1
    "...........#ooo#................", //  2
    "..........#oooo#................", //  3
    "######...#ooooo#................", //  4
    "#ooo+#..#oooooo#................", //  5
    "#ooo+###ooooooo##############...", //  6
    "#ooo+#ooooooooooooooooooooooo#..", //  7
    "#ooo+#oooooooooooooooooooooooo#.", //  8
    "#ooo+#oooooooooooooooooooooooo#.", //  9
    "#ooo+#oooooooooooooooooooooooo#.", // 10
    "#ooo+#oooooooooooo++++++++++o#..", // 11
    "#ooo+#ooooooo################...", // 12
    "#ooo+#oooooooooooooooo#.........", // 13
    "#ooo+#ooooooooooooooooo#........", // 14
    "#ooo+#ooooooooooooooooo#........", // 15
    "#ooo+#ooooooooooo+++++#.........", // 16
    "#ooo+#oooooooo########..........", // 17
    "#ooo+#oooooooooooooooo#.........", // 18
    "#ooo+#oooooooooooooooo#.........", // 19
    "#ooo+#oooooooooo+++++#..........", // 20
    "#ooo+#oooooooo#######...........", // 21
    "#ooo+#oooooooooooooo#...........", // 22
    "#ooo+#oooooooooooooo#...........", // 23
    "#ooo+#oooooooo+++++#............", // 24
    "#ooo+##############.............", // 25
    "#ooo+#..........................", // 26
    "######..........................", // 27
    "................................", // 28
    "................................", // 29
    "................................", // 30
    "................................", // 31
};

QImage handPointer()
{
    QImage img(32, 32, QImage::Format_Indexed8);
    img.setColorTable({qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0xC0, 0xC0, 0xC0)});
    for (int y = 0; y < 32; ++y) {
        uchar *line = img.scanLine(y);
        for (int x = 0; x < 32; ++x) {
            switch (handArt[y][x]) {
            case '#': line[x] = 1; break;
            case 'o': line[x] = 2; break;
            case '+': line[x] = 3; break;
            default: line[x] = 0; break;
            }
        }
    }
    return img;
}


// The same hand for finer screens, drawn as outlines rather than pixels, so
// that its edges are smooth at 1.5 and 2 screen pixels to the point: the
// shapes follow the pixel art above, in its 32-unit square, with the
// outline one unit wide on the art's outline pixels.
QImage handPointerDrawn(qreal ratio)
{
    const int size = qRound(32 * ratio);
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ratio, ratio);
    const QColor black(0, 0, 0), white(255, 255, 255), grey(0xC0, 0xC0, 0xC0);
    const QPen outline(black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // The cuff, with its shaded right side.
    p.setPen(outline);
    p.setBrush(white);
    p.drawRect(QRectF(0.5, 4.5, 5, 23));
    p.setPen(QPen(grey, 1));
    p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 26.5));

    // The hand: thumb, palm, the pointing finger and three folded ones.
    QPainterPath hand;
    hand.addPolygon(QPolygonF({QPointF(5.5, 7), QPointF(7.5, 6.5), QPointF(12, 1.5), QPointF(14.5, 1.5),
                               QPointF(15.5, 2.5), QPointF(15.5, 8), QPointF(5.5, 8)}));
    hand.closeSubpath();
    QPainterPath part;
    part.addRoundedRect(QRectF(5.5, 6.5, 25, 6), 3, 3);
    hand = hand.united(part);
    const std::array<QRectF, 4> pieces = {{QRectF(5.5, 6.5, 9, 19), QRectF(5.5, 12.5, 18, 5),
                                           QRectF(5.5, 17.5, 17, 4), QRectF(5.5, 21.5, 15, 4)}};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        QPainterPath piece;
        piece.addRoundedRect(pieces[i], i == 0 ? 0 : 2, i == 0 ? 0 : 2);
        hand = hand.united(piece);
    }
    p.setPen(Qt::NoPen);
    p.fillPath(hand, white);
    // Shading under each finger, then the creases between them and the outline.
    p.setPen(QPen(grey, 1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(18, 11.5), QPointF(28, 11.5));
    p.drawLine(QPointF(17, 16.5), QPointF(22, 16.5));
    p.drawLine(QPointF(16, 20.5), QPointF(21, 20.5));
    p.drawLine(QPointF(14, 24.5), QPointF(19, 24.5));
    p.setPen(QPen(black, 1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(13, 12.5), QPointF(28, 12.5));
    p.drawLine(QPointF(14, 17.5), QPointF(22, 17.5));
    p.drawLine(QPointF(14, 21.5), QPointF(20.5, 21.5));
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPath(hand.simplified());
    return img;
}

// The dice sheet, the throw picture and the hand once more for screens with
// 1.5 and 2 pixels to the point, named as Qt names such pictures
// ("dice@2x.png"). The window icon has its own sizes (writeDesktopIcons).
bool saveForFinerScreens(const QDir &folder)
{
    bool ok = true;
    const std::array<std::pair<qreal, const char *>, 2> ratios = {{{1.5, "@1.5x"}, {2.0, "@2x"}}};
    for (const auto &[ratio, suffix] : ratios) {
        const auto name = [suffix = suffix](const char *base) {
            return QStringLiteral("%1%2.png").arg(QLatin1String(base), QLatin1String(suffix)).toLatin1();
        };
        ok = save(diceSheet(qRound(32 * ratio)), folder, name("dice").constData()) && ok;
        for (const ThrowWords &words : throwWords)
            ok = saveThrowPicture(words, ratio, folder, suffix) && ok;
        ok = save(handPointerDrawn(ratio), folder, name("hand").constData()) && ok;
    }
    return ok;
}

bool save(const QImage &img, const QDir &folder, const char *name, int quality)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (img.save(path, "PNG", quality))
        return true;
    std::fprintf(stderr, "genimages: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

// ---- the desktop icons -----------------------------------------------------------
// The icon the desktop shows in its menu, task bar and switcher, drawn anew for
// every size of the icon theme. From 32 pixels up it is the window icon's pair
// of dice, with outline, shadow and gleam worked out for the size; below that
// two tilted dice turn to mush, so the small sizes show the red die alone,
// square to the pixel grid, with its pips on whole pixels.

const int desktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A red five standing square in an s × s icon. `pip` is the pips' width and
// `step` the distance between their columns, both in whole pixels, chosen per
// size so that the middle pip sits exactly in the centre.
QImage smallDesktopIcon(int s, int pip, int step)
{
    QImage img(s, s, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal corner = s * 0.19;

    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, s, s), corner, corner);
    p.fillPath(outline, redDie.outline);
    // One pixel of rim, lit above and to the left, in shade below and right.
    QPainterPath rim;
    rim.addRoundedRect(QRectF(1, 1, s - 2, s - 2), corner - 1, corner - 1);
    p.fillPath(rim, redDie.shade);
    QPainterPath lit;
    lit.addRoundedRect(QRectF(1, 1, s - 3, s - 3), corner - 1, corner - 1);
    p.fillPath(lit, redDie.light);
    QPainterPath top;
    top.addRoundedRect(QRectF(2, 2, s - 4, s - 4), corner - 2, corner - 2);
    p.fillPath(top, redDie.body);

    const int first = (s - pip) / 2 - step;
    for (const Spot &spot : pipSpots(5)) {
        const QRectF box(first + spot.col * step, first + spot.row * step, pip, pip);
        if (pip <= 2) {
            p.fillRect(box, redDie.pip);
        } else {
            p.setBrush(redDie.pip);
            p.drawEllipse(box);
        }
    }
    return img;
}

// The pair of dice of the window icon, laid out on a 32-unit square and drawn
// at s pixels: the outline stays about a pixel wide at every size, and the
// larger sizes get a softer, longer shadow and a gleam on the front die.
void paintLargeDesktopIcon(QPainter &p, int s)
{
    // The soft shadow of the larger sizes reaches further than the dice: draw
    // them a little smaller there, so that the shadow is not cut by the edge.
    const qreal k = s >= 64 ? s * 0.92 / 32.0 : s / 32.0;
    if (s >= 64)
        p.translate(s * 0.02, s * 0.02);
    const QPointF back(11.5 * k, 11.5 * k), front(20.5 * k, 20.0 * k);
    paintThrownDie(p, back, 18 * k, -14, 2, whiteDie);
    if (s >= 64) {
        // A shadow that fades outwards, as a die on a table casts in soft light.
        for (int ring = 3; ring >= 1; --ring) {
            p.save();
            p.translate(front + QPointF(1.2 * k, 1.6 * k));
            p.rotate(10);
            const qreal grow = ring * 0.35 * k;
            const qreal half = 9.5 * k + grow;
            QPainterPath shadow;
            shadow.addRoundedRect(QRectF(-half, -half, 2 * half, 2 * half), 4 * k + grow, 4 * k + grow);
            p.fillPath(shadow, QColor(0, 0, 0, 28));
            p.restore();
        }
    } else {
        paintDieShadow(p, front, 19 * k, 10, k);
    }
    paintThrownDie(p, front, 19 * k, 10, 5, redDie);
    if (s >= 128) {
        // A gleam on the lit corner of the front die's top.
        p.save();
        p.translate(front);
        p.rotate(10);
        QRadialGradient gleam(QPointF(-5 * k, -5 * k), 5 * k);
        gleam.setColorAt(0, QColor(255, 255, 255, 110));
        gleam.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gleam);
        p.drawEllipse(QPointF(-5 * k, -5 * k), 5 * k, 5 * k);
        p.restore();
    }
}

QImage largeDesktopIcon(int s)
{
    QImage img(s, s, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintLargeDesktopIcon(p, s);
    return img;
}

QImage desktopIcon(int s)
{
    switch (s) {
    case 16: return smallDesktopIcon(16, 2, 4);
    case 22: return smallDesktopIcon(22, 4, 5);
    case 24: return smallDesktopIcon(24, 4, 6);
    default: return largeDesktopIcon(s);
    }
}

// The window icon's copy of one size: its pixels as they lie in memory
// (premultiplied 32-bit ARGB, rows one after the other), so that the game
// takes them at start-up without decoding anything.
bool savePixels(const QImage &img, const QDir &folder, const char *name)
{
    const QImage pixels = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    const qsizetype row = qsizetype(pixels.width()) * 4;
    bool ok = file.open(QIODevice::WriteOnly);
    for (int y = 0; ok && y < pixels.height(); ++y)
        ok = file.write(reinterpret_cast<const char *>(pixels.constScanLine(y)), row) == row;
    if (ok && file.flush())
        return true;
    std::fprintf(stderr, "genimages: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

// ---- the scalable icon -------------------------------------------------------------
// The desktop icon once more as SVG, for desktops that draw icons at sizes of
// their own: the painting of the 256-pixel icon, sent to a paint device that
// writes every shape it is given as an SVG path, so that the PNG icons and
// this one are one drawing. The device takes what that drawing uses (paths
// filled or stroked with solid colours and gradients, under turns, scales and
// shifts) and refuses anything else (pictures, text, clipping, other ways of
// blending), so that a change to the drawing cannot come out wrong unnoticed.

constexpr int scalableIconSize = 256;

// Three decimals of a pixel of the 256-pixel grid, without trailing zeros.
QByteArray svgNumber(qreal v)
{
    QByteArray n = QByteArray::number(v, 'f', 3);
    while (n.endsWith('0'))
        n.chop(1);
    if (n.endsWith('.'))
        n.chop(1);
    return n == "-0" ? QByteArray("0") : n;
}

QByteArray svgPoint(const QPointF &p)
{
    return svgNumber(p.x()) + ' ' + svgNumber(p.y());
}

QByteArray svgPathData(const QPainterPath &path)
{
    QByteArray d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += (i > 0 ? "ZM" : "M") + svgPoint(e);
            break;
        case QPainterPath::LineToElement:
            d += 'L' + svgPoint(e);
            break;
        case QPainterPath::CurveToElement:
            // A cubic Bézier is its control points, which an affine map moves
            // exactly.
            d += 'C' + svgPoint(e) + ' ' + svgPoint(path.elementAt(i + 1)) + ' ' + svgPoint(path.elementAt(i + 2));
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d.isEmpty() ? d : d + 'Z';
}

QByteArray svgMatrix(const QTransform &t)
{
    return "matrix(" + svgNumber(t.m11()) + ' ' + svgNumber(t.m12()) + ' ' + svgNumber(t.m21()) + ' '
           + svgNumber(t.m22()) + ' ' + svgNumber(t.dx()) + ' ' + svgNumber(t.dy()) + ')';
}

class SvgRecorder : public QPaintEngine
{
public:
    SvgRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // The state is read from the painter at each shape.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    using QPaintEngine::drawPolygon;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { refuse("a picture"); }
    void drawTextItem(const QPointF &, const QTextItem &) override { refuse("text"); }

    QByteArray document(int size) const;
    const QList<QByteArray> &refused() const { return refused_; }

private:
    void refuse(const QByteArray &what)
    {
        if (!refused_.contains(what))
            refused_ << what;
    }
    void shape(const QPainterPath &path, bool filled);
    void fill(const QPainterPath &shape, const QBrush &brush, const QTransform &toDevice);
    QByteArray paint(const QBrush &brush, const QTransform &toDevice, qreal *opacity);

    QByteArray definitions_;
    QByteArray shapes_;
    int gradients_ = 0;
    QList<QByteArray> refused_;
};

void SvgRecorder::drawPath(const QPainterPath &path)
{
    shape(path, true);
}

// `path` stroked with the painter's pen and, when `filled`, filled with its brush.
void SvgRecorder::shape(const QPainterPath &path, bool filled)
{
    const QPainter &p = *painter();
    if (p.hasClipping())
        refuse("clipping");
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver)
        refuse("a way of blending other than drawing over");
    const QTransform toDevice = p.combinedTransform();
    if (toDevice.type() == QTransform::TxProject)
        refuse("a perspective");
    if (filled && p.brush().style() != Qt::NoBrush)
        fill(path, p.brush(), toDevice);
    const QPen pen = p.pen();
    if (pen.style() != Qt::NoPen) {
        if (pen.isCosmetic())
            refuse("a line a pixel wide at every scale");
        else
            fill(QPainterPathStroker(pen).createStroke(path), pen.brush(), toDevice);
    }
}

void SvgRecorder::drawPolygon(const QPointF *points, int count, PolygonDrawMode mode)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
    if (mode == PolylineMode) {
        shape(path, false);
        return;
    }
    path.closeSubpath();
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    shape(path, true);
}

// `shape` in the painter's coordinates, filled with `brush`.
void SvgRecorder::fill(const QPainterPath &shape, const QBrush &brush, const QTransform &toDevice)
{
    qreal opacity = 1;
    const QByteArray colour = paint(brush, toDevice, &opacity);
    if (colour.isEmpty())
        return;
    shapes_ += "<path fill=\"" + colour + '"';
    if (opacity < 1)
        shapes_ += " fill-opacity=\"" + svgNumber(opacity) + '"';
    if (shape.fillRule() == Qt::OddEvenFill)
        shapes_ += " fill-rule=\"evenodd\"";
    shapes_ += " d=\"" + svgPathData(toDevice.map(shape)) + "\"/>\n";
}

// The SVG paint of `brush` (a colour, or a gradient added to the
// definitions), with its opacity; empty when it cannot be written.
QByteArray SvgRecorder::paint(const QBrush &brush, const QTransform &toDevice, qreal *opacity)
{
    const auto colourOf = [](const QColor &c) { return c.name(QColor::HexRgb).toLatin1(); };
    *opacity = painter()->opacity();
    const QGradient *g = brush.gradient();
    switch (brush.style()) {
    case Qt::SolidPattern:
        *opacity *= brush.color().alphaF();
        return colourOf(brush.color());
    case Qt::LinearGradientPattern:
    case Qt::RadialGradientPattern:
        break;
    default:
        refuse("a brush other than a colour or a gradient");
        return {};
    }
    if (g->coordinateMode() != QGradient::LogicalMode || g->spread() != QGradient::PadSpread) {
        refuse("a gradient laid out on the shape or repeated");
        return {};
    }
    const QByteArray id = "gradient" + QByteArray::number(++gradients_);
    const bool linear = g->type() == QGradient::LinearGradient;
    QByteArray d;
    if (linear) {
        const auto *l = static_cast<const QLinearGradient *>(g);
        d = "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + svgNumber(l->start().x())
            + "\" y1=\"" + svgNumber(l->start().y()) + "\" x2=\"" + svgNumber(l->finalStop().x()) + "\" y2=\""
            + svgNumber(l->finalStop().y()) + '"';
    } else {
        const auto *r = static_cast<const QRadialGradient *>(g);
        if (r->focalRadius() != 0) {
            refuse("a radial gradient with a focal circle");
            return {};
        }
        d = "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + svgNumber(r->center().x())
            + "\" cy=\"" + svgNumber(r->center().y()) + "\" r=\"" + svgNumber(r->radius()) + "\" fx=\""
            + svgNumber(r->focalPoint().x()) + "\" fy=\"" + svgNumber(r->focalPoint().y()) + '"';
    }
    d += " gradientTransform=\"" + svgMatrix(brush.transform() * toDevice) + "\">\n";
    for (const auto &[at, colour] : g->stops()) {
        d += "<stop offset=\"" + svgNumber(at) + "\" stop-color=\"" + colourOf(colour) + '"';
        if (colour.alpha() != 255)
            d += " stop-opacity=\"" + svgNumber(colour.alphaF()) + '"';
        d += "/>\n";
    }
    d += linear ? "</linearGradient>\n" : "</radialGradient>\n";
    definitions_ += d;
    return "url(#" + id + ')';
}

QByteArray SvgRecorder::document(int size) const
{
    const QByteArray n = QByteArray::number(size);
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + n + "\" height=\"" + n
                     + "\" viewBox=\"0 0 " + n + ' ' + n + "\">\n";
    if (!definitions_.isEmpty())
        doc += "<defs>\n" + definitions_ + "</defs>\n";
    return doc + shapes_ + "</svg>\n";
}

// A size × size canvas whose painting becomes an SVG document.
class SvgCanvas : public QPaintDevice
{
public:
    explicit SvgCanvas(int size) : size_(size) {}
    QPaintEngine *paintEngine() const override { return &recorder_; }
    const SvgRecorder &recorder() const { return recorder_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return size_;
        case PdmWidthMM:
        case PdmHeightMM: return qRound(size_ * 25.4 / 96);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return qRound(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    int size_;
    mutable SvgRecorder recorder_;
};

bool saveScalableIcon(const QDir &folder, const char *name)
{
    SvgCanvas canvas(scalableIconSize);
    {
        QPainter p(&canvas);
        paintLargeDesktopIcon(p, scalableIconSize);
    }
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!canvas.recorder().refused().isEmpty()) {
        std::fprintf(stderr, "genimages: %s cannot hold what the icon is drawn with: %s\n",
                     qPrintable(QDir::toNativeSeparators(path)), canvas.recorder().refused().join(", ").constData());
        return false;
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(canvas.recorder().document(scalableIconSize)) >= 0 && file.flush())
        return true;
    std::fprintf(stderr, "genimages: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

// Writes icon-16.png … icon-256.png into `folder`, for the desktop, the
// same as icon-16.argb … icon-256.argb, for the window, and the scalable
// icon-scalable.svg.
int writeDesktopIcons(const QDir &folder)
{
    bool ok = true;
    for (const int s : desktopIconSizes) {
        const QImage icon = desktopIcon(s);
        const QByteArray name = "icon-" + QByteArray::number(s);
        ok = save(icon, folder, (name + ".png").constData()) && ok;
        ok = savePixels(icon, folder, (name + ".argb").constData()) && ok;
    }
    ok = saveScalableIcon(folder, "icon-scalable.svg") && ok;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // "--icons <folder>" draws the desktop icons alone, the scalable one too.
    const bool icons = argc == 3 && qstrcmp(argv[1], "--icons") == 0;
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: genimages [--icons] <output folder>\n");
        return 2;
    }
    const char *const out = argv[argc - 1];
    const QDir folder(QString::fromLocal8Bit(out));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "genimages: cannot create %s\n", out);
        return 1;
    }
    if (icons)
        return writeDesktopIcons(folder);
    bool ok = save(diceSheet(), folder, "dice.png");
    for (const ThrowWords &words : throwWords)
        ok = saveThrowPicture(words, 1, folder) && ok;
    ok = save(windowIcon(), folder, "icon.png") && ok;
    ok = save(handPointer(), folder, "hand.png") && ok;
    ok = saveForFinerScreens(folder) && ok;
    return ok ? 0 : 1;
}
