#pragma once

#include <QByteArray>
#include <QString>

#include "sync/Workbook.h"

// Reading one workbook file in this process. Only the reader child process calls this for
// downloaded files: the parsers run on untrusted bytes, and a crash there must not take the
// program (or its open database) with it.
namespace workbookfile {

// Why a file could not be read; the program turns these into Greek messages.
enum class Failure : int {
    None = 0,
    NotWorkbook = 1,  // neither an Excel 97-2003 file nor an .xlsx package
    Corrupt = 2,      // the parser refused it
    Protected = 3,    // password protected
    TooLarge = 4,     // a part that unpacks beyond the limit
    NoSheets = 5,     // a workbook without a worksheet
};

// Reads columns 1..11 of every worksheet. Returns Failure::None on success.
Failure Read(const QString& path, Workbook& book);

// The two readers, for callers that already know the format.
Failure ReadXls(const QString& path, Workbook& book);
Failure ReadXlsx(const QString& path, Workbook& book);

}  // namespace workbookfile
