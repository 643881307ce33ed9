#pragma once

// Helpers shared by the ticket and recent-draws tests: draws from the committed CSV made from
// the operator's 2024 workbook, a database in a temporary folder, a recording message fake and
// a random source that plays back given values.

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "common/DrawFixtures.h"
#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/RecordingPrompter.h"
#include "store/Database.h"
#include "store/Draw.h"

// The last 40 draws of 2024 (2813..2852), oldest first; see tests/data/make_recent_draws.py.
inline std::vector<Draw> RealDraws() {
    std::vector<Draw> draws;
    QFile file(qEnvironmentVariable("NUMVIO_TEST_DATA") + QStringLiteral("/recent_draws.csv"));
    if (!file.open(QIODevice::ReadOnly)) return draws;
    file.readLine();
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(','));
        if (f.size() != 11) continue;
        Draw d;
        d.KLIR = static_cast<std::int16_t>(f[0].toInt());
        d.hmer = QDate::fromString(f[1], Qt::ISODate);
        for (int i = 0; i < 5; ++i)
            d.no[static_cast<size_t>(i)] = static_cast<std::int16_t>(f[2 + i].toInt());
        d.joker = static_cast<std::int16_t>(f[7].toInt());
        d.stiles = f[8].toInt();
        d.e5_1 = f[9].toInt();
        d.k5_1 = f[10].toFloat();
        draws.push_back(d);
    }
    return draws;
}

// jdata.mdb in a fresh temporary folder holding exactly the given draws.
class FixtureDatabase {
public:
    explicit FixtureDatabase(const std::vector<Draw>& draws) {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        QCOMPARE(db.Open(m_dir.path()), QString());
        QCOMPARE(db.ReplaceDraws(draws), QString());
    }
    Database db;

private:
    QTemporaryDir m_dir;
};

// Plays back the given values in turn, then starts again.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : m_values(std::move(values)) {}
    double Next() override { return m_values[m_next++ % m_values.size()]; }

private:
    std::vector<double> m_values;
    size_t m_next = 0;
};
