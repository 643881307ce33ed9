#pragma once

#include <QByteArray>
#include <vector>

#include "sync/Workbook.h"

// Reads back in the program what the reader child process wrote (see ReaderOutput.h).
namespace readerprotocol {

struct Decoded {
    std::vector<Workbook> books;  // one per file that was read whole, in order
    int lastBegun = -1;           // the file being read when the output stopped
    int failedIndex = -1;         // the file the reader reported as unreadable
    int failureCode = 0;
    bool malformed = false;  // output that this protocol cannot have produced
};
Decoded Decode(const QByteArray& output);

}  // namespace readerprotocol
