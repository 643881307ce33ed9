// The .xlsx reader past the ZIP layer. Mutating a file's bytes mostly breaks a CRC or the
// deflate stream, so the XML of the parts is hardly ever reached; here the input is the parts
// themselves, packed into a package (stored, with correct checksums) for every execution:
//   @@ <part name>\n<bytes of the part>\n@@ <next part name>\n...
// Each package is read twice, by the quick scanner of the plain form (with the general XML
// reader behind it) and by the general reader alone; any difference between the two aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "XlsxParts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<xlsxparts::Part> parts =
        xlsxparts::SplitParts(std::string_view(reinterpret_cast<const char*>(data), size));
    if (parts.empty()) return -1;  // not worth keeping in the corpus
    const std::string package = xlsxparts::Pack(parts);
    if (package.empty()) return -1;
    const xlsxparts::TwoReads reads = xlsxparts::ReadBothWays(package.data(), package.size());
    if (reads.quick != reads.general) {
        std::fprintf(stderr, "quick read:\n%s\ngeneral read:\n%s\n", reads.quick.c_str(),
                     reads.general.c_str());
        std::abort();
    }
    return 0;
}
