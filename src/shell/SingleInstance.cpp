#include "shell/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QWidget>

#include "common/Prompter.h"

namespace {

constexpr int kAnswerTimeoutMs = 1000;
const QByteArray kRaiseRequest = "raise\n";

}  // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent), m_folder(dataFolder), m_lock(QDir(dataFolder).filePath(kLockName)) {
    // Stale only when the program that wrote it is gone, however long it has been running.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) Serve(socket);
    });
}

QString SingleInstance::ServerName(const QString& dataFolder) {
    const QFileInfo info(dataFolder);
    const QString path =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    return QStringLiteral("numvio-") +
           QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(24));
}

bool SingleInstance::Claim(Prompter& prompter) {
    if (m_lock.tryLock(0)) {
        Listen();
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError) return true;
    AskHolderToRaise();
    prompter.Message(kAlreadyOpenText, QStringLiteral("Numvio"), Prompter::Icon::Information);
    return false;
}

void SingleInstance::Listen() {
    const QString name = ServerName(m_folder);
    // A socket left by a program that crashed; the lock says no program uses it now.
    QLocalServer::removeServer(name);
    // Without the socket the program still runs; a later start only cannot raise it.
    m_server.listen(name);
}

void SingleInstance::Serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto answer = [this, socket] {
        while (socket->canReadLine())
            if (socket->readLine() == kRaiseRequest) Q_EMIT raiseRequested();
    };
    connect(socket, &QLocalSocket::readyRead, this, answer);
    answer();
}

bool SingleInstance::AskHolderToRaise() {
    QLocalSocket socket;
    socket.connectToServer(ServerName(m_folder));
    if (!socket.waitForConnected(kAnswerTimeoutMs)) return false;
    socket.write(kRaiseRequest);
    const bool sent = socket.waitForBytesWritten(kAnswerTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void BringWindowsForward() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup ||
            window->windowType() == Qt::ToolTip)
            continue;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
}
