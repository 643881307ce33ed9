#pragma once

// Small helpers the secondary-window tests share: a draw table in a temporary jdata.mdb and a
// prompter that records what the player would have been shown.

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <vector>

#include "common/DrawFixtures.h"
#include "common/Prompter.h"
#include "common/RecordingPrompter.h"
#include "store/Database.h"
#include "store/Draw.h"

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
