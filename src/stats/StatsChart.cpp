#include "stats/StatsChart.h"

#include <QFrame>
#include <QLabel>
#include <cmath>

#include "common/Twips.h"

namespace {

const QColor kNumberBlue(0, 0, 255);
const QColor kValueBlue(128, 128, 255);
const QColor kRed(255, 0, 0);

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

void SetBold(QWidget* w, bool bold) {
    QFont f = w->font();
    if (f.bold() == bold) return;
    f.setBold(bold);
    w->setFont(f);
}

int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

}  // namespace

StatsChart::StatsChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setGeometry(TwRect(720, 120, 10935, 8415));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    setAutoFillBackground(true);
    m_main = BuildChart(45, QStringLiteral("Shape1"), QStringLiteral("Label1"),
                        QStringLiteral("Label4"), 0, 3840, 3600, QColor(255, 255, 128));
    m_joker = BuildChart(20, QStringLiteral("Shape2"), QStringLiteral("Label2"),
                         QStringLiteral("LabelZ"), 4320, 8160, 7920, QColor(192, 255, 192));
}

std::vector<StatsChart::Column> StatsChart::BuildChart(int count, const QString& barName,
                                                       const QString& numberName,
                                                       const QString& valueName, int barTop,
                                                       int numberTop, int valueTop,
                                                       const QColor& fill) {
    std::vector<Column> columns(static_cast<size_t>(count));
    QFont numberFont = font();
    numberFont.setPointSizeF(8.25);
    // Bars first, labels after: later children lie on top, so the values stay readable.
    for (int j = 0; j < count; ++j) {
        auto* bar = new QFrame(this);
        bar->setObjectName(QStringLiteral("%1(%2)").arg(barName).arg(j));
        bar->setFrameShape(QFrame::Box);
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, fill);
        pal.setColor(QPalette::WindowText, Qt::black);
        bar->setPalette(pal);
        bar->setAutoFillBackground(true);
        bar->setGeometry(TwRect(240 * j, barTop, 255, ChartRules::kBarHeight));
        columns[static_cast<size_t>(j)].bar = bar;
    }
    for (int j = 0; j < count; ++j) {
        auto* number = new QLabel(QString::number(j + 1), this);
        number->setObjectName(QStringLiteral("%1(%2)").arg(numberName).arg(j));
        number->setGeometry(TwRect(240 * j, numberTop, 255, 255));
        number->setFrameShape(QFrame::Box);
        number->setAlignment(Qt::AlignCenter);
        number->setFont(numberFont);
        QPalette pal = number->palette();
        pal.setColor(QPalette::Window, QColor(224, 224, 224));
        pal.setColor(QPalette::WindowText, kNumberBlue);
        number->setPalette(pal);
        number->setAutoFillBackground(true);
        columns[static_cast<size_t>(j)].number = number;

        auto* value = new QLabel(QStringLiteral("00"), this);
        value->setObjectName(QStringLiteral("%1(%2)").arg(valueName).arg(j));
        value->setGeometry(TwRect(240 * j, valueTop, 255, 255));
        value->setAlignment(Qt::AlignCenter);
        columns[static_cast<size_t>(j)].value = value;
    }
    return columns;
}

void StatsChart::Show(const ChartLook& main, const ChartLook& joker) {
    ShowChart(m_main, main, 0);
    ShowChart(m_joker, joker, 4320);
}

void StatsChart::ShowChart(const std::vector<Column>& columns, const ChartLook& look, int barTop) {
    // All bars of a chart share one base line, whatever the rounding of their tops.
    const int base = TwipsToPixels(barTop + ChartRules::kBarHeight);
    for (size_t j = 0; j < columns.size(); ++j) {
        const Column& c = columns[j];
        if (j >= look.bars.size()) break;
        const BarLook& bar = look.bars[j];
        const int top = TwipsToPixels(bar.top);
        c.bar->setGeometry(Tw(240 * static_cast<int>(j)), top, Tw(255), base - top);
        c.bar->setVisible(base > top);
        c.value->setGeometry(Tw(240 * static_cast<int>(j)), TwipsToPixels(bar.valueTop),
                             Tw(bar.valueWidth), Tw(255));
        c.value->setText(bar.valueText);
        SetTextColour(c.value, bar.valueRed ? kRed : kValueBlue);
        SetBold(c.value, bar.valueBold);
        SetTextColour(c.number, bar.numberRed ? kRed : kNumberBlue);
        SetBold(c.number, bar.numberBold);
    }
}
