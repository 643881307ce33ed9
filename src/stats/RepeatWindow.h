#pragma once

#include "stats/StatsWindow.h"

// Form4: how many draws hold each main number and each joker, over the whole table.
class RepeatWindow final : public StatsWindow {
    Q_OBJECT
public:
    RepeatWindow(Database& db, Prompter& prompter, QWidget* parent = nullptr);
};
