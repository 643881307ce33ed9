// Starts the workbook reader on a system that cannot filter system calls, as a kernel or a
// container without seccomp would: seccomp() answers "not implemented" and its prctl form
// "invalid", for this process and every process it becomes.
#include <seccomp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main(int, char** argv) {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    const bool ready =
        filter && seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(seccomp), 0) == 0 &&
        seccomp_rule_add(filter, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl), 1,
                         SCMP_A0(SCMP_CMP_EQ, PR_SET_SECCOMP)) == 0 &&
        seccomp_load(filter) == 0;
    if (!ready) {
        std::fputs("without_seccomp: cannot take seccomp away here\n", stderr);
        return 77;
    }
    execv(NUMVIO_READER_PATH, argv);
    std::perror("without_seccomp: " NUMVIO_READER_PATH);
    return 127;
}
