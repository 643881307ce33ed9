// One program per data folder: a second start is refused before it opens the database, asks the
// running program to show its window, and a lock left by a crashed program blocks nothing.
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "common/RecordingPrompter.h"
#include "shell/SingleInstance.h"
#include "store/Database.h"

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void secondStartIsRefusedAndRaisesTheFirst() {
        QTemporaryDir dir;
        RecordingPrompter first;
        SingleInstance running(dir.path());
        QVERIFY(running.Claim(first));
        QVERIFY(first.messages.empty());
        Database db;
        QCOMPARE(db.Open(dir.path()), QString());
        const QByteArray before = Bytes(db.FilePath());
        QWidget window;
        window.showMinimized();
        connect(&running, &SingleInstance::raiseRequested, &BringWindowsForward);
        QSignalSpy raised(&running, &SingleInstance::raiseRequested);

        RecordingPrompter second;
        QVERIFY(!SingleInstance(dir.path()).Claim(second));
        QCOMPARE(second.messages.size(), size_t{1});
        QCOMPARE(second.messages[0].text, SingleInstance::kAlreadyOpenText);
        QCOMPARE(second.messages[0].icon, Prompter::Icon::Information);
        QVERIFY(raised.wait(5000));
        QVERIFY(!(window.windowState() & Qt::WindowMinimized));
        QCOMPARE(Bytes(db.FilePath()), before);

        // Another folder is another program's business.
        QTemporaryDir other;
        QVERIFY(SingleInstance(other.path()).Claim(second));
        QCOMPARE(second.messages.size(), size_t{1});
    }

    void lockOfACrashedProgramDoesNotBlock() {
        QTemporaryDir dir;
        const QString lockPath = dir.filePath(SingleInstance::kLockName);
        // The lock exactly as a program leaves it when it is killed: its own lock text, naming a
        // process that has ended.
        QByteArray text;
        {
            QLockFile lock(lockPath);
            QVERIFY(lock.tryLock(0));
            text = Bytes(lockPath);
        }
        QProcess ended;
        ended.start(QStringLiteral("/bin/true"));
        QVERIFY(ended.waitForStarted());
        const qint64 deadPid = ended.processId();
        QVERIFY(ended.waitForFinished());
        text = QByteArray::number(deadPid) + text.mid(text.indexOf('\n'));
        QFile stale(lockPath);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(text);
        stale.close();

        RecordingPrompter prompter;
        SingleInstance next(dir.path());
        QVERIFY(next.Claim(prompter));
        QVERIFY(prompter.messages.empty());
        QVERIFY(Bytes(lockPath).startsWith(QByteArray::number(QCoreApplication::applicationPid())));
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "test_single_instance.moc"
