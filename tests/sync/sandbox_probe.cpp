// Enters the workbook reader's sandbox, then makes the one system call its argument names.
// Exit code 0 after "nothing"; 77 when the kernel cannot filter.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "sync/ReaderSandbox.h"

int main(int argc, char** argv) {
    const char* call = argc > 1 ? argv[1] : "nothing";
    readersandbox::DropInherited();
    if (readersandbox::Enter() != readersandbox::Entered::Filtered) _exit(77);
    if (std::strcmp(call, "open") == 0) {
        open("/etc/hostname", O_RDONLY);
    } else if (std::strcmp(call, "socket") == 0) {
        socket(AF_INET, SOCK_STREAM, 0);
    } else if (std::strcmp(call, "fork") == 0) {
        fork();
    } else if (std::strcmp(call, "exec") == 0) {
        char* const args[] = {nullptr};
        execve("/bin/true", args, args);
    } else if (std::strcmp(call, "executable memory") == 0) {
        mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    } else if (std::strcmp(call, "write elsewhere") == 0) {
        const int copy = dup(STDOUT_FILENO);  // allowed: the reader's stdio does it
        const char byte = 'x';
        [[maybe_unused]] const ssize_t wrote = write(copy, &byte, 1);
    }
    std::fputs("still here\n", stdout);
    std::fflush(stdout);
    _exit(0);
}
