// The .xls path: a file's bytes through FreeXL and our walk over its sheets and cells.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "MemoryFile.h"
#include "sync/WorkbookFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MemoryFile file(data, size);
    if (!file.Ok()) return 0;
    Workbook book;
    workbookfile::ReadXls(QString::fromStdString(file.Path()), book);
    return 0;
}
