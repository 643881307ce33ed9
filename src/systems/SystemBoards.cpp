#include "systems/SystemBoards.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "common/Twips.h"
#include "systems/SystemColumns.h"
#include "ticket/NumberCell.h"
#include "widgets/Looks.h"

namespace {

// A fixed number stands out from the chosen ones: white on green, bold.
const NumberCell::Look kFixedLook{QColor(0, 100, 0), false, Qt::white, true, QColor(0, 150, 0)};

QLabel* BarText(QWidget* bar, const QString& name) {
    auto* label = new QLabel(bar);
    label->setObjectName(name);
    label->setFont(looks::Tahoma(9.75, true));
    label->setGeometry(TwRect(90, 100, 1500, 300));
    looks::SetLabelColours(label, Qt::white);
    return label;
}

}  // namespace

SystemBoards::SystemBoards(const NumberChoice& choice, QWidget* parent)
    : QGroupBox(QStringLiteral("Αριθμοί"), parent), m_choice(choice) {
    setObjectName(QStringLiteral("Frame1"));
    looks::StyleFrame(this, QColor(192, 255, 192), QColor(0, 0, 0));

    struct Layout {
        int barTop, backgroundTop, backgroundHeight, cellsTop, count;
        QString cellName;
    };
    const Layout boards[2] = {
        {240, 720, 4455, 840, 45, QStringLiteral("Label1(%1)")},
        {5280, 5760, 2055, 5880, 20, QStringLiteral("LabelZ(%1)")},
    };
    for (int b = 0; b < 2; ++b) {
        const Layout& L = boards[b];
        looks::BorderedPanel(this, TwRect(120, L.backgroundTop, 2535, L.backgroundHeight),
                             Qt::white, QColor(0, 0, 255));
        auto* bar = new QWidget(this);
        bar->setGeometry(TwRect(120, L.barTop, 2535, 495));
        looks::Paint(bar, QColor(0, 0, 255));
        (b == 0 ? m_mainCount : m_jokerCount) =
            BarText(bar, b == 0 ? QStringLiteral("Label2(0)") : QStringLiteral("Label2(1)"));
        if (b == 0) {
            m_fixedMode = new QToolButton(bar);
            m_fixedMode->setObjectName(QStringLiteral("Command7"));
            m_fixedMode->setText(QStringLiteral("Σταθεροί"));
            m_fixedMode->setCheckable(true);
            m_fixedMode->setGeometry(TwRect(1560, 75, 915, 345));
            m_fixedMode->setToolTip(
                QStringLiteral("Πατημένο: κάθε κλικ κάνει τον αριθμό σταθερό (σε κάθε στήλη) ή "
                               "τον ξεκάνει. Το ίδιο κάνει και το δεξί κλικ. Έως %1 σταθεροί.")
                    .arg(NumberChoice::kMaxFixed));
        }
        for (int k = 0; k < L.count; ++k) {
            auto* cell = new NumberCell(k + 1, this);
            cell->setObjectName(L.cellName.arg(k));
            cell->setGeometry(TwRect(240 + 480 * (k % 5), L.cellsTop + 480 * (k / 5), 375, 375));
            if (b == 0) {
                m_main[static_cast<size_t>(k)] = cell;
                cell->installEventFilter(this);
                connect(cell, &NumberCell::pressed, this,
                        [this, k] { Q_EMIT mainPressed(k + 1, m_fixedMode->isChecked()); });
            } else {
                m_jokers[static_cast<size_t>(k)] = cell;
                connect(cell, &NumberCell::pressed, this,
                        [this, k] { Q_EMIT jokerPressed(k + 1); });
            }
        }
    }
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("Label3"));
    m_hint->setGeometry(TwRect(120, 7860, 2535, 540));
    m_hint->setFont(looks::Tahoma(8));
    m_hint->setWordWrap(true);
    looks::SetLabelColours(m_hint, QColor(64, 64, 64));
    Redraw();
}

bool SystemBoards::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (auto* cell = qobject_cast<NumberCell*>(watched)) {
            Q_EMIT mainPressed(cell->Number(), true);
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void SystemBoards::Redraw() {
    for (int n = 1; n <= 45; ++n) {
        NumberCell* cell = MainCell(n);
        switch (m_choice.MainMark(n)) {
            case NumberChoice::Mark::Free:
                cell->SetState(BoardState::Cell::Allowed);
                break;
            case NumberChoice::Mark::Chosen:
                cell->SetState(BoardState::Cell::Chosen);
                break;
            case NumberChoice::Mark::Fixed:
                cell->SetLook(kFixedLook);
                break;
        }
    }
    for (int n = 1; n <= 20; ++n)
        JokerCell(n)->SetState(m_choice.IsJoker(n) ? BoardState::Cell::Chosen
                                                   : BoardState::Cell::Allowed);
    m_mainCount->setText(QStringLiteral("Αριθμοί: %1").arg(m_choice.Numbers().size()));
    const std::vector<int> fixed = m_choice.Fixed();
    m_hint->setText(fixed.empty() ? QStringLiteral("Κλικ: παίζεται ή όχι.\nΔεξί κλικ: σταθερός "
                                                   "σε κάθε στήλη.")
                                  : QStringLiteral("Σταθεροί (σε κάθε στήλη): %1")
                                        .arg(systems::NumbersText(fixed, QLatin1Char(','))));
    m_jokerCount->setText(QStringLiteral("Τζόκερ: %1").arg(m_choice.Jokers().size()));
}
