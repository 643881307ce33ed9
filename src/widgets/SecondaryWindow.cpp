#include "widgets/SecondaryWindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolButton>

#include "common/Twips.h"
#include "widgets/Looks.h"

namespace {

// A big picture button that, while it has the keyboard focus, draws a frame inside its edge in
// the focus colour of the main window's buttons: the style's own focus mark is a faint line.
class PictureButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override {
        // As QToolButton paints itself, through a cached picture: the bevel, the picture and
        // the caption are the same for every window opened.
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        const QString what = QStringLiteral("toolbutton:%1:%2:%3x%4:%5:%6:%7:%8:%9")
                                 .arg(opt.text)
                                 .arg(opt.icon.cacheKey())
                                 .arg(opt.iconSize.width())
                                 .arg(opt.iconSize.height())
                                 .arg(static_cast<int>(opt.toolButtonStyle))
                                 .arg(static_cast<int>(opt.features))
                                 .arg(static_cast<int>(opt.subControls) * 256 +
                                      static_cast<int>(opt.activeSubControls))
                                 .arg(static_cast<int>(opt.arrowType))
                                 .arg(opt.font.key());
        looks::PaintCached(this, opt, what, [this, &opt](QPainter* p) {
            style()->drawComplexControl(QStyle::CC_ToolButton, &opt, p, this);
        });
        if (!hasFocus()) return;
        QPainter p(this);
        p.setPen(QPen(looks::FocusColour(palette().color(QPalette::Button)), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
};

// The style's arrow is read from its image files each time it is asked for: once a run is
// enough, and one icon gives the buttons' cached pictures one key.
QIcon BackIcon(const QStyle* style) {
    static const QStyle* readFrom = nullptr;
    static QIcon icon;
    if (readFrom != style || icon.isNull()) {
        icon = style->standardIcon(QStyle::SP_ArrowBack);
        readFrom = style;
    }
    return icon;
}

}  // namespace

SecondaryWindow::SecondaryWindow(const QString& formName, const QString& caption,
                                 const QColor& background, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName(formName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Tw(12555), Tw(9960));
    setFont(looks::Tahoma(9));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    setAutoFillBackground(true);
    // Once the window has asked to go back, the main window may close it.
    connect(this, &SecondaryWindow::returnRequested, this, [this] { m_returning = true; });
}

QToolButton* SecondaryWindow::MakePictureButton(QWidget* parent, const QString& objectName,
                                                const QString& text, const QIcon& icon,
                                                const QRect& geometry) {
    auto* button = new PictureButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setGeometry(geometry);
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, QColor(224, 224, 224));
    button->setPalette(pal);
    button->setAutoFillBackground(true);
    return button;
}

void SecondaryWindow::FitTextToWidth(QLabel* label) {
    QFont f = label->font();
    const int room = label->contentsRect().width();
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(label->text()) > room)
        f.setPointSizeF(f.pointSizeF() - 1);
    label->setFont(f);
}

QToolButton* SecondaryWindow::AddReturnButton(int leftTwips, int topTwips) {
    QToolButton* button =
        MakePictureButton(this, QStringLiteral("Command9"), QStringLiteral("Επιστροφή"),
                          BackIcon(style()), TwRect(leftTwips, topTwips, 1455, 1095));
    connect(button, &QToolButton::clicked, this, &SecondaryWindow::returnRequested);
    m_returnButton = button;
    return button;
}

void SecondaryWindow::showEvent(QShowEvent* event) {
    if (const QScreen* screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}

// A key event rather than a shortcut: a shortcut would also fire while a drop-down list is open,
// and Esc there must close only the list.
void SecondaryWindow::keyPressEvent(QKeyEvent* event) {
    if (m_returnButton && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_returnButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
    if (!m_returning) {
        event->ignore();
        // After the event: the main window closes this window in answer.
        QTimer::singleShot(0, this, &SecondaryWindow::returnRequested);
        return;
    }
    QWidget::closeEvent(event);
}
