#include "reader/ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "reader/FileBytes.h"

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kDirectorySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kEncrypted = 0x0001;
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::uint32_t kZip64Mark = 0xFFFFFFFF;

// Little-endian fields at an offset the caller has bounds-checked.
std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(U16(bytes, at)) |
           static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

std::uint64_t U64(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint64_t>(U32(bytes, at)) |
           static_cast<std::uint64_t>(U32(bytes, at + 4)) << 32;
}

// The 64-bit sizes and offset of an entry whose 32-bit fields are full, from its ZIP64 extra
// field; false when it lacks one that it needs.
bool ApplyZip64(std::string_view extra, std::uint64_t& size, std::uint64_t& packedSize,
                std::uint64_t& localHeader) {
    while (extra.size() >= 4) {
        const std::uint16_t id = U16(extra, 0);
        const std::size_t length = U16(extra, 2);
        if (extra.size() - 4 < length) return false;
        std::string_view field = extra.substr(4, length);
        if (id == kZip64Extra) {
            // Only the full fields are present, in this order.
            for (std::uint64_t* value : {&size, &packedSize, &localHeader}) {
                if (*value != kZip64Mark) continue;
                if (field.size() < 8) return false;
                *value = U64(field, 0);
                field.remove_prefix(8);
            }
            return true;
        }
        extra.remove_prefix(4 + length);
    }
    return size != kZip64Mark && packedSize != kZip64Mark && localHeader != kZip64Mark;
}

}  // namespace

ZipArchive::Result ZipArchive::OpenFd(int fd, std::size_t maxBytes) {
    std::string bytes;
    switch (filebytes::Read(fd, maxBytes, bytes)) {
        case filebytes::Whole::TooLarge:
            return Result::TooLarge;
        case filebytes::Whole::Failed:
            return Result::Damaged;
        case filebytes::Whole::Read:
            break;
    }
    return Open(std::move(bytes)) ? Result::Ok : Result::Damaged;
}

bool ZipArchive::Open(std::string bytes) {
    m_bytes = std::move(bytes);
    m_entries.clear();
    if (ReadDirectory()) return true;
    m_entries.clear();
    return false;
}

bool ZipArchive::ReadDirectory() {
    const std::string_view all = m_bytes;
    if (all.size() < kEndSize) return false;
    // The end record is the last thing in the file, followed only by a comment of up to 64 KB.
    const std::size_t lowest = all.size() > kEndSize + 0xFFFF ? all.size() - kEndSize - 0xFFFF : 0;
    std::size_t end = all.size() - kEndSize;
    while (U32(all, end) != kEndSignature || end + kEndSize + U16(all, end + 20) != all.size()) {
        if (end == lowest) return false;
        --end;
    }
    const std::uint16_t disk = U16(all, end + 4);
    const std::uint16_t directoryDisk = U16(all, end + 6);
    const std::uint16_t count = U16(all, end + 10);
    const std::uint32_t directorySize = U32(all, end + 12);
    const std::uint32_t directoryStart = U32(all, end + 16);
    if (disk != 0 || directoryDisk != 0 || directoryStart > end ||
        directorySize > end - directoryStart)
        return false;

    std::string_view directory = all.substr(directoryStart, directorySize);
    m_entries.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        if (directory.size() < kDirectoryEntrySize || U32(directory, 0) != kDirectorySignature)
            return false;
        const std::size_t nameLength = U16(directory, 28);
        const std::size_t extraLength = U16(directory, 30);
        const std::size_t commentLength = U16(directory, 32);
        const std::size_t length = kDirectoryEntrySize + nameLength + extraLength + commentLength;
        if (directory.size() < length) return false;
        Entry entry;
        entry.flags = U16(directory, 8);
        entry.method = U16(directory, 10);
        entry.crc = U32(directory, 16);
        entry.packedSize = U32(directory, 20);
        entry.size = U32(directory, 24);
        entry.localHeader = U32(directory, 42);
        entry.name = directory.substr(kDirectoryEntrySize, nameLength);
        if (!ApplyZip64(directory.substr(kDirectoryEntrySize + nameLength, extraLength), entry.size,
                        entry.packedSize, entry.localHeader))
            return false;
        m_entries.push_back(entry);
        directory.remove_prefix(length);
    }
    return true;
}

ZipArchive::Result ZipArchive::Read(std::string_view name, std::string& data,
                                    std::size_t maxBytes) const {
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& e) { return e.name == name; });
    if (entry == m_entries.end()) return Result::Missing;
    if (entry->size > maxBytes) return Result::TooLarge;
    if ((entry->flags & kEncrypted) || (entry->method != kStored && entry->method != kDeflated))
        return Result::Damaged;

    // The local header repeats the name; its own extra field may differ in length.
    const std::string_view all = m_bytes;
    if (entry->localHeader > all.size() || all.size() - entry->localHeader < kLocalHeaderSize)
        return Result::Damaged;
    const auto local = static_cast<std::size_t>(entry->localHeader);
    const std::size_t nameLength = U16(all, local + 26);
    const std::size_t extraLength = U16(all, local + 28);
    const std::size_t start = local + kLocalHeaderSize + nameLength + extraLength;
    if (U32(all, local) != kLocalSignature || U16(all, local + 8) != entry->method ||
        start > all.size() || all.substr(local + kLocalHeaderSize, nameLength) != name ||
        entry->packedSize > all.size() - start)
        return Result::Damaged;
    const std::string_view packed = all.substr(start, static_cast<std::size_t>(entry->packedSize));

    // One byte more than declared is room to notice a part longer than it says. The limits keep
    // every size within zlib's unsigned int counts.
    const auto declared = static_cast<std::size_t>(entry->size);
    if (declared >= std::numeric_limits<unsigned int>::max() ||
        packed.size() > std::numeric_limits<unsigned int>::max())
        return Result::TooLarge;
    data.resize(declared + 1);
    std::size_t produced = 0;
    if (entry->method == kStored) {
        if (packed.size() != declared) return Result::Damaged;
        std::copy(packed.begin(), packed.end(), data.begin());
        produced = packed.size();
    } else {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Result::Damaged;
        // zlib's input is const in fact; its interface predates const.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        stream.avail_in = static_cast<unsigned int>(packed.size());
        stream.next_out = reinterpret_cast<Bytef*>(data.data());
        stream.avail_out = static_cast<unsigned int>(data.size());
        const int status = inflate(&stream, Z_FINISH);
        produced = data.size() - stream.avail_out;
        inflateEnd(&stream);
        if (status != Z_STREAM_END) return Result::Damaged;
    }
    if (produced != declared) return Result::Damaged;
    data.resize(produced);
    const auto crc = crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size());
    return crc == entry->crc ? Result::Ok : Result::Damaged;
}
