#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPainter;
class QStyleOption;
class QToolButton;
class QWidget;

// The faces, colours and small drawn pictures shared by the windows.
namespace looks {

// "Tahoma" where the machine has it, else a close sans face.
QFont Tahoma(double points, bool bold = false);
// "Courier New" where the machine has it, else a metric-compatible fixed face.
QFont Courier(double points, bool bold = false);
QFont ComicSans(double points, bool bold = false);

// Where a frame styled with StyleFrame draws its caption: its box, background margins
// included, set into the top line.
QRect FrameCaptionRect(const QGroupBox* frame);

// A framed box with its caption in the top border, as the main window's three frames.
void StyleFrame(QGroupBox* frame, const QColor& background, const QColor& caption);
// A plain coloured background on any widget.
void Paint(QWidget* widget, const QColor& background);
// An opaque rectangle with a 1-pixel border, drawn with the palette rather than a style sheet
// (style sheets are costly to apply at start-up).
QFrame* BorderedPanel(QWidget* parent, const QRect& geometry, const QColor& background,
                      const QColor& border);
// Text colour (and optionally background) of a label; transparent when no background is given.
void SetLabelColours(QLabel* label, const QColor& text, const QColor& background = QColor());
// A named label at a fixed place in its text colour, on a transparent background.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour,
                 const QRect& geometry);

// A drop-down list that takes no typing, in its own colours. Its open list shows every item in the
// same colours (the current one inverted), at most a dozen rows tall and scrolling beyond that;
// while it has the keyboard focus its frame is drawn thicker in FocusColour.
void StyleChooser(QComboBox* combo, const QColor& text, const QColor& background,
                  const QColor& border = QColor(160, 160, 160));
inline constexpr int kChooserRows = 12;

// Paints a control through a picture kept in the pixmap cache: `draw` paints it once on a
// transparent picture of the widget's size, and every control of the same size, kind (`what`),
// state and colours after it is a copy of that picture. The style's own cache never hits for
// the windows' controls: its key holds the palette's serial, which is new for every widget.
void PaintCached(QWidget* widget, const QStyleOption& option, const QString& what,
                 const std::function<void(QPainter*)>& draw);

// The colour that marks keyboard focus on a control drawn on the given background: dark blue
// on light backgrounds, pale yellow on dark ones.
QColor FocusColour(const QColor& background);

// The pictures of the buttons; each is drawn, not loaded.
enum class Picture {
    Generate,
    Exclude,
    Clear,
    Release,
    More,
    Exit,
    Back,
    Save,
    Empty,
    Download,
    Results,
    Stats,
    Print,
    Settings,
    Demo,
    Help,
    Check,
    Systems,
    Copy,
    Hide,
    Program  // the program's own icon, the same picture the desktop menu shows
};
QIcon Icon(Picture picture, int size = 32);
// A button with its picture above its caption, on the grey of the bottom row.
QToolButton* PictureButton(QWidget* parent, const QString& objectName, const QString& caption,
                           Picture picture, const QColor& background = QColor(224, 224, 224));

}  // namespace looks
