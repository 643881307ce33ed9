// The .xlsx reader on a file's bytes: the ZIP package as it comes from the network.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "MemoryFile.h"
#include "sync/WorkbookFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MemoryFile file(data, size);
    if (!file.Ok()) return 0;
    Workbook book;
    workbookfile::ReadXlsx(QString::fromStdString(file.Path()), book);
    return 0;
}
