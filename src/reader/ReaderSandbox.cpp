#include "reader/ReaderSandbox.h"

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
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "reader/AddressSanitizer.h"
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

struct Rule {
    int call = 0;
    std::vector<scmp_arg_cmp> args;
};

// The calls the reader makes on the real workbooks once its inputs are open (as strace shows
// them), each with what it is for. None takes a path: whatever the reader needs to know about a
// file or a stream it asks before it enters.
std::vector<Rule> Rules() {
    std::vector<Rule> rules{
        // The inputs are read whole into memory with pread to their end (the first bytes first,
        // which tell the format); FreeXL and the package reader then work on memory alone.
        {SCMP_SYS(pread64), {}},
        {SCMP_SYS(mmap), {Arg(2, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)}},  // memory, never code
        {SCMP_SYS(munmap), {}},                                        // memory given back
        {SCMP_SYS(mremap), {}},                                        // large blocks grown
        {SCMP_SYS(brk), {}},                                           // the heap
        {SCMP_SYS(madvise), {}},       // memory the allocator no longer needs
        {SCMP_SYS(futex), {}},         // locks inside libc
        {SCMP_SYS(rt_sigreturn), {}},  // the return from a signal handler
        {SCMP_SYS(exit), {}},          // the end
        {SCMP_SYS(exit_group), {}},
    };
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        // the cells to standard output, a word of trouble to standard error; nowhere else
        const scmp_arg_cmp to = Arg(0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(fd));
        rules.push_back({SCMP_SYS(write), {to}});
        rules.push_back({SCMP_SYS(writev), {to}});
    }
#if defined(NUMVIO_ADDRESS_SANITIZER)
    // AddressSanitizer asks for the signal stack before every call that does not return
    rules.push_back({SCMP_SYS(sigaltstack), {Arg(0, SCMP_CMP_EQ, 0)}});
    // and, for a report, whether standard error is a terminal (to colour it) and its own id
    rules.push_back(
        {SCMP_SYS(ioctl), {Arg(0, SCMP_CMP_EQ, STDERR_FILENO), Arg(1, SCMP_CMP_EQ, TCGETS)}});
    rules.push_back({SCMP_SYS(getpid), {}});
#endif
    return rules;
}

std::string Failed(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// Returns why the filter could not be installed; empty once it is.
std::string InstallFilter() {
    // Anything not allowed ends the process at once, as if by SIGSYS.
    const uint32_t deny = seccomp_api_get() >= 3 ? SCMP_ACT_KILL_PROCESS : SCMP_ACT_KILL;
    scmp_filter_ctx filter = seccomp_init(deny);
    if (!filter) return "seccomp_init: no filter";
    int error = 0;
    for (const Rule& rule : Rules()) {
        if (error == 0)
            error = seccomp_rule_add_array(filter, SCMP_ACT_ALLOW, rule.call,
                                           static_cast<unsigned int>(rule.args.size()),
                                           rule.args.empty() ? nullptr : rule.args.data());
    }
    const char* step = "seccomp_rule_add";
    if (error == 0) {
        step = "seccomp_load";
        error = seccomp_load(filter);
    }
    seccomp_release(filter);
    // libseccomp answers with a negated errno.
    return error == 0 ? std::string() : Failed(step, -error);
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

std::vector<int> AllowedCalls() {
    std::vector<int> calls;
    for (const Rule& rule : Rules()) calls.push_back(rule.call);
    return calls;
}

std::string DropInherited() {
    // Nothing of the player's session reaches the parsers. The time zone is fixed to UTC (the
    // reader uses no times): with TZ unset, glibc would look at /etc/localtime whenever a
    // library asked for a local time.
    clearenv();
    setenv("TZ", "UTC0", 1);
    // Descriptors 0 to 2 stay taken, so no input opened later can become one of them (the
    // filter lets the reader write to 1 and 2).
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) return Failed("/dev/null", errno);
    int standard = dup2(null, STDIN_FILENO) == STDIN_FILENO ? 0 : errno;
    for (int fd : {STDOUT_FILENO, STDERR_FILENO})
        if (standard == 0 && fcntl(fd, F_GETFD) < 0 && dup2(null, fd) != fd) standard = errno;
    if (null > STDERR_FILENO) close(null);
    CloseFrom(STDERR_FILENO + 1);
    return standard == 0 ? std::string() : Failed("standard input, output and error", standard);
}

std::string Enter(bool xlsInputs) {
    tzset();
    // Loading the converters' modules takes a tenth of a millisecond or more, which an import of
    // .xlsx packages alone need not pay.
    if (xlsInputs) LoadConverters();
    // stdio sets a stream up on its first use, asking what it is (a call that can take a path,
    // and a terminal query when it is a device): with buffers given now it never asks.
    static char outputBuffer[BUFSIZ];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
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
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return Failed("no_new_privs", errno);
    return InstallFilter();
}

}  // namespace readersandbox
