#pragma once

// Packages built from their parts in memory, and a workbook's content as text to compare two
// reads of it: shared by the .xlsx fuzz harness and the reader's tests.
#include <zip.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "reader/WorkbookFile.h"

namespace xlsxparts {

struct Part {
    std::string name;
    std::string_view bytes;
};

// "@@ <name>\n<bytes>\n@@ <name>\n<bytes>...": the parts of a package as one text.
inline std::vector<Part> SplitParts(std::string_view input) {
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

// The parts as the bytes of a ZIP package (stored, with correct checksums); empty when libzip
// refuses to write it.
inline std::string Pack(const std::vector<Part>& parts) {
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

// Everything a read gave, exactly (numbers in hexadecimal, so -0 and 0 differ).
inline std::string Describe(workbookfile::Failure failure, const workbookfile::RawWorkbook& book) {
    std::string text = "failure " + std::to_string(static_cast<int>(failure)) + '\n';
    for (const workbookfile::RawSheet& sheet : book.sheets) {
        text += "sheet " + sheet.name + '\n';
        for (const workbookfile::RawRow& row : sheet.rows) {
            text += "row " + std::to_string(row.row);
            for (const workbookfile::RawCell& cell : row.cells) {
                char number[64];
                std::snprintf(number, sizeof number, "%a", cell.number);
                text += " | " + std::to_string(static_cast<int>(cell.kind)) + ' ' + number + ' ' +
                        std::to_string(cell.year) + '-' + std::to_string(cell.month) + '-' +
                        std::to_string(cell.day) + " [" + cell.text + ']';
            }
            text += '\n';
        }
    }
    return text;
}

// The package read by the quick parsing and by the general one alone, described.
struct TwoReads {
    std::string quick;
    std::string general;
};
inline TwoReads ReadBothWays(const void* data, std::size_t size) {
    workbookfile::RawWorkbook quick;
    workbookfile::RawWorkbook general;
    const workbookfile::Failure quickFailure =
        workbookfile::ReadXlsxBytes(data, size, quick, workbookfile::XlsxParsing::Quick);
    const workbookfile::Failure generalFailure =
        workbookfile::ReadXlsxBytes(data, size, general, workbookfile::XlsxParsing::General);
    return {Describe(quickFailure, quick), Describe(generalFailure, general)};
}

}  // namespace xlsxparts
