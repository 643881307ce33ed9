// The .xlsx reader past the ZIP layer. Mutating a file's bytes mostly breaks a CRC or the
// deflate stream, so the XML of the parts is hardly ever reached; here the input is the parts
// themselves, packed into a package (stored, with correct checksums) for every execution:
//   @@ <part name>\n<bytes of the part>\n@@ <next part name>\n...
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sync/WorkbookFile.h"

namespace {

struct Part {
    std::string name;
    std::string_view bytes;
};

std::vector<Part> SplitParts(std::string_view input) {
    static constexpr std::string_view kMark = "@@ ";
    std::vector<Part> parts;
    if (input.substr(0, kMark.size()) != kMark) return parts;
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t nameEnd = input.find('\n', at);
        if (nameEnd == std::string_view::npos) break;
        const std::string name(input.substr(at + kMark.size(), nameEnd - at - kMark.size()));
        const std::size_t next = input.find("\n@@ ", nameEnd);
        const std::size_t end = next == std::string_view::npos ? input.size() : next;
        parts.push_back({name, input.substr(nameEnd + 1, end - nameEnd - 1)});
        at = next == std::string_view::npos ? input.size() : next + 1;
    }
    return parts;
}

// The parts as the bytes of a ZIP package; empty when libzip refuses to write it.
std::string Pack(const std::vector<Part>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) return {};
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    std::string bytes;
    if (zip) {
        for (const Part& part : parts) {
            zip_source_t* source = zip_source_buffer(zip, part.bytes.data(), part.bytes.size(), 0);
            if (!source) continue;
            const zip_int64_t index =
                zip_file_add(zip, part.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                zip_source_free(source);
                continue;
            }
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        if (zip_close(zip) != 0) zip_discard(zip);
        zip_stat_t st;
        if (zip_source_stat(buffer, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
            zip_source_open(buffer) == 0) {
            bytes.resize(st.size);
            const zip_int64_t got = zip_source_read(buffer, bytes.data(), st.size);
            bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            zip_source_close(buffer);
        }
    }
    zip_error_fini(&error);
    zip_source_free(buffer);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Part> parts =
        SplitParts(std::string_view(reinterpret_cast<const char*>(data), size));
    if (parts.empty()) return -1;  // not worth keeping in the corpus
    const std::string package = Pack(parts);
    if (package.empty()) return -1;
    workbookfile::RawWorkbook book;
    workbookfile::ReadXlsxBytes(package.data(), package.size(), book);
    return 0;
}
