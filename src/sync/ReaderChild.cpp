#include "sync/ReaderChild.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <vector>

namespace {

// A descriptor of the pipe moved above standard input, output and error: the child's own 0, 1
// and 2 are set up after it is created, and one of them must not be the pipe itself.
int AboveStandard(int fd) {
    if (fd > STDERR_FILENO) return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    return moved;
}

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

ReaderChild::ReaderChild(const QByteArray& program, const QByteArrayList& arguments) {
    int pipe[2] = {-1, -1};
    if (pipe2(pipe, O_CLOEXEC) != 0) return;
    pipe[0] = AboveStandard(pipe[0]);
    pipe[1] = AboveStandard(pipe[1]);
    if (pipe[0] < 0 || pipe[1] < 0) {
        CloseIfOpen(pipe[0]);
        CloseIfOpen(pipe[1]);
        return;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The child starts with every signal at its default and none blocked, whatever the program
    // (or Qt) set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    QByteArrayList words{program};
    words += arguments;
    std::vector<char*> argv;
    argv.reserve(static_cast<size_t>(words.size()) + 1);
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // Nothing of the player's session goes to the parsers: no environment at all.
    char* environment[] = {nullptr};
    pid_t pid = -1;
    const int error =
        posix_spawn(&pid, program.constData(), &actions, &attributes, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipe[1]);
    if (error != 0) {
        close(pipe[0]);
        return;
    }
    m_pid = pid;
    m_out = pipe[0];
    fcntl(m_out, F_SETFL, fcntl(m_out, F_GETFL) | O_NONBLOCK);
#if defined(SYS_pidfd_open)
    m_exit = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
#endif
}

ReaderChild::~ReaderChild() {
    if (Started() && !m_reaped) Kill();
    CloseIfOpen(m_out);
    CloseIfOpen(m_exit);
}

ReaderChild::Pipe ReaderChild::Drain(const std::function<void(QByteArrayView)>& arrived) {
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(m_out, chunk, sizeof chunk);
        if (got > 0) {
            m_output.append(chunk, got);
            // Past the limit the child is about to be killed: nothing more is read or passed on.
            if (m_output.size() > m_maxOutput) return Pipe::Open;
            if (arrived) arrived(QByteArrayView(chunk, got));
            continue;
        }
        if (got == 0) return Pipe::Ended;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? Pipe::Open : Pipe::Broken;
    }
}

bool ReaderChild::Reap(bool wait) {
    if (m_reaped) return true;
    pid_t got = 0;
    do {
        got = waitpid(m_pid, &m_status, wait ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    // A child that cannot be waited for any more (someone else reaped it) has ended too, but
    // how is not known: it counts as a failure.
    if (got < 0) m_status = -1;
    m_reaped = got != 0;
    return m_reaped;
}

void ReaderChild::Kill() {
    if (!Started() || m_reaped) return;
    kill(m_pid, SIGKILL);
    Reap(true);
}

ReaderChild::Outcome ReaderChild::Run(int timeoutMs, qsizetype maxOutput,
                                      const std::function<void(QByteArrayView)>& arrived) {
    return RunAll({this}, timeoutMs, maxOutput, {arrived}).front();
}

std::vector<ReaderChild::Outcome> ReaderChild::RunAll(
    const std::vector<ReaderChild*>& children, int timeoutMs, qsizetype maxOutput,
    const std::vector<std::function<void(QByteArrayView)>>& arrived) {
    struct Watch {
        ReaderChild* child = nullptr;
        std::function<void(QByteArrayView)> arrived;
        bool ended = false;  // the output's end has come
        bool readError = false;
        bool overflow = false;
        bool killed = false;  // still running when the others' end or the deadline came
        std::unique_ptr<QSocketNotifier> output;
        std::unique_ptr<QSocketNotifier> exit;
    };
    std::vector<Watch> watches(children.size());
    bool timedOut = false;
    bool overflowed = false;
    QEventLoop loop;
    auto done = [](const Watch& w) { return !w.child->Started() || w.child->m_reaped; };
    auto quitIfAllDone = [&] {
        if (std::all_of(watches.begin(), watches.end(), done)) loop.quit();
    };
    auto killAll = [&] {
        for (Watch& w : watches) {
            w.killed = !done(w);
            w.child->Kill();
        }
        loop.quit();
    };
    auto finishIfEnded = [&](Watch& w) {
        if (w.ended && w.child->Reap(false)) quitIfAllDone();
    };

    QTimer poll;
    poll.setInterval(1);
    for (size_t i = 0; i < children.size(); ++i) {
        Watch& w = watches[i];
        w.child = children[i];
        if (i < arrived.size()) w.arrived = arrived[i];
        if (!w.child->Started()) continue;
        w.child->m_maxOutput = maxOutput;
        w.output = std::make_unique<QSocketNotifier>(w.child->m_out, QSocketNotifier::Read);
        QObject::connect(w.output.get(), &QSocketNotifier::activated, &loop, [&, &w = w] {
            const Pipe pipe = w.child->Drain(w.arrived);
            if (pipe != Pipe::Open) {
                w.ended = true;
                w.readError = pipe == Pipe::Broken;
                w.output->setEnabled(false);
            }
            if (w.child->m_output.size() > maxOutput) {
                w.overflow = true;
                overflowed = true;
                killAll();
                return;
            }
            finishIfEnded(w);
        });
        // The output ends a moment before the child can be reaped: a pidfd says when; without
        // one (an old kernel), the end is looked for every millisecond once the output has ended.
        if (w.child->m_exit >= 0) {
            w.exit = std::make_unique<QSocketNotifier>(w.child->m_exit, QSocketNotifier::Read);
            QObject::connect(w.exit.get(), &QSocketNotifier::activated, &loop, [&, &w = w] {
                w.exit->setEnabled(false);
                if (w.ended) {
                    w.child->Reap(true);
                    quitIfAllDone();
                }
            });
        } else if (!poll.isActive()) {
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                for (Watch& each : watches)
                    if (each.child->Started()) finishIfEnded(each);
            });
            poll.start();
        }
    }
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        killAll();
    });
    deadline.start(timeoutMs);
    if (!std::all_of(watches.begin(), watches.end(), done))
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    std::vector<Outcome> outcomes;
    outcomes.reserve(watches.size());
    for (Watch& w : watches) {
        ReaderChild& child = *w.child;
        if (!child.m_reaped) child.Kill();
        if (w.overflow)
            outcomes.push_back(Outcome::TooMuchOutput);
        else if (timedOut && w.killed)
            outcomes.push_back(Outcome::TimedOut);
        else if (w.killed && overflowed)
            outcomes.push_back(Outcome::Stopped);
        else if (!child.Started() || w.killed || w.readError || !WIFEXITED(child.m_status) ||
                 WEXITSTATUS(child.m_status) != 0)
            outcomes.push_back(Outcome::Failed);
        else
            outcomes.push_back(Outcome::ExitedCleanly);
    }
    return outcomes;
}
