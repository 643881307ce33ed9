#include "sync/Download.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

QString SizeText(qint64 bytes) {
    constexpr qint64 kMegabyte = qint64{1024} * 1024;
    return bytes >= kMegabyte ? QStringLiteral("%1 MB").arg(bytes / kMegabyte)
                              : QStringLiteral("%1 KB").arg(bytes / 1024);
}

QString NetworkErrorText(QNetworkReply::NetworkError error, const QString& detail) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("ο διακομιστής αρνήθηκε τη σύνδεση");
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("ο διακομιστής δεν βρέθηκε");
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("η σύνδεση έκλεισε πριν ολοκληρωθεί η λήψη");
        case QNetworkReply::TooManyRedirectsError:
        case QNetworkReply::InsecureRedirectError:
            return QStringLiteral(
                "ο διακομιστής παραπέμπει σε άλλη διεύθυνση που δεν γίνεται δεκτή");
        default:
            return QStringLiteral("σφάλμα δικτύου (%1)").arg(detail);
    }
}

}  // namespace

Downloader::Downloader(DownloadLimits limits) : m_limits(limits) {
    m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

DownloadResult Downloader::Fetch(const QUrl& url, const QString& path) {
    const QString name = url.fileName();
    DownloadResult result;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.error =
            QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του «%1» στον δίσκο.").arg(name);
        return result;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(m_limits.stallTimeoutMs);
    QNetworkReply* reply = m_manager.get(request);

    enum class Stop { None, TooLarge, Slow, DiskFull } stop = Stop::None;
    qint64 received = 0;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    auto abortWith = [&](Stop why) {
        if (stop == Stop::None) stop = why;
        reply->abort();
    };
    auto isSuccess = [&] {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (isSuccess() && length.isValid() && length.toLongLong() > m_limits.maxBytes)
            abortWith(Stop::TooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray chunk = reply->readAll();
        // Only a real answer goes to the file; an error page is read and dropped.
        if (!isSuccess()) return;
        received += chunk.size();
        if (received > m_limits.maxBytes) return abortWith(Stop::TooLarge);
        if (file.write(chunk) != chunk.size()) abortWith(Stop::DiskFull);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { abortWith(Stop::Slow); });
    deadline.start(m_limits.totalTimeoutMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (stop == Stop::None && isSuccess()) {
        const QByteArray rest = reply->readAll();
        received += rest.size();
        if (received > m_limits.maxBytes)
            stop = Stop::TooLarge;
        else if (file.write(rest) != rest.size())
            stop = Stop::DiskFull;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const QString errorText = reply->errorString();
    reply->deleteLater();
    const bool flushed = file.flush();
    file.close();

    auto fail = [&](DownloadResult::Status s, const QString& text) {
        file.remove();
        result.status = s;
        result.error = text;
        return result;
    };
    switch (stop) {
        case Stop::TooLarge:
            return fail(DownloadResult::Status::Failed,
                        QStringLiteral("Το αρχείο «%1» είναι μεγαλύτερο από %2 και απορρίφθηκε.")
                            .arg(name, SizeText(m_limits.maxBytes)));
        case Stop::Slow:
            return fail(DownloadResult::Status::Failed,
                        QStringLiteral("Η λήψη του «%1» διακόπηκε: ο διακομιστής δεν ολοκλήρωσε "
                                       "την αποστολή εγκαίρως.")
                            .arg(name));
        case Stop::DiskFull:
            return fail(
                DownloadResult::Status::Failed,
                QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του «%1» στον δίσκο.").arg(name));
        case Stop::None:
            break;
    }
    if (status == 404 || error == QNetworkReply::ContentNotFoundError)
        return fail(DownloadResult::Status::NotFound,
                    QStringLiteral("Ο διακομιστής δεν έχει το αρχείο «%1».").arg(name));
    // Forbidden, gone or any other refusal of that address: the file is not to be had there.
    if (status >= 400 && status < 500)
        return fail(DownloadResult::Status::NotFound,
                    QStringLiteral("Ο διακομιστής απάντησε με σφάλμα %1 για το αρχείο «%2».")
                        .arg(status)
                        .arg(name));
    if (status != 0 && status != 200)
        return fail(DownloadResult::Status::Failed,
                    QStringLiteral("Ο διακομιστής απάντησε με σφάλμα %1 για το αρχείο «%2».")
                        .arg(status)
                        .arg(name));
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        return fail(
            DownloadResult::Status::Failed,
            QStringLiteral("Η λήψη του «%1» διακόπηκε: ο διακομιστής δεν απαντά.").arg(name));
    if (error != QNetworkReply::NoError || status != 200)
        return fail(DownloadResult::Status::Failed,
                    QStringLiteral("Η λήψη του «%1» απέτυχε: %2.")
                        .arg(name, NetworkErrorText(error, errorText)));
    if (length.isValid() && length.toLongLong() != received)
        return fail(DownloadResult::Status::Failed,
                    QStringLiteral("Η λήψη του «%1» έμεινε μισή: ήρθαν %2 από %3 byte.")
                        .arg(name)
                        .arg(received)
                        .arg(length.toLongLong()));
    if (!flushed)
        return fail(DownloadResult::Status::Failed,
                    QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του «%1» στον δίσκο.").arg(name));
    result.status = DownloadResult::Status::Ok;
    return result;
}
