#pragma once

// Small helpers the secondary-window tests share: a draw table in a temporary jdata.mdb and a
// prompter that records what the player would have been shown.

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <vector>

#include "common/Prompter.h"
#include "common/RecordingPrompter.h"
#include "store/Database.h"
#include "store/Draw.h"

inline Draw MakeDraw(int klir, QDate day, std::array<int, 5> numbers, int joker, int e5_1 = 1,
                     float k5_1 = 0, int stiles = 1000) {
    Draw d;
    d.KLIR = static_cast<std::int16_t>(klir);
    d.hmer = day;
    for (size_t i = 0; i < 5; ++i) d.no[i] = static_cast<std::int16_t>(numbers[i]);
    d.joker = static_cast<std::int16_t>(joker);
    d.e5_1 = e5_1;
    d.k5_1 = k5_1;
    d.stiles = stiles;
    return d;
}

// A jdata.mdb of its own holding exactly the given draws (in the order given).
struct TempDatabase {
    explicit TempDatabase(std::vector<Draw> draws = {}) {
        db.SetInitialDraws(std::move(draws));
        error = db.Open(dir.path());
    }
    QTemporaryDir dir;
    Database db;
    QString error;
};
