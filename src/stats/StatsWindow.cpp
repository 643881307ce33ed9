#include "stats/StatsWindow.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "common/Prompter.h"
#include "common/Twips.h"
#include "stats/StatsChart.h"
#include "store/Database.h"

namespace {

const QColor kGrey(128, 128, 128);

QString Other(const QString& formName) {
    return formName == QLatin1String("Form3") ? QStringLiteral("Form4") : QStringLiteral("Form3");
}

}  // namespace

StatsWindow::StatsWindow(const QString& formName, Database& db, Prompter& prompter, QWidget* parent)
    : SecondaryWindow(formName, QStringLiteral("Στατιστικά στοιχεία"), Qt::white, parent) {
    // The axis letters stand stacked in a narrow strip left of the charts.
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture2"));
    strip->setGeometry(TwRect(120, 0, 375, 8535));
    QFont letterFont = font();
    letterFont.setPointSizeF(11.25);
    const QStringList letters = {"1", "-", "4", "5", "J", "O", "K", "E", "R"};
    for (int k = 0; k < letters.size(); ++k) {
        auto* letter = new QLabel(letters[k], strip);
        letter->setObjectName(QStringLiteral("Label6(%1)").arg(k));
        const int top = k < 4 ? 840 + 360 * k : 5280 + 480 * (k - 4);
        letter->setGeometry(TwRect(0, top, 375, 375));
        letter->setAlignment(Qt::AlignCenter);
        letter->setFont(letterFont);
        QPalette pal = letter->palette();
        pal.setColor(QPalette::WindowText, QColor(128, 128, 255));
        letter->setPalette(pal);
    }

    m_chart = new StatsChart(this);

    QFont optionFont = font();
    optionFont.setPointSizeF(9.75);
    const bool delays = formName == QLatin1String("Form3");
    const QStringList captions = {QStringLiteral("Καθυστερήσεις"), QStringLiteral("Επαναλήψεις")};
    for (int k = 0; k < 2; ++k) {
        auto* option = new QRadioButton(captions[k], this);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(k));
        option->setGeometry(TwRect(720, 8880 + 480 * k, 3615, 255));
        option->setFont(optionFont);
        QPalette pal = option->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
        option->setPalette(pal);
        const bool own = (k == 0) == delays;
        option->setChecked(own);
        if (!own)
            connect(option, &QRadioButton::clicked, this,
                    [this, formName] { Q_EMIT switchRequested(Other(formName)); });
    }
    AddReturnButton(10920, 8760);
    connect(this, &StatsWindow::switchRequested, this, [this] { MarkLeaving(); });

    QString error;
    Snapshot snapshot = db.OpenSnapshot(Database::kSelectDrawsByKlir, &error);
    m_stats = ComputeDrawStats(snapshot);
    if (!error.isEmpty()) {
        // Shown once the window is up; the charts stay empty meanwhile.
        QTimer::singleShot(0, this, [&prompter, error] {
            prompter.Message(
                QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των κληρώσεων.\n\n%1").arg(error),
                QStringLiteral("Στατιστικά στοιχεία"), Prompter::Icon::Critical);
        });
    }
}

QLabel* StatsWindow::AddSummaryLabel(QFrame* box, const QString& name, const QString& text,
                                     const QRect& geometry, const QColor& colour) {
    auto* label = new QLabel(text, box);
    label->setObjectName(name);
    label->setGeometry(geometry);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

QFrame* StatsWindow::AddSummary(const QRect& geometry, const QString& mainCaption,
                                const QString& jokerCaption, const SummaryColumns& c) {
    m_summary = new QFrame(m_chart);
    m_summary->setObjectName(QStringLiteral("Frame1"));
    m_summary->setGeometry(geometry);
    QPalette pal = m_summary->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_summary->setPalette(pal);
    m_summary->setAutoFillBackground(true);
    for (int line = 0; line < 2; ++line) {
        const int top = 480 + 360 * line;
        AddSummaryLabel(m_summary, QStringLiteral("Label7(%1)").arg(line),
                        line == 0 ? mainCaption : jokerCaption,
                        TwRect(120, top, c.number - 120, 255), kGrey);
        AddSummaryLabel(m_summary, QStringLiteral("Label7(%1)").arg(2 + line), QString(),
                        TwRect(c.number, top, c.value - c.number, 255), QColor(0, 128, 0));
        AddSummaryLabel(m_summary, line == 0 ? QStringLiteral("Label3") : QStringLiteral("Label5"),
                        QString(), TwRect(c.value, top, c.average - c.value, 255),
                        QColor(255, 0, 0));
        AddSummaryLabel(m_summary, QStringLiteral("Label7(%1)").arg(4 + line), QString(),
                        TwRect(c.average, top, 5775 - c.average, 255), kGrey);
    }
    return m_summary;
}

void StatsWindow::ShowSummary(const ChartLook& main, const ChartLook& joker) {
    int line = 0;
    for (const ChartLook* look : {&main, &joker}) {
        m_summary->findChild<QLabel*>(QStringLiteral("Label7(%1)").arg(2 + line))
            ->setText(look->topNumber > 0 ? QString::number(look->topNumber) : QString());
        m_summary
            ->findChild<QLabel*>(line == 0 ? QStringLiteral("Label3") : QStringLiteral("Label5"))
            ->setText(QString::number(look->max));
        m_summary->findChild<QLabel*>(QStringLiteral("Label7(%1)").arg(4 + line))
            ->setText(look->average);
        ++line;
    }
    m_chart->Show(main, joker);
}
