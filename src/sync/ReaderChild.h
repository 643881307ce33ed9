#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <functional>
#include <vector>

// The reader child process, started with posix_spawn and watched from the event loop.
//
// QProcess forks the whole program, copying the page tables of a process that holds a window,
// Qt and a database, before it replaces the copy with the reader: about as long as the reader
// then needs to read six workbooks. posix_spawn shares the memory until the exec instead. The
// child gets no environment, /dev/null for input and errors, and a pipe for its output.
class ReaderChild {
public:
    enum class Outcome {
        ExitedCleanly,  // exit code 0, output read to its end
        Failed,         // another exit code, a signal, or a read error
        TimedOut,       // killed at the deadline
        TooMuchOutput,  // killed when its output passed the limit
        Stopped,        // killed because another child run with it passed the limit
    };

    ReaderChild(const QByteArray& program, const QByteArrayList& arguments);
    ~ReaderChild();  // a child still running is killed and reaped
    ReaderChild(const ReaderChild&) = delete;
    ReaderChild& operator=(const ReaderChild&) = delete;

    bool Started() const { return m_pid > 0; }
    // Collects the output until the child has ended, keeping the window painted (user input
    // waits); kills it at the deadline or when its output grows past maxOutput bytes. arrived,
    // when given, sees each piece of output as it comes, so that the caller can work on it
    // while the child goes on.
    Outcome Run(int timeoutMs, qsizetype maxOutput,
                const std::function<void(QByteArrayView)>& arrived = {});
    // Several children at once, each with its own output limit and pieces, one deadline for
    // all; the outcomes come in the order of the children. One that overflows ends them all.
    static std::vector<Outcome> RunAll(
        const std::vector<ReaderChild*>& children, int timeoutMs, qsizetype maxOutput,
        const std::vector<std::function<void(QByteArrayView)>>& arrived = {});
    const QByteArray& Output() const { return m_output; }

private:
    enum class Pipe { Open, Ended, Broken };
    // Reads what the pipe holds now.
    Pipe Drain(const std::function<void(QByteArrayView)>& arrived);
    // Whether the child has ended (reaped now if so); status then holds its wait status.
    bool Reap(bool wait);
    void Kill();

    pid_t m_pid = -1;
    int m_out = -1;    // the reading end of the output pipe
    int m_exit = -1;   // a pidfd that becomes readable when the child ends; -1 without one
    int m_status = 0;  // wait status once reaped
    bool m_reaped = false;
    QByteArray m_output;
    qsizetype m_maxOutput = 0;
};
