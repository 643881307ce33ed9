#include "reader/FileBytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace filebytes {

Whole Read(int fd, std::size_t maxBytes, std::string& bytes) {
    // A yearly workbook is some tens of kilobytes: most are read whole in one call.
    constexpr std::size_t kFirstBlock = std::size_t{64} * 1024;
    // One byte past the limit tells a file that is too large from one that just fits.
    const std::size_t room = maxBytes + 1;
    bytes.assign(std::min(kFirstBlock, room), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used == room) {
                bytes.clear();
                return Whole::TooLarge;
            }
            bytes.resize(std::min(used * 2, room));
        }
        const ssize_t got =
            pread(fd, bytes.data() + used, bytes.size() - used, static_cast<off_t>(used));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            bytes.clear();
            return Whole::Failed;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    return Whole::Read;
}

}  // namespace filebytes
