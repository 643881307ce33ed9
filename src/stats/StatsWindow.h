#pragma once

#include "widgets/SecondaryWindow.h"
#include "stats/ChartLook.h"
#include "stats/DrawStats.h"

class Database;
class Prompter;
class QFrame;
class QLabel;
class StatsChart;

// What the delay and the repetition windows share: the chart area with its axis letters, the
// two options that switch between them and the return button. Each window adds its summary box
// and feeds the charts its own values.
class StatsWindow : public SecondaryWindow {
    Q_OBJECT
public:
    // The values, as the window computed them at load; they live as long as the window.
    const DrawStats& Stats() const { return m_stats; }

Q_SIGNALS:
    // "Form3" or "Form4": the main window closes this window and opens the other one.
    void switchRequested(const QString& formName);

protected:
    StatsWindow(const QString& formName, Database& db, Prompter& prompter, QWidget* parent);

    StatsChart* Chart() const { return m_chart; }
    // The white summary box on the chart area, with the main and joker lines of the
    // largest value: caption, number (green), value (red), average.
    struct SummaryColumns {
        int number;
        int value;
        int average;
    };
    QFrame* AddSummary(const QRect& geometry, const QString& mainCaption,
                       const QString& jokerCaption, const SummaryColumns& columns);
    static QLabel* AddSummaryLabel(QFrame* box, const QString& name, const QString& text,
                                   const QRect& geometry, const QColor& colour);
    // Fills the two summary lines: "Label7(2)", "Label3", "Label7(4)" and their joker twins.
    void ShowSummary(const ChartLook& main, const ChartLook& joker);

private:
    DrawStats m_stats;
    StatsChart* m_chart = nullptr;
    QFrame* m_summary = nullptr;
};
