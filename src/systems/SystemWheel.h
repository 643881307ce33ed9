#pragma once

#include <QString>
#include <vector>

#include "systems/SystemColumns.h"
#include "wheel/WheelProblem.h"
#include "wheel/WheelWins.h"

// The player's numbers as the reduced-systems engine sees them. The engine builds over the
// numbers that are not fixed, with columns of 5 − fixed numbers; the fixed ones go back into
// every column. A promise is kept in the engine's terms ("t if m" over the other numbers) and
// said in the player's.
namespace systems {

struct Guarantee {
    int t = 0;  // numbers in one column, among the other numbers
    int m = 0;  // of the other numbers drawn
    bool operator==(const Guarantee&) const = default;
};

WheelProblem ProblemFor(int others, int fixedCount, Guarantee g);
// The promises worth building for that many other numbers: every one the engine takes, the
// full system (t = m = the column's size) left out, as it is the "Πλήρες" way.
std::vector<Guarantee> GuaranteeChoices(int others, int fixedCount);
// "3 αν 4"; with fixed numbers "4 αν σταθερά + 3" (the column's count includes the fixed ones).
QString GuaranteeName(Guarantee g, int fixedCount);
// The promise as the player reads it: "αν κληρωθούν 4 από τους αριθμούς σας, 3 σε μία στήλη";
// "αν κληρωθούν τα σταθερά και 3 από τα υπόλοιπα, 4 σε μία στήλη".
QString PromiseText(Guarantee g, int fixedCount);

// Columns between the two forms: bit i of an engine column is others[i].
std::vector<WheelColumn> ToWheel(const std::vector<Column>& columns,
                                 const std::vector<int>& others);
std::vector<Column> FromWheel(const std::vector<WheelColumn>& columns,
                              const std::vector<int>& others, const std::vector<int>& fixed);

// How many of the cases of a promise some column still keeps, after filters took columns away.
struct Coverage {
    long long covered = 0;
    long long total = 0;
    bool All() const { return covered == total; }
    double Share() const { return total > 0 ? double(covered) / double(total) : 0.0; }
};
Coverage MeasureGuarantee(const WheelProblem& problem, const std::vector<WheelColumn>& columns);
// "καλύπτει όλες τις περιπτώσεις 3 αν 4" or "καλύπτει το 96,2% των περιπτώσεων 3 αν 4".
QString CoverageText(const Coverage& coverage, Guarantee g, int fixedCount);

// The engine's table of what the columns win, for any set of the player's columns.
WheelWins WinsOf(const std::vector<Column>& columns, const std::vector<int>& others,
                 const std::vector<int>& fixed);

}  // namespace systems
