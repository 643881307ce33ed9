#include "sync/ReaderSandbox.h"

#include <fcntl.h>
#include <iconv.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define NUMVIO_SANITIZED 1
#endif

namespace readersandbox {
namespace {

void CloseFrom(unsigned int first) {
    if (close_range(first, ~0U, 0) == 0) return;
    // A kernel without close_range: every descriptor the limit allows.
    const long last = sysconf(_SC_OPEN_MAX);
    for (long fd = first; fd < (last > 0 ? last : 1024); ++fd) close(static_cast<int>(fd));
}

// Character set converters load their modules from disk the first time they are asked for.
// The .xls parser converts from UTF-16 (Excel 97-2003 texts) and from the Greek and Western
// code pages (older files); these stay open so their modules stay loaded for the whole run.
iconv_t g_converters[3];

void LoadConverters() {
    int i = 0;
    for (const char* from : {"UTF-16LE", "CP1253", "CP1252"})
        g_converters[i++] = iconv_open("UTF-8", from);
}

bool InstallFilter() {
    // Anything not allowed below ends the process at once, as if by SIGSYS.
    const uint32_t deny = seccomp_api_get() >= 3 ? SCMP_ACT_KILL_PROCESS : SCMP_ACT_KILL;
    scmp_filter_ctx filter = seccomp_init(deny);
    if (!filter) return false;
    bool ok = true;
    auto allow = [&](int call, std::initializer_list<scmp_arg_cmp> args = {}) {
        ok = ok && seccomp_rule_add_array(filter, SCMP_ACT_ALLOW, call,
                                          static_cast<unsigned int>(args.size()),
                                          args.size() ? args.begin() : nullptr) == 0;
    };
    // Reading the inputs: stdio and libzip read and seek them; stdio asks a file's size and
    // block size (fstat, which glibc makes newfstatat with an empty path).
    allow(SCMP_SYS(read));
    allow(SCMP_SYS(pread64));
    allow(SCMP_SYS(lseek));
    allow(SCMP_SYS(fstat));
    allow(SCMP_SYS(newfstatat), {SCMP_A3(SCMP_CMP_EQ, AT_EMPTY_PATH)});
    // libzip and the .xls parser's stdio wrap a copy of an input's descriptor (dup, then
    // fcntl F_GETFL in fdopen), and close it again.
    allow(SCMP_SYS(dup));
    allow(SCMP_SYS(fcntl), {SCMP_A1(SCMP_CMP_EQ, F_GETFL)});
    allow(SCMP_SYS(close));
    // The cells go to standard output, a word of trouble to standard error; nowhere else.
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        allow(SCMP_SYS(write), {SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(fd))});
        allow(SCMP_SYS(writev), {SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(fd))});
    }
    // Memory, never executable.
    allow(SCMP_SYS(mmap), {SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)});
    allow(SCMP_SYS(munmap));
    allow(SCMP_SYS(mremap));
    allow(SCMP_SYS(brk));
    allow(SCMP_SYS(madvise));
    // Locks inside libc, the return from a signal handler, and the end.
    allow(SCMP_SYS(futex));
    allow(SCMP_SYS(rt_sigreturn));
    allow(SCMP_SYS(exit));
    allow(SCMP_SYS(exit_group));
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok;
}

}  // namespace

void DropInherited() {
    // Nothing of the player's session reaches the parsers. The time zone is fixed to UTC (the
    // reader uses no times): with TZ unset, glibc would look at /etc/localtime again each time
    // libzip converts an entry's date.
    clearenv();
    setenv("TZ", "UTC0", 1);
    close(STDIN_FILENO);
    CloseFrom(STDERR_FILENO + 1);
}

Entered Enter() {
    tzset();
    LoadConverters();
    // A reader that dies leaves no core file of what it read.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#if defined(NUMVIO_SANITIZED)
    // The sanitizers read their memory map and start their symbolizer now, while they still
    // can, so that a report from inside the filter still comes out whole.
    __sanitizer_sandbox_arguments args{0, -1, 0};
    __sanitizer_sandbox_on_notify(&args);
#endif
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && InstallFilter()) return Entered::Filtered;
    std::fputs(
        "numvio-workbook-reader: this kernel cannot filter system calls (seccomp); "
        "reading without the filter\n",
        stderr);
    return Entered::NoSeccomp;
}

}  // namespace readersandbox
