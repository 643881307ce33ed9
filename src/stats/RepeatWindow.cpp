#include "stats/RepeatWindow.h"

#include <QFrame>
#include <QLabel>

#include "common/Twips.h"
#include "stats/ChartLook.h"

RepeatWindow::RepeatWindow(Database& db, Prompter& prompter, QWidget* parent)
    : StatsWindow(QStringLiteral("Form4"), db, prompter, parent) {
    QFrame* box =
        AddSummary(TwRect(5040, 4800, 5775, 2295), QStringLiteral("μέγιστες επαναλήψεις 1-45"),
                   QStringLiteral("μέγιστη επανάληψη joker"), {2400, 3000, 3840});
    const QColor grey(128, 128, 128);
    AddSummaryLabel(box, QStringLiteral("Label7(6)"), QStringLiteral("Σύνολο κληρώσεων"),
                    TwRect(120, 120, 2280, 255), grey);
    const DrawStats& s = Stats();
    // "2000 (1-2000)": the rows counted and the draw numbers of the oldest and the newest.
    const QString counted =
        s.draws > 0 ? QStringLiteral("%1 (%2-%3)").arg(s.draws).arg(s.firstKlir).arg(s.lastKlir)
                    : QStringLiteral("0");
    AddSummaryLabel(box, QStringLiteral("Label7(7)"), counted, TwRect(2400, 120, 2895, 255), grey);
    ShowSummary(LayOutChart(s.mainCount, ChartRules::MainRepeats()),
                LayOutChart(s.jokerCount, ChartRules::JokerRepeats()));
}
