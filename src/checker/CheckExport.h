#pragma once

#include <QByteArray>
#include <QString>

struct CheckResult;

// The result list as a spreadsheet opens it under Greek settings: UTF-8 with a byte-order mark,
// ";" between fields, one line per draw under a header line. Counts are plain integers.
QByteArray CheckCsv(const CheckResult& result);
// Writes the CSV through a temporary file renamed into place; a Greek message on failure.
QString SaveCheckCsv(const QString& path, const CheckResult& result);
