#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTcpServer>

// A small HTTP server on 127.0.0.1 that plays the operator's result server and its failures.
class HttpFixture : public QObject {
    Q_OBJECT
public:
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

    HttpFixture();
    QString Url() const;  // "http://127.0.0.1:<port>"
    void Serve(const QString& path, Route route) { m_routes.insert(path, std::move(route)); }
    void ServeFile(const QString& path, const QString& file);
    void Remove(const QString& path) { m_routes.remove(path); }
    QStringList Requests() const { return m_requests; }  // paths, in the order asked
    // A far server: every answer waits this long, on top of its route's own delay.
    void SetDelay(int ms) { m_delayMs = ms; }

private:
    void Answer(QTcpSocket* socket, const QString& path);
    static void Send(QTcpSocket* socket, const QByteArray& head, const Route& route);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QStringList m_requests;
    int m_delayMs = 0;
};
