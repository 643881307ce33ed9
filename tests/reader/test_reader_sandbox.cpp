// The sandbox the workbook reader reads in: what it kills, what it lets through, and a reader
// that cannot enter it.
#include <signal.h>
#include <sys/syscall.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTest>
#include <set>
#include <vector>

#include "reader/ReaderFormat.h"
#include "reader/ReaderSandbox.h"

namespace {

QString Data(const QString& relative) {
    return QDir(qEnvironmentVariable("NUMVIO_TEST_DATA")).filePath(relative);
}

}  // namespace

class ReaderSandboxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sandboxKillsForbiddenCalls_data();
    void sandboxKillsForbiddenCalls();
    void sandboxedReaderReadsEveryWorkbook();
    void readerThatCannotEnterItsSandboxReadsNothing();
    void inputsNeverTakeStandardDescriptors();
    void sandboxAllowsNoCallThatTakesAPath();
};

void ReaderSandboxTest::sandboxKillsForbiddenCalls_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("killed");
    QTest::addRow("nothing forbidden") << "nothing" << false;
    for (const char* call : {"open", "socket", "fork", "exec", "executable memory",
                             "write elsewhere", "stat a path", "statx a path"})
        QTest::addRow("%s", call) << QString::fromLatin1(call) << true;
}

void ReaderSandboxTest::sandboxKillsForbiddenCalls() {
    QFETCH(QString, call);
    QFETCH(bool, killed);
    QProcess probe;
    probe.start(QStringLiteral(NUMVIO_SANDBOX_PROBE), {call});
    QVERIFY(probe.waitForFinished(30000));
    if (probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 77)
        QSKIP("this kernel cannot filter system calls");
    if (killed) {
        QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
        QCOMPARE(probe.exitCode(), SIGSYS);  // by the kernel's filter, not by a failing call
        QVERIFY(!probe.readAllStandardOutput().contains("still here"));
    } else {
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.readAllStandardOutput(), QByteArray("still here\n"));
    }
}

// Every workbook of the test data, good or damaged, is read to its end inside the sandbox: a
// call the filter lacks would kill the reader, which the program could not tell from a
// hostile file.
void ReaderSandboxTest::sandboxedReaderReadsEveryWorkbook() {
    QDirIterator files(Data("sync"), {"*.xls", "*.xlsx"}, QDir::Files,
                       QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        const QString file = files.next();
        const bool damaged = file.contains("/broken/");
        for (const QString& reader :
             {QStringLiteral(NUMVIO_READER_PATH), QStringLiteral(NUMVIO_PROGRAM_PATH)}) {
            QProcess process;
            process.start(reader, {"--read-workbooks", file});
            QVERIFY(process.waitForFinished(30000));
            QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(file));
            // A damaged file is refused in good order (3), or is a workbook without draws (0).
            QVERIFY2(process.exitCode() == 0 || (damaged && process.exitCode() == 3),
                     qPrintable(file));
            QCOMPARE(process.readAllStandardError(), QByteArray());  // filtered: nothing to say
        }
        ++read;
    }
    QVERIFY(read > 20);
}

// A kernel or container without seccomp: the reader opens its inputs, finds it cannot shut
// itself in, and ends saying why, having read nothing.
void ReaderSandboxTest::readerThatCannotEnterItsSandboxReadsNothing() {
    QProcess reader;
    reader.start(QStringLiteral(NUMVIO_WITHOUT_SECCOMP),
                 {"--read-workbooks", Data("sync/run/Joker_2020.xls"),
                  Data("sync/operator/Joker_2024.xlsx")});
    QVERIFY(reader.waitForFinished(30000));
    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 77)
        QSKIP("seccomp cannot be taken away here");
    QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
    QCOMPARE(reader.exitCode(), readerformat::kExitUnconfined);
    const QByteArray output = reader.readAllStandardOutput();
    QVERIFY2(output.startsWith("U\tseccomp_load: ") && output.count('\n') == 1, output.constData());
}

// The filter lets the reader write to descriptors 1 and 2 and read any open one: an input that
// became one of 0 to 2 would be written into or read as something else.
void ReaderSandboxTest::inputsNeverTakeStandardDescriptors() {
    QProcess probe;
    probe.start(QStringLiteral(NUMVIO_SANDBOX_PROBE), {"descriptors"});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(probe.readAllStandardOutput(), QByteArray("3 0 2\n"));
}

// Whatever takes a path could tell a taken-over reader about files it never opened.
void ReaderSandboxTest::sandboxAllowsNoCallThatTakesAPath() {
    // clang-format off
    const std::set<int> takePaths{
        SYS_open, SYS_openat, SYS_openat2, SYS_creat, SYS_stat, SYS_lstat, SYS_newfstatat,
        SYS_statx, SYS_fstat, SYS_statfs, SYS_access, SYS_faccessat, SYS_faccessat2,
        SYS_readlink, SYS_readlinkat, SYS_execve, SYS_execveat, SYS_chdir, SYS_chroot,
        SYS_mkdir, SYS_mkdirat, SYS_rmdir, SYS_unlink, SYS_unlinkat, SYS_rename, SYS_renameat,
        SYS_renameat2, SYS_link, SYS_linkat, SYS_symlink, SYS_symlinkat, SYS_chmod,
        SYS_fchmodat, SYS_chown, SYS_lchown, SYS_fchownat, SYS_truncate, SYS_utime, SYS_utimes,
        SYS_utimensat, SYS_futimesat, SYS_mknod, SYS_mknodat, SYS_getxattr, SYS_lgetxattr,
        SYS_listxattr, SYS_llistxattr, SYS_setxattr, SYS_lsetxattr, SYS_removexattr,
        SYS_lremovexattr, SYS_mount, SYS_umount2, SYS_pivot_root, SYS_swapon, SYS_swapoff,
        SYS_uselib, SYS_acct, SYS_inotify_add_watch, SYS_fanotify_mark, SYS_name_to_handle_at,
        SYS_open_tree, SYS_move_mount, SYS_quotactl};
    // clang-format on
    const std::vector<int> allowed = readersandbox::AllowedCalls();
    QVERIFY(!allowed.empty());
    for (const int call : allowed)
        QVERIFY2(!takePaths.count(call), qPrintable(QString::number(call)));
}

QTEST_GUILESS_MAIN(ReaderSandboxTest)
#include "test_reader_sandbox.moc"
