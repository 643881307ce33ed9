#include "stats/DelayWindow.h"

#include "common/Twips.h"
#include "stats/ChartLook.h"

DelayWindow::DelayWindow(Database& db, Prompter& prompter, QWidget* parent)
    : StatsWindow(QStringLiteral("Form3"), db, prompter, parent) {
    AddSummary(TwRect(5040, 4440, 5775, 3135), QStringLiteral("μέγιστη καθυστέριση 1-45"),
               QStringLiteral("μέγιστη καθυστέριση joker"), {2400, 2760, 3600});
    ShowSummary(LayOutChart(Stats().mainDelay, ChartRules::MainDelays()),
                LayOutChart(Stats().jokerDelay, ChartRules::JokerDelays()));
}
