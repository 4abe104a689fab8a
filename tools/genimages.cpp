// Draws the game's four built-in pictures into the folder named on the command
// line: the dice sprite sheet, the throw-button picture, the window icon and
// the pointing-hand pointer of the score boxes. Everything is drawn here in
// code, so the build needs no binary artwork and every run gives the same bytes.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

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
// stretched copies in the die boxes stay crisp.
QImage diceSheet()
{
    constexpr int cell = 32;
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
                p.scale(scale, scale);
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

// Centre line of one capital inside `box`; the stroke is laid over it.
QPainterPath glyph(char letter, const QRectF &box)
{
    const qreal l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const qreal w = box.width(), h = box.height(), mid = t + h / 2;
    QPainterPath path;
    switch (letter) {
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
    default:
        break;
    }
    return path;
}

qreal glyphWidth(char letter, qreal height)
{
    switch (letter) {
    case 'I': return 0;
    case 'O': return height * 0.78;
    case 'E':
    case 'L': return height * 0.52;
    default: return height * 0.62;
    }
}

// Draws `word` in bold strokes, centred on `centreX`, with its capitals
// `height` pixels tall from `top` (outer edge of the stroke to outer edge).
void paintWord(QPainter &p, const char *word, qreal centreX, qreal top, qreal height, qreal stroke,
               qreal gap, const QColor &colour)
{
    const qreal inner = height - stroke; // centre-line height
    qreal total = 0;
    int count = 0;
    for (const char *c = word; *c; ++c, ++count)
        total += glyphWidth(*c, inner) + stroke;
    total += gap * (count - 1);

    QPainterPath ink;
    qreal x = centreX - total / 2 + stroke / 2;
    for (const char *c = word; *c; ++c) {
        const qreal w = glyphWidth(*c, inner);
        ink.addPath(glyph(*c, QRectF(x, top + stroke / 2, w, inner)));
        x += w + stroke + gap;
    }
    QPen pen(colour, stroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.strokePath(ink, pen);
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

QImage throwPicture()
{
    QImage img(95, 74, QImage::Format_RGB32);
    img.fill(windowGrey);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor ink(0, 0, 0);
    paintWord(p, "DICE", 47.5, 2, 15, 3.4, 2.6, ink);
    paintWord(p, "ROLL", 47.5, 57, 15, 3.4, 2.6, ink);

    // The right die has landed a moment later, with a corner over the other one.
    const QPointF left(33.5, 36.5), right(59.5, 38.5);
    paintDieShadow(p, left, 27, -18, 2);
    paintThrownDie(p, left, 27, -18, 5, redDie);
    paintDieShadow(p, right, 27, 14, 2);
    paintThrownDie(p, right, 27, 14, 3, redDie);
    return img;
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

bool save(const QImage &img, const QDir &folder, const char *name)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (img.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "genimages: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: genimages <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "genimages: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = save(diceSheet(), folder, "dice.png");
    ok = save(throwPicture(), folder, "throw.png") && ok;
    ok = save(windowIcon(), folder, "icon.png") && ok;
    ok = save(handPointer(), folder, "hand.png") && ok;
    return ok ? 0 : 1;
}
