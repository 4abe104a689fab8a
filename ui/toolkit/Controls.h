#pragma once
// The game's own small controls on top of Qt widgets: a label that reports
// every caption change at once, the 3-D panel and the 3-D button with their
// bevels, the picture box with its drawing surface, and the hold frame shape.

#include <QAbstractButton>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

class QPainter;

namespace pindrax {

// One ring of a 3-D edge, inset pixels inside r: the light colour along the
// top and left, the dark one along the bottom and right.
void drawEdge(QPainter &p, const QRect &r, int inset, const QColor &light, const QColor &dark);

// The font at the largest size, from `from` down to `to` points in steps of
// `step`, at which text fits in room pixels; the smallest size when none does.
QFont fittingFont(QFont font, const QString &text, int room, double from, double to, double step);

// A player's own text as the caption of a button or frame: an ampersand
// shows as typed instead of making a keyboard shortcut.
QString literalCaption(const QString &text);

// The smallest size a name or message is shrunk to, in points: below it the
// face no longer reads at a normal viewing distance. A text that still does
// not fit is narrowed instead (down to three fifths of its width).
constexpr double LegibleFloor = 6.0;
constexpr int NarrowestStretch = 60;
// A name on a button is narrowed no further than four fifths of its width:
// narrower, at these sizes, the letters of a wide name run together. What
// still does not fit is cut short with "…".
constexpr int NameNarrowestStretch = 80;

// The largest version of `base` (at most its own size, normal width) in which
// `text` fits `room`: on one line, or word-wrapped when `wrap` is set. When
// nothing fits, the smallest and narrowest version.
QFont fittedFont(const QFont &base, const QString &text, QSize room, bool wrap = false,
                 double floor = LegibleFloor, int narrowest = NarrowestStretch);
bool textFits(const QFont &font, const QString &text, QSize room, bool wrap);

// One of the generated pictures drawn for the device pixel ratio of the
// screens: ":/images/name.png" at ratio 1, "name@2x.png" at 2 and so on;
// the smallest picture at least as fine as the screen, or the finest there is.
QPixmap screenPicture(const QString &name, qreal ratio = 0);

// A caption without its shortcut marks or outer blanks, as a name for
// assistive technology: "&Accept" -> "Accept".
QString withoutMnemonic(const QString &caption);

// The name of element index of a control array: "optSound", 2 -> "optSound(2)".
QString indexedName(const char *name, int index);

// An option button that shows a player's name: in the normal size when it
// fits, else smaller and narrower (down to the legible floor and four fifths
// of its width), and a name that still does not fit is cut short with "…".
// The caption (text()) and so the accessible name is always the whole name;
// a name cut short has it as its tooltip too.
class NameButton : public QRadioButton {
    Q_OBJECT
public:
    explicit NameButton(QWidget *parent = nullptr) : QRadioButton(parent) {}
    void setName(const QString &name, double points = 8.25);
    // The name as it is drawn: whole, or cut short.
    QString shownName() const { return shown_; }
    bool cutShort() const { return shown_ != name_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString name_, shown_;
};

// A label whose caption setter raises change() before it returns.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString &caption = {}, QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

    void setBackColour(QRgb colour);
    QRgb backColour() const { return back_; }
    void setForeColour(QRgb colour);
    void setBorder(bool single);

    // Pointer 0 is the arrow; 99 shows the label's own mouse icon.
    void setMouseIcon(const QCursor &icon) { icon_ = icon; }
    void setMousePointer(int pointer);
    int mousePointer() const { return pointer_; }

    // When set, every caption change is also carried as the accessible description.
    void setDescribesCaption(bool on) { describes_ = on; updateDescription(); }

    // A label that can be clicked from the keyboard too: Tab reaches it, and
    // Space or Enter click it.
    void setKeyboardClickable(bool on);

    // Shrinks the font (never below the legible floor, then narrower) for
    // each caption that would not fit on its one line.
    void setFitsCaption(bool on);

signals:
    void change();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateDescription();
    QRgb back_ = 0;
    QCursor icon_;
    int pointer_ = 0;
    bool pressed_ = false;
    bool describes_ = false;
    bool fits_ = false;
    QFont fitBase_;
};

// The 3-D panel: a raised bevel round a centred caption. A carriage return in
// the caption starts a second line.
class SSPanel : public QFrame {
    Q_OBJECT
public:
    explicit SSPanel(const QString &caption = {}, QWidget *parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);
    void setTextColour(QRgb colour);
    void setAlignment(Qt::Alignment a) { align_ = a; update(); }
    void setBevelWidth(int w) { bevel_ = w; update(); }
    int bevelWidth() const { return bevel_; }
    // Keeps the accessible name equal to the caption.
    void setNamedByCaption(bool on) { namedByCaption_ = on; setCaption(caption_); }
    void setDescribesCaption(bool on) { describes_ = on; setCaption(caption_); }
    // Shrinks the caption's font (never below the legible floor, then
    // narrower) whenever a caption would not fit inside the bevel.
    void setFitsCaption(bool on, double floor = LegibleFloor);
    // Where the caption goes inside a panel of rectangle r: within the
    // bevel, and clear of the dotted frame for a panel that keeps room for
    // one (setFocusFrameRoom), so that the caption's size never depends on
    // where the focus is.
    QRect textRoom(const QRect &r) const;
    void setFocusFrameRoom(bool on);
    // A panel that acts as a button from the keyboard: while it holds the
    // focus it shows the dotted frame, and Space or Enter click it.
    void setKeyboardClickable(bool on);
    // The dotted frame shown for a button that lies under the panel and
    // holds the focus there.
    void setFocusFrame(bool on);
    bool showsFocusFrame() const { return focusFrame_ || hasFocus(); }
    bool fitsCaption() const { return fits_; }
    // The font the caption is drawn in: its own, or the fitted one.
    QFont captionFont() const;

    // A line of its own above the caption, in black, and the panel's
    // accessible description (the game's result over "Click For A New
    // Game"); the caption stays what it is.
    // `described`, when given, is what a listener hears instead.
    void setHeading(const QString &heading, const QString &described = {});
    QString heading() const { return heading_; }

    // What the panel shows as lines: the heading, if any, then the caption,
    // carriage returns turned into line breaks.
    QString displayText() const;
    static QString displayTextOf(const QString &caption);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool keyboardClickable_ = false;
    bool focusFrame_ = false;
    bool framed_ = false;
    QString caption_;
    QString heading_;
    Qt::Alignment align_ = Qt::AlignCenter;
    int bevel_ = 1;
    bool pressed_ = false;
    bool namedByCaption_ = false;
    bool describes_ = false;
    bool fits_ = false;
    double floor_ = LegibleFloor;
    struct Fitted {
        QString text;
        QSize room;
        QFont base;
        QFont font;
    };
    mutable Fitted fitted_;
};

// The 3-D command button: caption or picture, bold caption, and a numeric
// display setting. Value 1 shows the button pressed in, as a held die's
// button; value 0 is the ordinary raised look.
class SSCommand : public QAbstractButton {
    Q_OBJECT
public:
    explicit SSCommand(const QString &caption = {}, QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);
    bool fontBold() const { return font().bold(); }
    void setFontBold(bool bold);
    void setPicture(const QPixmap &picture);  // a null pixmap clears it
    const QPixmap &picture() const { return picture_; }
    void setValue(int value);
    int value() const { return value_; }
    void setTextColour(QRgb colour);
    // Names the button by its caption for assistive technology.
    void setNamedByCaption(bool on) { namedByCaption_ = on; setCaption(text()); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
    int value_ = 0;
    bool namedByCaption_ = false;
};

// A picture box: a persistent drawing surface the size of its inner area, a
// free tag text, an optional single border that shrinks the inner area, and
// Click / DblClick (the second click of a quick pair is a DblClick instead).
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    QString tag() const { return tag_; }
    void setTag(const QString &tag) { tag_ = tag; }
    void setBorder(bool single);
    bool border() const { return border_; }
    QSize innerSize() const;
    QRect innerRect() const;
    // The persistent drawing surface, inner size; drawing stays until cleared.
    QPixmap &surface();
    void clearPicture();
    bool hasPicture() const { return hasPicture_; }
    void markDrawn() { hasPicture_ = true; }
    // Shows the surface now, also in the middle of a running handler.
    void refresh();

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void fitSurface();
    QString tag_;
    bool border_ = false;
    QRgb back_;
    QPixmap surface_;
    bool hasPicture_ = false;
    bool pressed_ = false;
    bool secondOfPair_ = false;
};

// A frame: an etched outline with its caption set into the top line, and
// children placed at fixed positions inside it.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(const QString &caption = {}, QWidget *parent = nullptr, bool boldCaption = true);
    void setCaptionColour(QRgb colour);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A rectangle outline drawn inside its bounds: black and solid, or in a
// colour and a dash of its own.
class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget *parent = nullptr, int lineWidth = 2, QRgb colour = 0xff000000,
                   Qt::PenStyle style = Qt::SolidLine);
    QRgb colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int lineWidth_;
    QRgb colour_;
    Qt::PenStyle style_;
};

}  // namespace pindrax
