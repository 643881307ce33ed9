#include "ticket/TicketBuilder.h"

#include <QTimer>

#include "common/Numeric.h"
#include "common/Prompter.h"
#include "recent/RecentDraws.h"
#include "store/Settings.h"
#include "ticket/BoardState.h"
#include "ticket/Exclusion.h"
#include "ticket/MyColumns.h"

namespace {

int CountStruck(const BoardState& board, BoardState::Board which) {
    int count = 0;
    for (int k = 0; k < BoardState::Size(which); ++k)
        if (board.CellOf(which, k) == BoardState::Cell::Struck) ++count;
    return count;
}

}  // namespace

TicketBuilder::TicketBuilder(BoardState& board, MyColumns& columns, RandomSource& random,
                             Prompter& prompter, const RecentDraws& recent, QObject* parent)
    : QObject(parent),
      m_board(board),
      m_columns(columns),
      m_random(random),
      m_prompter(prompter),
      m_recent(recent) {
    m_figures.fill(QStringLiteral("0"));
    // Its own timer until the window hands over Timer3.
    SetDemoTimer(new QTimer(this));
}

void TicketBuilder::SetDemoTimer(QTimer* timer) {
    if (!timer || timer == m_demoTimer) return;
    const bool running = IsDemoRunning();
    if (m_demoTimer) {
        m_demoTimer->stop();
        disconnect(m_demoTimer, nullptr, this, nullptr);
        if (m_demoTimer->parent() == this) m_demoTimer->deleteLater();
    }
    m_demoTimer = timer;
    m_demoTimer->setInterval(kDemoInterval);
    // A tick runs one whole generation; the event loop serves the stop button between ticks.
    connect(m_demoTimer, &QTimer::timeout, this, [this] { GenerateColumn(); });
    if (running) m_demoTimer->start();
}

QString TicketBuilder::SavedLine(int slot) const {
    const MyColumns::Slot& s = m_columns.At(slot);
    return FormatPairs(s.main) + QStringLiteral(" | ") + FormatPairs(s.joker);
}

void TicketBuilder::SetFigures(int from, int to, const QString& text) {
    for (int i = from; i <= to; ++i) m_figures[static_cast<size_t>(i)] = text;
    if (from == 0) m_shownSizes.reset();  // the system figures are gone
}

void TicketBuilder::ShowSystemRows(int n) {
    m_options.mainCount = n;
    m_options.followingCount = 1;
    ClearChosen();
    Q_EMIT systemRowsChanged();
}

void TicketBuilder::SetStrikePrevious(bool on) {
    if (m_options.strikePrevious == on) return;
    m_options.strikePrevious = on;
    Q_EMIT strikePreviousChanged(on);
}

void TicketBuilder::ClearChosen() {
    m_board.ClearChosen();
    SetFigures(0, 5, QStringLiteral("0"));
    Q_EMIT figuresChanged();
}

void TicketBuilder::ClearBoards() {
    m_board.ResetBoards();
    SetFigures(0, 7, QStringLiteral("0"));
    Q_EMIT figuresChanged();
}

void TicketBuilder::StrikeChosen() {
    m_board.StrikeChosen();
}

void TicketBuilder::ExcludeRecent(Database& db) {
    SetFigures(0, 7, QStringLiteral("0"));
    const ExcludedCounts counts = ExcludeRecentDraws(m_board, db, m_options.excludedDraws);
    m_figures[6] = QString::number(counts.main);
    m_figures[7] = QString::number(counts.joker);
    Q_EMIT figuresChanged();
}

bool TicketBuilder::GenerateColumn() {
    Generator generator(m_board, m_random);
    const Generator::Outcome outcome = generator.GenerateColumn(m_options, m_recent.Rows());
    m_lastRejections = outcome.rejections;
    // The released column's figures are gone whether or not a new one follows.
    SetFigures(0, 5, QStringLiteral("0"));
    if (!outcome.drawn) {
        Q_EMIT figuresChanged();
        StopDemo();
        m_prompter.Message(kTooFewText, kTooFewTitle, Prompter::Icon::Critical);
        return false;
    }
    Q_EMIT busy(true);
    // The struck-out numbers only: the new column's own numbers are not excluded.
    m_figures[6] = QString::number(CountStruck(m_board, BoardState::Board::Main));
    m_figures[7] = QString::number(CountStruck(m_board, BoardState::Board::Joker));
    ShowSystemFigures();
    StoreColumn();
    Q_EMIT busy(false);
    return true;
}

void TicketBuilder::ShowSystemFigures() {
    ApplySystemFigures(m_options.mainCount, m_options.jokerCount);
}

void TicketBuilder::RepriceSystemFigures() {
    if (m_shownSizes) ApplySystemFigures(m_shownSizes->first, m_shownSizes->second);
}

void TicketBuilder::ApplySystemFigures(int n, int j) {
    m_shownSizes = std::make_pair(n, j);
    const SystemFigureTexts texts = ComputeSystemFigures(n, j, ColumnPrice);
    const bool standard = FindStandardSystem(n) != nullptr;
    for (int i = 0; i < 6; ++i) {
        // Without a standard system its four figures keep what they read ("0").
        if (i >= 2 && !standard) continue;
        m_figures[static_cast<size_t>(i)] = texts[static_cast<size_t>(i)];
    }
    Q_EMIT figuresChanged();
}

void TicketBuilder::StoreColumn() {
    m_columns.Push(ChosenMainPairs(m_board), ChosenJokerPairs(m_board));
    m_rawColumns.clear();
    for (int s = 0; s < MyColumns::kSlots; ++s)
        m_rawColumns << m_columns.At(s).main + QStringLiteral(" - ") + m_columns.At(s).joker;
    Q_EMIT columnsChanged();
}

void TicketBuilder::ClearSavedColumns() {
    m_columns.Clear();
    Q_EMIT columnsChanged();
}

bool TicketBuilder::StartDemo() {
    ClearChosen();
    if (m_board.CountFreeMain() < m_options.mainCount ||
        m_board.CountFreeJoker() < m_options.jokerCount) {
        m_prompter.Message(kTooFewText, kTooFewTitle, Prompter::Icon::Critical);
        return false;
    }
    SetStrikePrevious(false);
    m_demoTimer->start();
    Q_EMIT demoChanged(true);
    return true;
}

void TicketBuilder::StopDemo() {
    if (!IsDemoRunning()) return;
    m_demoTimer->stop();
    Q_EMIT demoChanged(false);
}

bool TicketBuilder::IsDemoRunning() const {
    return m_demoTimer && m_demoTimer->isActive();
}
