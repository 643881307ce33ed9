#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <memory>

// A small HTTP server on 127.0.0.1 that plays the operator's result server and its failures,
// over plain HTTP or over TLS.
class HttpFixture : public QObject {
    Q_OBJECT
public:
    enum class Transport {
        Http,
        // TLS with a throw-away certificate for 127.0.0.1 that this test process trusts from
        // then on (and nothing else does)
        TrustedTls,
        // TLS with a throw-away certificate that no one trusts
        UntrustedTls,
    };
    enum class Mode {
        Normal,     // the whole body with its length
        Truncated,  // announces the length, sends half, hangs up
        Stalled,    // announces the length, sends a little, then nothing
        NoLength,   // the body without a length, ended by hanging up
    };
    struct Route {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Normal;
        QByteArray location;  // for redirects
        int delayMs = 0;      // how long the server thinks before it answers
    };

    explicit HttpFixture(Transport transport = Transport::Http);
    bool Listening() const { return m_server->isListening(); }
    QString Url() const;  // "http://127.0.0.1:<port>", or https://
    void Serve(const QString& path, Route route) { m_routes.insert(path, std::move(route)); }
    void ServeFile(const QString& path, const QString& file);
    void Remove(const QString& path) { m_routes.remove(path); }
    QStringList Requests() const { return m_requests; }  // paths, in the order asked
    // Over TLS: connections that began with anything but TLS (plain HTTP, say).
    int PlainConnections() const;
    // A far server: every answer waits this long, on top of its route's own delay.
    void SetDelay(int ms) { m_delayMs = ms; }

private:
    void Answer(QTcpSocket* socket, const QString& path);
    static void Send(QTcpSocket* socket, const QByteArray& head, const Route& route);

    bool m_tls = false;
    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, Route> m_routes;
    QStringList m_requests;
    int m_delayMs = 0;
    QTcpServer* m_sniffing = nullptr;  // the TLS server, when there is one
};
