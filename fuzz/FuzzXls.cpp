// The .xls path: a file's bytes through FreeXL and our walk over its sheets and cells.
#include <cstddef>
#include <cstdint>

#include "MemoryFile.h"
#include "reader/WorkbookFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // FreeXL opens files by name only.
    const MemoryFile file(data, size);
    if (!file.Ok()) return 0;
    workbookfile::RawWorkbook book;
    workbookfile::ReadXls(file.Path().c_str(), book);
    return 0;
}
