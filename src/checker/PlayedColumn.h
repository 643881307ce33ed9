#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A column or a system as the player plays it: 5 to 45 main numbers of 1..45 and 1 to 20 joker
// numbers of 1..20, each list ascending and without repeats.
struct PlayedColumn {
    std::vector<int> main;
    std::vector<int> jokers;
    // A system of chosen columns (a reduced or filtered one kept from the systems window): each
    // five of `main`, ascending. Empty for a full system, which stands for every five of `main`.
    std::vector<std::array<std::uint8_t, 5>> chosen;

    bool IsSystem() const { return main.size() > 5 || jokers.size() > 1; }
    // The columns the system stands for: C(n, 5), or the chosen ones, for every joker number.
    long long ColumnCount() const;
    // The chosen columns as kept, each in the saved-column form: "0307112241 0307112244".
    QString ChosenPairs() const;
    // Chosen columns kept in that form; nullopt when one is not five of the main numbers.
    static std::optional<std::vector<std::array<std::uint8_t, 5>>> ChosenFromPairs(
        const QString& pairs, const std::vector<int>& main);
    // The typed form: "3 11 22 28 41 + 16".
    QString Text() const;
    // The saved-column form, two digits a number: "0311222841", "16".
    QString MainPairs() const;
    QString JokerPairs() const;
    // A column kept in that form; nullopt when the texts do not make a valid column.
    static std::optional<PlayedColumn> FromPairs(const QString& mainPairs,
                                                 const QString& jokerPairs);

    bool operator==(const PlayedColumn&) const = default;
};

struct ParsedColumn {
    PlayedColumn column;
    QString error;  // a Greek message naming the fault; empty when the text is a valid column
};

// Reads a typed column: main numbers, "+", joker numbers, separated by blanks or commas
// ("3 11 22 28 41 + 16", "3,11,22,28,41,44,45 + 16,7"). Pasted text reads as it looks: any
// Unicode space separates, full-width digits and "＋" are the plain ones. A message quotes at
// most a short piece of the item at fault.
ParsedColumn ParseColumn(const QString& text);
// The form ParseColumn reads, in one short line for under the entry box.
QString ColumnFormHint();
