// FreeXL opens its workbook by name with fopen, and inside the reader's sandbox no file can be
// opened. So the program links FreeXL's static archive with its fopen renamed to the function
// below (see CMakeLists.txt): a name /proc/self/fd/N, which the reader gives for a workbook it
// opened before entering the sandbox, becomes a stream on a copy of that descriptor, from its
// first byte; any other name is opened as usual.
#include <unistd.h>

#include <cstdio>
#include <cstring>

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
    const int copy = dup(fd);
    if (copy < 0) return nullptr;
    FILE* file = fdopen(copy, mode);
    if (!file) {
        close(copy);
        return nullptr;
    }
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}
