#pragma once

#include <QByteArray>
#include <QString>

struct CheckResult;

// The result list as a spreadsheet opens it under Greek settings: UTF-8 with a byte-order mark,
// ";" between fields, every line with the same fields so that the file is one table. A few lines
// on top say what was checked: the column or system with its number of columns, the draws chosen
// (drawsChosen, as the chooser names them) and how many, and the totals per tier under the tier
// fields of the header line that follows; then one line per draw. Counts are plain integers.
QByteArray CheckCsv(const CheckResult& result, const QString& drawsChosen);
// Writes the CSV through a temporary file renamed into place; a Greek message on failure.
QString SaveCheckCsv(const QString& path, const CheckResult& result, const QString& drawsChosen);
