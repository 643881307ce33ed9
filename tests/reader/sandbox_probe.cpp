// Enters the workbook reader's sandbox, then makes the one system call its argument names.
// Exit code 0 after "nothing"; 77 when the kernel cannot filter. "descriptors" instead
// prints the descriptor the first input would get.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "reader/ReaderSandbox.h"

int main(int argc, char** argv) {
    const char* call = argc > 1 ? argv[1] : "nothing";
    if (std::strcmp(call, "descriptors") == 0) {
        // Started with standard input and error closed: the first file opened after the
        // reader's preparation must not take their place.
        close(STDIN_FILENO);
        close(STDERR_FILENO);
        if (!readersandbox::DropInherited().empty()) _exit(1);
        const int input = open(argv[0], O_RDONLY | O_CLOEXEC);
        std::printf("%d%s%s\n", input, fcntl(STDIN_FILENO, F_GETFD) >= 0 ? " 0" : "",
                    fcntl(STDERR_FILENO, F_GETFD) >= 0 ? " 2" : "");
        std::fflush(stdout);
        _exit(0);
    }
    if (!readersandbox::DropInherited().empty() || !readersandbox::Enter().empty()) _exit(77);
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
    } else if (std::strcmp(call, "stat a path") == 0) {
        // with the flag that lets a descriptor stand in for a path, but a path given
        struct stat info {};
        syscall(SYS_newfstatat, AT_FDCWD, "/etc/passwd", &info, AT_EMPTY_PATH);
    } else if (std::strcmp(call, "statx a path") == 0) {
        struct statx info {};
        syscall(SYS_statx, AT_FDCWD, "/etc/passwd", AT_EMPTY_PATH, STATX_SIZE, &info);
    } else if (std::strcmp(call, "write elsewhere") == 0) {
        const int copy = dup(STDOUT_FILENO);  // allowed: the reader's stdio does it
        const char byte = 'x';
        [[maybe_unused]] const ssize_t wrote = write(copy, &byte, 1);
    }
    std::fputs("still here\n", stdout);
    std::fflush(stdout);
    _exit(0);
}
