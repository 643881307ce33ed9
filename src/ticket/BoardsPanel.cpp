#include "ticket/BoardsPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "common/Twips.h"
#include "ticket/NumberCell.h"
#include "widgets/Looks.h"

namespace {

// The small picture on a bar: a press strikes out the chosen numbers of both boards.
class StrikeImage : public QWidget {
public:
    StrikeImage(const QString& name, QWidget* parent) : QWidget(parent) {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Ακύρωση των επιλεγμένων αριθμών"));
    }
    std::function<void()> onPress;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.fillRect(r, Qt::white);
        p.fillRect(r, QBrush(QColor(128, 128, 128), Qt::DiagCrossPattern));
        p.setPen(QPen(Qt::yellow, 1));
        p.drawRect(r);
    }
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        if (onPress) onPress();
    }
};

// An opaque rectangle with a blue border behind a board.
QWidget* BoardBackground(QWidget* parent, const QRect& geometry) {
    return looks::BorderedPanel(parent, geometry, Qt::white, QColor(0, 0, 255));
}

QComboBox* SizeChooser(QWidget* bar, const QString& name) {
    auto* c = new QComboBox(bar);
    c->setObjectName(name);
    c->setGeometry(TwRect(60, 60, 855, 360));
    c->setFont(looks::Tahoma(9.75));
    looks::StyleChooser(c, Qt::white, QColor(0, 0, 255), Qt::white);
    return c;
}

}  // namespace

BoardsPanel::BoardsPanel(BoardState& state, QWidget* parent)
    : QGroupBox(QStringLiteral("Στήλη"), parent), m_state(state) {
    setObjectName(QStringLiteral("Frame4"));
    looks::StyleFrame(this, QColor(192, 255, 192), QColor(0, 0, 0));

    struct BoardLayout {
        int barTop, backgroundTop, backgroundHeight, cellsTop, count;
        QString comboName, upTo, imageName, labelName;
    };
    const BoardLayout boards[2] = {
        {240, 720, 4455, 840, BoardState::kMainCount, QStringLiteral("Combo1"),
         QStringLiteral("ΕΩΣ 45"), QStringLiteral("Image3(0)"), QStringLiteral("Label1(%1)")},
        {5280, 5760, 2055, 5880, BoardState::kJokerCount, QStringLiteral("Combo2"),
         QStringLiteral("ΕΩΣ 20"), QStringLiteral("Image3(1)"), QStringLiteral("LabelZ(%1)")},
    };
    for (int b = 0; b < 2; ++b) {
        const BoardLayout& L = boards[b];
        BoardBackground(this, TwRect(120, L.backgroundTop, 2535, L.backgroundHeight));

        auto* bar = new QWidget(this);
        bar->setObjectName(b == 0 ? QStringLiteral("Picture1") : QStringLiteral("Picture2"));
        bar->setGeometry(TwRect(120, L.barTop, 2535, 495));
        looks::Paint(bar, QColor(0, 0, 255));
        (b == 0 ? m_mainSizeChooser : m_jokerSizeChooser) = SizeChooser(bar, L.comboName);
        auto* upTo = new QLabel(L.upTo, bar);
        upTo->setFont(looks::Tahoma(9.75));
        upTo->setGeometry(TwRect(1080, 100, 1000, 300));
        looks::SetLabelColours(upTo, Qt::white);
        auto* image = new StrikeImage(L.imageName, bar);
        image->setGeometry(TwRect(2160, 40, 360, 360));
        image->onPress = [this] { m_state.StrikeChosen(); };

        for (int k = 0; k < L.count; ++k) {
            auto* cell = new NumberCell(k + 1, this);
            cell->setObjectName(L.labelName.arg(k));
            cell->setGeometry(TwRect(240 + 480 * (k % 5), L.cellsTop + 480 * (k / 5), 375, 375));
            connect(cell, &NumberCell::stepRequested, this,
                    [this, b, k](int numbers) { Step(b, k, numbers); });
            connect(cell, &NumberCell::focused, this, [this, b, k] { MakeTabStop(b, k); });
            if (b == 0) {
                m_mainCells[static_cast<size_t>(k)] = cell;
                connect(cell, &NumberCell::pressed, this, [this, k] { m_state.ToggleMain(k); });
            } else {
                m_jokerCells[static_cast<size_t>(k)] = cell;
                connect(cell, &NumberCell::pressed, this, [this, k] { m_state.ToggleJoker(k); });
            }
        }
    }
    MakeTabStop(0, 0);
    MakeTabStop(1, 0);
    connect(&m_state, &BoardState::changed, this, &BoardsPanel::Redraw);
    Redraw();
}

NumberCell* BoardsPanel::Cell(int board, int k) const {
    return board == 0 ? MainCell(k) : JokerCell(k);
}

void BoardsPanel::MakeTabStop(int board, int k) {
    // One cell per board takes Tab, so Tab goes past a board in one step rather than 45; it is
    // the cell the keyboard or the mouse was last on, where the player comes back to.
    int& stop = m_tabStops[static_cast<size_t>(board)];
    if (NumberCell* old = Cell(board, stop)) old->setFocusPolicy(Qt::ClickFocus);
    stop = k;
    Cell(board, k)->setFocusPolicy(Qt::StrongFocus);
}

void BoardsPanel::Step(int board, int k, int numbers) {
    const int count = board == 0 ? BoardState::kMainCount : BoardState::kJokerCount;
    const int to = k + numbers;
    // Left and right run on through the rows in number order; nothing lies past either end.
    if (to >= 0 && to < count) Cell(board, to)->setFocus(Qt::OtherFocusReason);
}

void BoardsPanel::Redraw() {
    for (int k = 0; k < BoardState::kMainCount; ++k)
        m_mainCells[static_cast<size_t>(k)]->SetState(m_state.MainCell(k));
    for (int k = 0; k < BoardState::kJokerCount; ++k)
        m_jokerCells[static_cast<size_t>(k)]->SetState(m_state.JokerCell(k));
}
