#pragma once

#include <QWidget>
#include <vector>

#include "stats/ChartLook.h"

class QFrame;
class QLabel;

// The chart area of both statistics windows: the main chart (numbers 1..45) above the joker
// chart (1..20), each a row of bars with the value over and the number under each bar. It only
// shows the looks it is given.
class StatsChart final : public QWidget {
    Q_OBJECT
public:
    explicit StatsChart(QWidget* parent = nullptr);

    void Show(const ChartLook& main, const ChartLook& joker);

private:
    struct Column {
        QFrame* bar = nullptr;
        QLabel* number = nullptr;
        QLabel* value = nullptr;
    };
    std::vector<Column> BuildChart(int count, const QString& barName, const QString& numberName,
                                   const QString& valueName, int barTop, int numberTop,
                                   int valueTop, const QColor& fill);
    static void ShowChart(const std::vector<Column>& columns, const ChartLook& look, int barTop);

    std::vector<Column> m_main;
    std::vector<Column> m_joker;
};
