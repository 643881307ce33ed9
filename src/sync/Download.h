#pragma once

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

// Downloads one URL to one file, keeping the window alive while it waits. A downloaded file is
// untrusted: the size is capped, a stalled or endless transfer is cut off.
struct DownloadLimits {
    qint64 maxBytes = 20ll * 1024 * 1024;  // a yearly workbook is under 1 MB
    int stallTimeoutMs = 30000;            // no byte for this long: give up
    int totalTimeoutMs = 120000;           // the whole transfer, however slowly it trickles
};

struct DownloadResult {
    enum class Status { Ok, NotFound, Failed };  // NotFound: any 4xx answer
    Status status = Status::Failed;
    QString error;  // Greek, for Failed and NotFound
};

class Downloader {
public:
    explicit Downloader(DownloadLimits limits = {});
    // Writes the body of a "200 OK" answer to path. Any other outcome leaves no file there.
    DownloadResult Fetch(const QUrl& url, const QString& path);

private:
    DownloadLimits m_limits;
    QNetworkAccessManager m_manager;
};
