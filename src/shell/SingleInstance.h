#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class Prompter;
class QLocalSocket;

// One program per data folder. A compaction replaces jdata.mdb by a rename, so a second program
// open on the same folder would go on writing into the replaced file and lose what it stores.
// The program that claims the folder holds a lock file in it and listens on a local socket named
// after the folder; a later start finds the lock taken, asks that program to bring its window
// forward and ends before it opens the database. The lock of a program that crashed is stale
// and taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static inline const QString kLockName = QStringLiteral(".numvio.lock");
    static inline const QString kAlreadyOpenText =
        QStringLiteral("Το Numvio είναι ήδη ανοιχτό σε αυτόν τον υπολογιστή.");

    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);

    // Claims the data folder for this program. False when another running program holds it:
    // that program is asked to show its window, the player is told, and the caller ends. A
    // folder where no lock file can be made at all is not refused: opening the database there
    // reports what is wrong.
    bool Claim(Prompter& prompter);

    // The local socket of the program that holds this folder.
    static QString ServerName(const QString& dataFolder);

Q_SIGNALS:
    // A later start on the same folder asks this program to show its window.
    void raiseRequested();

private:
    void Listen();
    void Serve(QLocalSocket* socket);
    bool AskHolderToRaise();

    QString m_folder;
    QLockFile m_lock;
    QLocalServer m_server;
};

// Brings the program's shown windows to the front, a minimised one restored: the main window,
// or the secondary window that stands in for it.
void BringWindowsForward();
