#include "systems/FilterChart.h"

#include <QPainter>
#include <algorithm>

FilterChart::FilterChart(systems::Filter filter, QWidget* parent)
    : QWidget(parent), m_filter(filter) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FilterChart::SetHistogram(systems::Histogram histogram) {
    m_histogram = std::move(histogram);
    update();
}

void FilterChart::SetRange(const systems::Range& range) {
    m_range = range;
    update();
}

void FilterChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const systems::FilterRule& rule = systems::RuleOf(m_filter);
    const int bin = std::max(1, rule.chartBin);
    const int values = rule.maxValue - rule.minValue + 1;
    const int bars = (values + bin - 1) / bin;
    if (m_histogram.empty() || bars <= 0) return;
    std::vector<double> heights(static_cast<size_t>(bars), 0.0);
    for (size_t i = 0; i < m_histogram.size(); ++i)
        heights[i / static_cast<size_t>(bin)] += m_histogram[i];
    const double top = *std::max_element(heights.begin(), heights.end());
    if (top <= 0) return;
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    const double step = area.width() / bars;
    for (int b = 0; b < bars; ++b) {
        const int first = rule.minValue + b * bin;
        const int last = std::min(rule.maxValue, first + bin - 1);
        const bool inRange = last >= m_range.low && first <= m_range.high;
        const QColor colour = !inRange     ? QColor(200, 200, 200)
                              : m_range.on ? QColor(0, 0, 192)
                                           : QColor(120, 150, 220);
        const double h = area.height() * heights[static_cast<size_t>(b)] / top;
        p.fillRect(QRectF(area.left() + b * step + (step > 4 ? 1 : 0), area.bottom() - h,
                          std::max(1.0, step - (step > 4 ? 2 : 0)), h),
                   colour);
    }
}
