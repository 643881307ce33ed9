#include "HttpFixture.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A TLS server that looks at each connection's first byte before the handshake: a TLS client
// begins with a handshake record (22), anything else (a plain "GET") is counted.
class SniffingServer : public QSslServer {
public:
    int plain = 0;

protected:
    void incomingConnection(qintptr socket) override {
        auto* first = new QSocketNotifier(socket, QSocketNotifier::Read, this);
        connect(first, &QSocketNotifier::activated, this, [this, first, socket] {
            first->deleteLater();
            first->setEnabled(false);
            unsigned char byte = 0;
            const ssize_t got = recv(static_cast<int>(socket), &byte, 1, MSG_PEEK);
            if (got == 1 && byte != 22) ++plain;
            if (got == 1)
                QSslServer::incomingConnection(socket);
            else
                ::close(static_cast<int>(socket));
        });
    }
};

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A new key and a certificate for 127.0.0.1 that it signs itself; an empty configuration when
// openssl fails.
QSslConfiguration ThrowAwayCertificate() {
    QTemporaryDir keys;
    const QString key = keys.filePath("key.pem");
    const QString cert = keys.filePath("cert.pem");
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return {};
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(FileBytes(cert)));
    config.setPrivateKey(QSslKey(FileBytes(key), QSsl::Ec));
    return config;
}

}  // namespace

HttpFixture::HttpFixture(Transport transport) : m_tls(transport != Transport::Http) {
    if (m_tls) {
        const QSslConfiguration config = ThrowAwayCertificate();
        auto tls = std::make_unique<SniffingServer>();
        m_sniffing = tls.get();
        tls->setSslConfiguration(config);
        if (transport == Transport::TrustedTls && !config.localCertificate().isNull()) {
            QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
            trusting.addCaCertificate(config.localCertificate());
            QSslConfiguration::setDefaultConfiguration(trusting);
        }
        m_server = std::move(tls);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            auto request = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                *request += socket->readAll();
                const qsizetype end = request->indexOf("\r\n\r\n");
                if (end < 0) return;
                const QList<QByteArray> first = request->left(request->indexOf("\r\n")).split(' ');
                request->clear();
                Answer(socket, first.size() > 1 ? QString::fromLatin1(first[1]) : QString());
            });
        }
    });
}

QString HttpFixture::Url() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_server->serverPort());
}

void HttpFixture::ServeFile(const QString& path, const QString& file) {
    Serve(path, Route{200, FileBytes(file), Mode::Normal, {}});
}

void HttpFixture::Answer(QTcpSocket* socket, const QString& path) {
    m_requests << path;
    Route route =
        m_routes.value(path, Route{404, "<html><body>Not Found</body></html>", Mode::Normal, {}});
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(route.status) + " Status\r\nConnection: close\r\n";
    if (!route.location.isEmpty()) head += "Location: " + route.location + "\r\n";
    if (route.mode != Mode::NoLength)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "Content-Type: application/vnd.ms-excel\r\n\r\n";
    const int delay = m_delayMs + route.delayMs;
    if (delay > 0) {
        QTimer::singleShot(delay, socket, [socket, head, route] { Send(socket, head, route); });
        return;
    }
    Send(socket, head, route);
}

void HttpFixture::Send(QTcpSocket* socket, const QByteArray& head, const Route& route) {
    switch (route.mode) {
        case Mode::Normal:
        case Mode::NoLength:
            socket->write(head + route.body);
            socket->disconnectFromHost();
            break;
        case Mode::Truncated:
            socket->write(head + route.body.left(route.body.size() / 2));
            socket->disconnectFromHost();
            break;
        case Mode::Stalled:
            socket->write(head + route.body.left(64));
            break;
    }
}

int HttpFixture::PlainConnections() const {
    return m_sniffing ? static_cast<SniffingServer*>(m_sniffing)->plain : 0;
}
