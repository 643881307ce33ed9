#pragma once

#include <QWidget>

#include "systems/ColumnFilters.h"

// A filter's small bar chart: the share of the stored draws at each of its values (grouped when
// the values are many), the bars inside the filter's range in colour.
class FilterChart : public QWidget {
    Q_OBJECT
public:
    FilterChart(systems::Filter filter, QWidget* parent);
    void SetHistogram(systems::Histogram histogram);
    void SetRange(const systems::Range& range);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    systems::Filter m_filter;
    systems::Histogram m_histogram;
    systems::Range m_range;
};
