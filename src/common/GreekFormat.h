#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

// Texts under Greek regional settings: "," for decimals, "." for thousands.
namespace greek {

inline const QChar kEuro(0x20AC);

const QLocale& Locale();

// "0.00": at least one integer digit, exactly two decimals, no grouping (0.3 -> "0,30").
QString Fixed2(double value);
// "0,000" / "00,000,000": grouped by thousands, no decimals, zero-filled to minDigits digits
// (750 -> "0.750" with 4 digits; 1234567 -> "01.234.567" with 8).
QString Grouped(double value, int minDigits);
// An amount to the cent, grouped by thousands: 1234.5 -> "1.234,50", -0.5 -> "-0,50".
QString GroupedCents(double value);
// The same for scripts: a dot and two decimals, no grouping (1234.5 -> "1234.50").
QString PlainCents(double value);
// "dd/mm/yyyy".
QString Date(const QDate& date);
// A price as the main window shows it: "0,30€".
QString Price(double value);
// A number typed by the player or written by the operator in Greek form: "1,25" -> 1.25,
// "1.250" -> 1250, "3.000.000,00" -> 3000000. Blanks around are ignored. Nothing -> nullopt.
// The operator's plain shapes are read by hand; anything else goes through ParseNumberGeneral.
std::optional<double> ParseNumber(const QString& text);
// The same reading done by QLocale alone, for every shape; ParseNumber always agrees with it.
std::optional<double> ParseNumberGeneral(const QString& text);

}  // namespace greek
