// FreeXL opens its workbook by name with fopen, and inside the reader's sandbox no file can be
// opened. So the program links FreeXL's static archive with its fopen renamed to the function
// below (see CMakeLists.txt): a name /proc/self/fd/N, which the reader gives for a workbook it
// opened before entering the sandbox, becomes a stream on that file's bytes read into memory,
// from its first byte; any other name is opened as usual.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "reader/FileBytes.h"

namespace {

// A workbook held in memory: the parser moves about the compound file with a seek before
// almost every read, each a system call on a file (several hundred for a year's workbook), and
// none on memory.
struct Workbook {
    std::string bytes;
    std::size_t at = 0;
};

// The largest workbook taken into memory; a yearly workbook is some tens of kilobytes.
constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

ssize_t Read(void* cookie, char* buffer, size_t size) {
    auto* book = static_cast<Workbook*>(cookie);
    const std::size_t count = std::min(size, book->bytes.size() - book->at);
    // An empty workbook has no bytes to point at: nothing is copied from nowhere.
    if (count == 0) return 0;
    std::memcpy(buffer, book->bytes.data() + book->at, count);
    book->at += count;
    return static_cast<ssize_t>(count);
}

int Seek(void* cookie, off64_t* offset, int whence) {
    auto* book = static_cast<Workbook*>(cookie);
    const auto size = static_cast<off64_t>(book->bytes.size());
    off64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<off64_t>(book->at);
    else if (whence == SEEK_END)
        base = size;
    else if (whence != SEEK_SET)
        return -1;
    if (*offset < -base || *offset > size - base) return -1;
    *offset += base;
    book->at = static_cast<std::size_t>(*offset);
    return 0;
}

int Close(void* cookie) {
    delete static_cast<Workbook*>(cookie);
    return 0;
}

// The whole file open on fd, read from its first byte into memory, as a read-only stream.
FILE* InMemory(int fd) {
    auto book = std::make_unique<Workbook>();
    if (filebytes::Read(fd, kMaxBytes, book->bytes) != filebytes::Whole::Read) return nullptr;
    FILE* file = fopencookie(book.get(), "rb", {Read, nullptr, Seek, Close});
    if (!file) return nullptr;
    // The stream owns it now: its close deletes it.
    static_cast<void>(book.release());
    return file;
}

}  // namespace

extern "C" FILE* numvio_freexl_fopen(const char* path, const char* mode) {
    static constexpr char kOpenDescriptor[] = "/proc/self/fd/";
    constexpr size_t kPrefix = sizeof kOpenDescriptor - 1;
    if (std::strncmp(path, kOpenDescriptor, kPrefix) != 0) return std::fopen(path, mode);
    int fd = 0;
    const char* digit = path + kPrefix;
    if (*digit == '\0') return nullptr;
    for (; *digit; ++digit) {
        if (*digit < '0' || *digit > '9' || fd > 100000) return nullptr;
        fd = fd * 10 + (*digit - '0');
    }
    return InMemory(fd);
}
