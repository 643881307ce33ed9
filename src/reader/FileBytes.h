#pragma once

#include <cstddef>
#include <string>

// Reading a whole file that is already open, for the workbook reader inside its sandbox.
namespace filebytes {

enum class Whole { Read, TooLarge, Failed };

// The file open on fd, from its first byte to its end, into bytes; TooLarge past maxBytes (bytes
// then empty). It reads until the file ends instead of asking for its size first, so it makes
// no call but pread: a size is asked with a call that can also look a path up, and the
// reader's sandbox allows none of those.
Whole Read(int fd, std::size_t maxBytes, std::string& bytes);

}  // namespace filebytes
