#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The parts of an .xlsx package: a ZIP archive read whole into memory, its central directory
// checked against every bound, each part inflated with zlib and checked against its CRC.
//
// The reader process starts for every import, and a general ZIP library brings a cryptography
// library with it whose loading alone costs a quarter of that start; a workbook package needs
// none of it: no encryption, no archive spanning disks, only stored and deflated parts.
class ZipArchive {
public:
    enum class Result { Ok, Missing, Damaged, TooLarge };

    // Takes the archive's bytes; false when they are not a ZIP archive this class can read
    // (no end record, a central directory outside the file, a multi-disk archive).
    bool Open(std::string bytes);
    // Reads the file open on fd (which stays open) whole; TooLarge beyond maxBytes.
    Result OpenFd(int fd, std::size_t maxBytes);

    // The part called name, inflated into data (its old content goes). Refused beyond
    // maxBytes, whatever the archive declares.
    Result Read(std::string_view name, std::string& data, std::size_t maxBytes) const;

private:
    struct Entry {
        std::string_view name;
        std::uint16_t flags = 0;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t packedSize = 0;
        std::uint64_t size = 0;
        std::uint64_t localHeader = 0;  // offset of its local header
    };
    bool ReadDirectory();

    std::string m_bytes;
    std::vector<Entry> m_entries;
};
