#include "HttpFixture.h"

#include <QFile>
#include <QTcpSocket>
#include <QTimer>

HttpFixture::HttpFixture() {
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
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
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void HttpFixture::ServeFile(const QString& path, const QString& file) {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    Serve(path, Route{200, f.readAll(), Mode::Normal, {}});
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
