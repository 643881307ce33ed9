#pragma once

#include <string>

#include "reader/ReaderFormat.h"
#include "reader/WorkbookFile.h"

// The records the reader child process writes on its standard output (ReaderFormat.h);
// readerprotocol::Decode (sync/ReaderProtocol.h) reads them back in the program.
namespace readeroutput {

void AppendBegin(std::string& out, int index);
void AppendWorkbook(std::string& out, const workbookfile::RawWorkbook& book);
void AppendEnd(std::string& out, int index);
void AppendFailure(std::string& out, int index, readerformat::Failure failure);
void AppendUnconfined(std::string& out, const std::string& reason);

}  // namespace readeroutput
