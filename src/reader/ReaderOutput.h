#pragma once

#include <string>

#include "reader/WorkbookFile.h"

// What the reader child process writes on its standard output, one line a record, fields
// split by tabs:
//   F <i>                    file i begins (files are numbered in the order given)
//   S <name>                 a worksheet begins
//   R <row> <c1> .. <c11>    one row; a cell is "" (empty), "n<number>", "d<yyyy-MM-dd>" or
//                            "t<text>"
//   K <i>                    file i was read whole
//   X <i> <code>             file i could not be read (workbookfile::Failure)
//   U <reason>               the reader could not shut itself in its sandbox and read nothing
//                            (its only record)
// Texts are UTF-8 and escape backslash, tab, line feed and carriage return with a backslash.
// readerprotocol::Decode (ReaderProtocol.h) reads it back in the program.
namespace readeroutput {

void AppendBegin(std::string& out, int index);
void AppendWorkbook(std::string& out, const workbookfile::RawWorkbook& book);
void AppendEnd(std::string& out, int index);
void AppendFailure(std::string& out, int index, int code);
void AppendUnconfined(std::string& out, const std::string& reason);

}  // namespace readeroutput
