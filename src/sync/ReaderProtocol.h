#pragma once

#include <QByteArray>
#include <vector>

#include "sync/Workbook.h"

// What the reader child process writes on its standard output, one line a record, fields
// split by tabs:
//   F <i>            file i begins (files are numbered in the order given)
//   S <name>         a worksheet begins
//   R <row> <c1> .. <c11>   one row; a cell is "" (empty), "n<number>", "d<yyyy-MM-dd>" or
//   "t<text>" K <i>            file i was read whole X <i> <code>     file i could not be read
//   (workbookfile::Failure)
// Texts escape backslash, tab, line feed and carriage return with a backslash.
namespace readerprotocol {

void AppendBegin(QByteArray& out, int index);
void AppendWorkbook(QByteArray& out, const Workbook& book);
void AppendEnd(QByteArray& out, int index);
void AppendFailure(QByteArray& out, int index, int code);

struct Decoded {
    std::vector<Workbook> books;  // one per file that was read whole, in order
    int lastBegun = -1;           // the file being read when the output stopped
    int failedIndex = -1;         // the file the reader reported as unreadable
    int failureCode = 0;
    bool malformed = false;  // output that this protocol cannot have produced
};
Decoded Decode(const QByteArray& output);

}  // namespace readerprotocol
