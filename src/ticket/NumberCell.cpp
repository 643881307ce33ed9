#include "ticket/NumberCell.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/Looks.h"

namespace {
// The cells' two faces, made once a run and shared by every cell of every board: a font made
// afresh at each paint (a copy made bold) had to find its glyphs' engine again every time.
const QFont& CellFont(bool bold) {
    static const QFont regular = looks::Tahoma(11.25);
    static const QFont heavy = looks::Tahoma(11.25, true);
    return bold ? heavy : regular;
}
}  // namespace

NumberCell::Look NumberCell::LookOf(BoardState::Cell state) {
    switch (state) {
        case BoardState::Cell::Struck:
            return {QColor(0, 0, 0), true, QColor(0, 0, 0), false, QColor(255, 255, 255)};
        case BoardState::Cell::Chosen:
            return {QColor(0, 0, 255), false, QColor(0, 0, 255), true, QColor(255, 255, 128)};
        case BoardState::Cell::Allowed:
            break;
    }
    return {QColor(255, 0, 0), false, QColor(255, 0, 0), false, QColor(255, 255, 255)};
}

NumberCell::NumberCell(int number, QWidget* parent)
    : QWidget(parent), m_number(number), m_look(LookOf(BoardState::Cell::Allowed)) {
    setFont(CellFont(false));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A press gives the focus, so the arrows go on from the cell last pressed. Tab reaches only
    // the one cell per board that its panel lets it reach.
    setFocusPolicy(Qt::ClickFocus);
}

void NumberCell::SetState(BoardState::Cell state) {
    if (state == m_state && !m_ownLook) return;
    m_state = state;
    m_look = LookOf(state);
    m_ownLook = false;
    update();
}

void NumberCell::SetLook(const Look& look) {
    m_look = look;
    m_ownLook = true;
    update();
}

void NumberCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_look.background);
    p.setFont(CellFont(m_look.bold));
    p.setPen(m_look.text);
    p.drawText(r, Qt::AlignCenter, QString::number(m_number));
    if (m_look.hatched) p.fillRect(r, QBrush(QColor(128, 128, 128), Qt::DiagCrossPattern));
    p.setPen(m_look.border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        // A second frame inside the first, in the cell's own colour, two pixels wide.
        p.setPen(QPen(m_look.border, 2));
        p.drawRect(QRectF(r).adjusted(3, 3, -3, -3));
    }
}

void NumberCell::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT pressed();
}

void NumberCell::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Space:
            // One strike per key press: a held key would flicker the cell in and out.
            if (!event->isAutoRepeat()) Q_EMIT pressed();
            break;
        case Qt::Key_Left:
            Q_EMIT stepRequested(-1);
            break;
        case Qt::Key_Right:
            Q_EMIT stepRequested(1);
            break;
        case Qt::Key_Up:
            Q_EMIT stepRequested(-5);
            break;
        case Qt::Key_Down:
            Q_EMIT stepRequested(5);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void NumberCell::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    Q_EMIT focused();
}

void NumberCell::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
