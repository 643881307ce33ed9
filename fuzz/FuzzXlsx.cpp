// The .xlsx reader on a file's bytes: the ZIP package as it comes from the network.
#include <cstddef>
#include <cstdint>

#include "reader/WorkbookFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    workbookfile::RawWorkbook book;
    workbookfile::ReadXlsxBytes(data, size, book);
    return 0;
}
