#pragma once

#include "stats/StatsWindow.h"

// Form3: how many draws ago each main number and each joker last came up.
class DelayWindow final : public StatsWindow {
    Q_OBJECT
public:
    DelayWindow(Database& db, Prompter& prompter, QWidget* parent = nullptr);
};
