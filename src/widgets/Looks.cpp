#include "widgets/Looks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDirIterator>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>
#include <QToolButton>
#include <algorithm>

namespace looks {

namespace {
// The program icon from the PNG sizes built into the program, each decoded the first time a size
// near it is asked for: decoding all of them up front cost a noticeable share of the start.
class ProgramIconEngine : public QIconEngine {
public:
    ProgramIconEngine() {
        QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The pictures lie in folders named by their size, "<n>x<n>".
            const QString folder = path.section(QLatin1Char('/'), -3, -3);
            const int size = folder.section(QLatin1Char('x'), 0, 0).toInt();
            if (size > 0) m_files.insert(size, path);
        }
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int wanted = std::max(size.width(), size.height());
        if (m_files.isEmpty() || wanted <= 0) return {};
        // The smallest picture at least as large as asked, else the largest there is.
        auto it = m_files.lowerBound(wanted);
        if (it == m_files.end()) --it;
        QPixmap& decoded = m_decoded[it.key()];
        if (decoded.isNull()) decoded.load(it.value());
        if (decoded.size() == size) return decoded;
        return decoded.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : m_files.keys()) sizes.append(QSize(side, side));
        return sizes;
    }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("NumvioProgramIcon"); }

private:
    QMap<int, QString> m_files;
    QMap<int, QPixmap> m_decoded;
};

QFont Face(const QStringList& families, double points, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
}  // namespace

QFont Tahoma(double points, bool bold) {
    return Face({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                 QStringLiteral("DejaVu Sans")},
                points, bold);
}

QFont Courier(double points, bool bold) {
    QFont f = Face({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                    QStringLiteral("DejaVu Sans Mono")},
                   points, bold);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

QFont ComicSans(double points, bool bold) {
    return Face({QStringLiteral("Comic Sans MS"), QStringLiteral("Liberation Sans"),
                 QStringLiteral("DejaVu Sans")},
                points, bold);
}

void Paint(QWidget* widget, const QColor& background) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, background);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QFrame* BorderedPanel(QWidget* parent, const QRect& geometry, const QColor& background,
                      const QColor& border) {
    auto* panel = new QFrame(parent);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    Paint(panel, background);
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, border);
    panel->setPalette(p);
    return panel;
}

void SetLabelColours(QLabel* label, const QColor& text, const QColor& background) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, text);
    if (background.isValid()) p.setColor(QPalette::Window, background);
    label->setPalette(p);
    label->setAutoFillBackground(background.isValid());
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour,
                 const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    SetLabelColours(label, colour);
    return label;
}

void PaintCached(QWidget* widget, const QStyleOption& option, const QString& what,
                 const std::function<void(QPainter*)>& draw) {
    const qreal ratio = widget->devicePixelRatioF();
    QString key = QStringLiteral("numvio:%1:%2x%3@%4:%5:%6:%7:")
                      .arg(what)
                      .arg(widget->width())
                      .arg(widget->height())
                      .arg(ratio)
                      .arg(static_cast<uint>(option.state))
                      .arg(static_cast<int>(option.direction))
                      .arg(reinterpret_cast<quintptr>(widget->style()), 0, 16);
    // The colours themselves, not the palette's serial: alike widgets share one picture.
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        key += QString::number(
                   option.palette.color(group, static_cast<QPalette::ColorRole>(role)).rgba(), 36) +
               QLatin1Char(',');
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(widget->size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        // What a painter opened on the widget starts with.
        p.setFont(widget->font());
        p.setPen(widget->palette().color(widget->foregroundRole()));
        draw(&p);
        p.end();
        QPixmapCache::insert(key, picture);
    }
    QPainter(widget).drawPixmap(0, 0, picture);
}

QColor FocusColour(const QColor& background) {
    return background.lightness() >= 128 ? QColor(0, 0, 192) : QColor(255, 255, 128);
}

void StyleChooser(QComboBox* combo, const QColor& text, const QColor& background,
                  const QColor& border) {
    combo->setEditable(false);
    // "combobox-popup: 0" opens a plain list below the box instead of a menu laid over it: the
    // menu form ignores the row limit (it grew as tall as the screen) and drew its items in the
    // box's own text colour on the list's white, so only the row under the mouse could be read.
    combo->setStyleSheet(
        QStringLiteral("QComboBox { background-color: %1; color: %2; border: 1px solid %3;"
                       " padding-left: 3px; combobox-popup: 0; }"
                       "QComboBox:focus { border: 2px solid %4; padding-left: 2px; }"
                       "QComboBox QAbstractItemView { background-color: %1; color: %2;"
                       " selection-background-color: %2; selection-color: %1;"
                       " border: 1px solid %3; outline: 0; }")
            .arg(background.name(), text.name(), border.name(), FocusColour(background).name()));
    combo->setMaxVisibleItems(kChooserRows);
    // The list can come with its scroll bar switched off, as the menu form has it; a list longer
    // than the limit needs it to show that there is more.
    combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

namespace {
// Paints a frame as a 1-pixel grey border with the caption set into its top line, on the
// frame's own background. Painted by hand rather than by a style sheet: a style sheet on a
// frame makes every control inside it go through the style-sheet machinery, which took about a
// tenth of the program's start.
class FramePainter : public QObject {
public:
    FramePainter(QObject* parent, QColor caption) : QObject(parent), m_caption(caption) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* frame = static_cast<QGroupBox*>(watched);
        QPainter p(frame);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(frame->rect().adjusted(0, 0, -1, -1));
        const QString title = frame->title();
        if (!title.isEmpty()) {
            const QRect box = FrameCaptionRect(frame);
            p.fillRect(box, frame->palette().color(QPalette::Window));
            p.setPen(m_caption);
            p.setFont(frame->font());
            p.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
        }
        return true;
    }

private:
    QColor m_caption;
};
}  // namespace

QRect FrameCaptionRect(const QGroupBox* frame) {
    const QFontMetrics metrics(frame->font());
    // 8 pixels in, one above the top line, 4 pixels of background either side.
    return {8, -1, metrics.horizontalAdvance(frame->title()) + 8, metrics.height()};
}

void StyleFrame(QGroupBox* frame, const QColor& background, const QColor& caption) {
    Paint(frame, background);
    frame->installEventFilter(new FramePainter(frame, caption));
}

namespace {
QIcon Draw(Picture picture, int size);
}  // namespace

QIcon Icon(Picture picture, int size) {
    if (picture == Picture::Program) {
        // Every size rendered at build time from the one icon picture that is also installed.
        return QIcon(new ProgramIconEngine);
    }
    // Each picture is drawn once a run: the windows that show it are built afresh every time
    // they open.
    static QHash<QPair<int, int>, QIcon> drawn;
    QIcon& icon = drawn[qMakePair(static_cast<int>(picture), size)];
    if (icon.isNull()) icon = Draw(picture, size);
    return icon;
}

namespace {
QIcon Draw(Picture picture, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPen pen(QColor(40, 40, 40), s / 14.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    auto ball = [&](QPointF c, qreal r, QColor fill) {
        p.setBrush(fill);
        p.drawEllipse(c, r, r);
    };
    switch (picture) {
        case Picture::Generate:  // three lottery balls
            ball({s * 0.32, s * 0.62}, s * 0.2, QColor(255, 210, 0));
            ball({s * 0.68, s * 0.62}, s * 0.2, QColor(0, 160, 255));
            ball({s * 0.5, s * 0.32}, s * 0.2, QColor(230, 40, 40));
            break;
        case Picture::Exclude:  // a ball crossed out
            ball({s * 0.5, s * 0.5}, s * 0.3, QColor(255, 210, 0));
            p.setPen(QPen(QColor(200, 0, 0), s / 9.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s * 0.2, s * 0.8), QPointF(s * 0.8, s * 0.2));
            break;
        case Picture::Clear:  // an eraser
            p.setBrush(QColor(255, 140, 160));
            p.save();
            p.translate(s * 0.5, s * 0.5);
            p.rotate(-35);
            p.drawRoundedRect(QRectF(-s * 0.35, -s * 0.15, s * 0.7, s * 0.3), s * 0.05, s * 0.05);
            p.restore();
            break;
        case Picture::Release:
        case Picture::Hide:  // a cross
            p.setPen(QPen(QColor(200, 0, 0), s / 8.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
            p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
            break;
        case Picture::More:  // three dots
            for (int i = 0; i < 3; ++i)
                ball({s * (0.22 + 0.28 * i), s * 0.5}, s * 0.09, QColor(0, 90, 160));
            break;
        case Picture::Exit:  // an open door with an arrow
            p.setBrush(QColor(150, 100, 50));
            p.drawRect(QRectF(s * 0.2, s * 0.15, s * 0.35, s * 0.7));
            p.setPen(QPen(QColor(0, 120, 0), s / 10.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.88, s * 0.5));
            p.drawLine(QPointF(s * 0.75, s * 0.37), QPointF(s * 0.88, s * 0.5));
            p.drawLine(QPointF(s * 0.75, s * 0.63), QPointF(s * 0.88, s * 0.5));
            break;
        case Picture::Back: {  // an arrow to the left
            p.setPen(QPen(QColor(0, 90, 160), s / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(s * 0.8, s * 0.5), QPointF(s * 0.2, s * 0.5));
            p.drawLine(QPointF(s * 0.4, s * 0.3), QPointF(s * 0.2, s * 0.5));
            p.drawLine(QPointF(s * 0.4, s * 0.7), QPointF(s * 0.2, s * 0.5));
            break;
        }
        case Picture::Save:  // a floppy
            p.setBrush(QColor(40, 80, 160));
            p.drawRect(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.6));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.32, s * 0.2, s * 0.36, s * 0.22));
            break;
        case Picture::Empty:  // a bin
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(s * 0.3, s * 0.32, s * 0.4, s * 0.5));
            p.drawLine(QPointF(s * 0.22, s * 0.28), QPointF(s * 0.78, s * 0.28));
            break;
        case Picture::Download:  // an arrow down into a tray
            p.setPen(QPen(QColor(0, 120, 0), s / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(s * 0.5, s * 0.15), QPointF(s * 0.5, s * 0.6));
            p.drawLine(QPointF(s * 0.32, s * 0.45), QPointF(s * 0.5, s * 0.62));
            p.drawLine(QPointF(s * 0.68, s * 0.45), QPointF(s * 0.5, s * 0.62));
            p.drawLine(QPointF(s * 0.18, s * 0.82), QPointF(s * 0.82, s * 0.82));
            break;
        case Picture::Results:  // a list
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(s * 0.22, s * (0.25 + 0.17 * i)),
                           QPointF(s * 0.78, s * (0.25 + 0.17 * i)));
            break;
        case Picture::Stats:  // bars
            p.setBrush(QColor(0, 128, 128));
            for (int i = 0; i < 4; ++i) {
                const qreal h = s * (0.2 + 0.15 * ((i * 7) % 4));
                p.drawRect(QRectF(s * (0.15 + 0.18 * i), s * 0.85 - h, s * 0.13, h));
            }
            break;
        case Picture::Print:  // a printer
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.3, s * 0.15, s * 0.4, s * 0.3));
            p.setBrush(QColor(120, 120, 120));
            p.drawRect(QRectF(s * 0.15, s * 0.42, s * 0.7, s * 0.3));
            break;
        case Picture::Settings:  // a cog
            p.setBrush(QColor(150, 150, 150));
            for (int i = 0; i < 8; ++i) {
                p.save();
                p.translate(s * 0.5, s * 0.5);
                p.rotate(45.0 * i);
                p.drawRect(QRectF(-s * 0.06, -s * 0.38, s * 0.12, s * 0.16));
                p.restore();
            }
            ball({s * 0.5, s * 0.5}, s * 0.24, QColor(150, 150, 150));
            ball({s * 0.5, s * 0.5}, s * 0.09, Qt::white);
            break;
        case Picture::Demo: {  // a play triangle
            QPainterPath path;
            path.moveTo(s * 0.3, s * 0.2);
            path.lineTo(s * 0.8, s * 0.5);
            path.lineTo(s * 0.3, s * 0.8);
            path.closeSubpath();
            p.setBrush(QColor(0, 160, 0));
            p.drawPath(path);
            break;
        }
        case Picture::Help:  // a question mark
            ball({s * 0.5, s * 0.5}, s * 0.38, QColor(255, 255, 192));
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), static_cast<int>(s * 0.4), QFont::Bold));
            p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
            break;
        case Picture::Check: {  // a ticket with a tick
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.2, s * 0.15, s * 0.5, s * 0.7));
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(s * 0.3, s * (0.32 + 0.14 * i)),
                           QPointF(s * 0.55, s * (0.32 + 0.14 * i)));
            p.setPen(QPen(QColor(0, 150, 0), s / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(s * 0.45, s * 0.62), QPointF(s * 0.6, s * 0.78));
            p.drawLine(QPointF(s * 0.6, s * 0.78), QPointF(s * 0.88, s * 0.4));
            break;
        }
        case Picture::Systems:  // a grid of balls, some of them chosen
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    ball({s * (0.22 + 0.28 * col), s * (0.22 + 0.28 * row)}, s * 0.11,
                         (row * 3 + col) * 5 % 9 < 4 ? QColor(255, 210, 0) : Qt::white);
            break;
        case Picture::Copy:  // two sheets, one over the other
            p.setBrush(QColor(220, 220, 220));
            p.drawRect(QRectF(s * 0.18, s * 0.12, s * 0.45, s * 0.55));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.37, s * 0.33, s * 0.45, s * 0.55));
            break;
        case Picture::Program:  // returned above
            break;
    }
    p.end();
    return QIcon(pm);
}
}  // namespace

QToolButton* PictureButton(QWidget* parent, const QString& objectName, const QString& caption,
                           Picture picture, const QColor& background) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setIcon(Icon(picture));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    b->setFont(Tahoma(9));
    b->setStyleSheet(
        QStringLiteral("QToolButton#%1 { background-color: %2; border: 1px solid rgb(128,128,128);"
                       " border-radius: 2px; }"
                       "QToolButton#%1:hover { background-color: %3; }"
                       "QToolButton#%1:pressed { background-color: %4; }"
                       // A thicker frame in a colour that stands out on the button's own
                       // background shows where Space would act.
                       "QToolButton#%1:focus { border: 2px solid %5; }")
            .arg(objectName, background.name(), background.lighter(106).name(),
                 background.darker(112).name(), FocusColour(background).name()));
    return b;
}

}  // namespace looks
