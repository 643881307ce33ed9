#pragma once

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class QEventLoop;

// Downloads URLs to files, several at once, keeping the window alive while it waits. A
// downloaded file is untrusted: the size of each is capped, a stalled or endless transfer is
// cut off.
struct DownloadLimits {
    qint64 maxBytes = 20ll * 1024 * 1024;  // a yearly workbook is under 1 MB
    int stallTimeoutMs = 30000;            // no byte for this long: give up
    int totalTimeoutMs = 120000;           // the whole transfer, however slowly it trickles
};

struct DownloadResult {
    // NotFound: any 4xx answer; Untrusted: the server's certificate or TLS failed, or it sent
    // an https:// transfer on to an unencrypted address.
    enum class Status { Ok, NotFound, Failed, Untrusted };
    Status status = Status::Failed;
    QString error;  // Greek, for Failed and NotFound
};

class Downloader {
public:
    // Transfers to one server run at once over at most six connections (Qt's limit per host);
    // more wait for a free one. Each transfer has the limits on its own.
    explicit Downloader(DownloadLimits limits = {});
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    using Done = std::function<void(const DownloadResult&)>;
    // Starts writing the body of a "200 OK" answer to path, a file only the player may read;
    // done is called once, from the event loop, when the transfer is over (it may start further
    // transfers). Any outcome but Ok leaves no file there. An https:// transfer stays
    // encrypted: whatever fails on the way, nothing is asked over plain HTTP.
    void Start(const QUrl& url, const QString& path, Done done);
    // Waits, serving the window's events but not the player's input, until every transfer
    // started (also from a done) is over.
    void WaitForAll();
    // Stops every transfer still running; each ends as Failed.
    void AbortAll();

    // One transfer from start to end.
    DownloadResult Fetch(const QUrl& url, const QString& path);

private:
    class Transfer;
    void Finished();

    DownloadLimits m_limits;
    QNetworkAccessManager m_manager;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    int m_running = 0;
    QEventLoop* m_waiting = nullptr;
};
