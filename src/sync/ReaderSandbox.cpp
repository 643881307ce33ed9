#include "sync/ReaderSandbox.h"

#include <fcntl.h>
#include <iconv.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

#include "sync/AddressSanitizer.h"
#if defined(NUMVIO_ADDRESS_SANITIZER)
#include <sanitizer/common_interface_defs.h>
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

// One condition on a call's argument (libseccomp's SCMP_A* macros are C compound literals).
scmp_arg_cmp Arg(unsigned int arg, scmp_compare op, scmp_datum_t a, scmp_datum_t b = 0) {
    return scmp_arg_cmp{arg, op, a, b};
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
    // The calls the reader makes on the real workbooks once its inputs are open (as strace
    // shows them), each with what it is for.
    // The inputs are read whole into memory with pread (the first bytes first, which tell the
    // format); FreeXL and the package reader then work on memory alone.
    allow(SCMP_SYS(pread64));
    allow(SCMP_SYS(fstat));  // an input's size...
    // ...which glibc asks with newfstatat on the descriptor and an empty path (the flag is
    // required, but a name given with it is still looked up: it tells whether a file exists)
    allow(SCMP_SYS(newfstatat), {Arg(3, SCMP_CMP_EQ, AT_EMPTY_PATH)});
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        // the cells to standard output, a word of trouble to standard error; nowhere else
        allow(SCMP_SYS(write), {Arg(0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(fd))});
        allow(SCMP_SYS(writev), {Arg(0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(fd))});
    }
    allow(SCMP_SYS(mmap), {Arg(2, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)});  // memory, never code
    allow(SCMP_SYS(munmap));                                            // memory given back
    allow(SCMP_SYS(mremap));                                            // large blocks grown
    allow(SCMP_SYS(brk));                                               // the heap
    allow(SCMP_SYS(madvise));       // memory the allocator no longer needs
    allow(SCMP_SYS(futex));         // locks inside libc
    allow(SCMP_SYS(rt_sigreturn));  // the return from a signal handler
    allow(SCMP_SYS(exit));          // the end
    allow(SCMP_SYS(exit_group));
#if defined(NUMVIO_ADDRESS_SANITIZER)
    // AddressSanitizer asks for the signal stack before every call that does not return
    allow(SCMP_SYS(sigaltstack), {Arg(0, SCMP_CMP_EQ, 0)});
    // and, for a report, whether standard error is a terminal (to colour it) and its own id
    allow(SCMP_SYS(ioctl), {Arg(0, SCMP_CMP_EQ, STDERR_FILENO), Arg(1, SCMP_CMP_EQ, TCGETS)});
    allow(SCMP_SYS(getpid));
#endif
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok;
}

#if defined(NUMVIO_ADDRESS_SANITIZER)
bool g_entered = false;
#endif

}  // namespace

#if defined(NUMVIO_ADDRESS_SANITIZER)
// The leak check at the end stops the process's threads with ptrace from a cloned thread, which
// the filter forbids: a sandboxed process skips it (the parsers' leaks are checked where the
// tests and the fuzzers run them in process).
extern "C" int __lsan_is_turned_off() {
    return g_entered ? 1 : 0;
}
#endif

void DropInherited() {
    // Nothing of the player's session reaches the parsers. The time zone is fixed to UTC (the
    // reader uses no times): with TZ unset, glibc would look at /etc/localtime whenever a
    // library asked for a local time.
    clearenv();
    setenv("TZ", "UTC0", 1);
    close(STDIN_FILENO);
    CloseFrom(STDERR_FILENO + 1);
}

Entered Enter(bool xlsInputs) {
    tzset();
    // Loading the converters' modules takes a tenth of a millisecond or more, which an import of
    // .xlsx packages alone need not pay.
    if (xlsInputs) LoadConverters();
    // stdio sets up standard output on first use, asking what it is (fstat, and a terminal
    // query when it is a device): now, not inside the filter.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    // A reader that dies leaves no core file of what it read.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#if defined(NUMVIO_ADDRESS_SANITIZER)
    // The sanitizers' own preparation for a sandbox. A report from inside the filter still
    // ends at its headline (kind and address): symbolizing the stack would open
    // /proc/self/maps, which the filter kills. The parsers' stacks are had in process, where
    // the tests and the fuzzers run them.
    __sanitizer_sandbox_arguments args{0, -1, 0};
    __sanitizer_sandbox_on_notify(&args);
    g_entered = true;
#endif
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && InstallFilter()) return Entered::Filtered;
    std::fputs(
        "numvio-workbook-reader: this kernel cannot filter system calls (seccomp); "
        "reading without the filter\n",
        stderr);
    return Entered::NoSeccomp;
}

}  // namespace readersandbox
