#include "sync/Download.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <utility>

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
        case QNetworkReply::ProtocolUnknownError:
            return QStringLiteral(
                "ο διακομιστής παραπέμπει σε άλλη διεύθυνση που δεν γίνεται δεκτή");
        default:
            return QStringLiteral("σφάλμα δικτύου (%1)").arg(detail);
    }
}

QString NotSavedText(const QString& name) {
    return QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του «%1» στον δίσκο.").arg(name);
}

}  // namespace

// One transfer: the file it writes, its reply and its own limits.
class Downloader::Transfer {
public:
    Transfer(Downloader& owner, const QUrl& url, const QString& path, Done done)
        : m_owner(owner),
          m_url(url),
          m_name(url.fileName()),
          m_file(path),
          m_done(std::move(done)) {
        // The player alone may read what was downloaded for him.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            m_openFailed = true;
            return;
        }
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, &m_deadline,
                         [this] { AbortWith(Stop::Slow); });
        Request(url);
    }
    ~Transfer() {
        if (m_reply) {
            m_reply->disconnect();
            m_reply->abort();
            m_reply->deleteLater();
        }
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    bool Running() const { return m_reply && !m_ended; }
    // A file that could not be made ends the transfer before it begins.
    void EndIfNotStarted() {
        if (!m_openFailed) return;
        m_ended = true;
        DownloadResult result;
        result.error = NotSavedText(m_name);
        Finish(result);
    }
    void Abort() { AbortWith(Stop::Cancelled); }

private:
    enum class Stop { None, TooLarge, Slow, DiskFull, Cancelled };

    void Request(const QUrl& url) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        request.setTransferTimeout(m_owner.m_limits.stallTimeoutMs);
        m_reply = m_owner.m_manager.get(request);
        QObject::connect(m_reply, &QNetworkReply::sslErrors, m_reply,
                         [this] { m_untrusted = true; });
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, [this] {
            const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
            if (IsSuccess() && length.isValid() && length.toLongLong() > m_owner.m_limits.maxBytes)
                AbortWith(Stop::TooLarge);
        });
        QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [this] {
            const QByteArray chunk = m_reply->readAll();
            // Only a real answer goes to the file; an error page is read and dropped.
            if (!IsSuccess()) return;
            m_received += chunk.size();
            if (m_received > m_owner.m_limits.maxBytes) return AbortWith(Stop::TooLarge);
            if (m_file.write(chunk) != chunk.size()) AbortWith(Stop::DiskFull);
        });
        QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { End(); });
        m_deadline.start(m_owner.m_limits.totalTimeoutMs);
    }
    bool IsSuccess() const {
        return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    }
    void AbortWith(Stop why) {
        if (!Running()) return;
        if (m_stop == Stop::None) m_stop = why;
        m_reply->abort();
    }
    void Finish(const DownloadResult& result) {
        // The owner learns of the end after the caller's callback: a done that starts another
        // transfer keeps the owner waiting for that one.
        const Done done = std::move(m_done);
        if (done) done(result);
        m_owner.Finished();
    }
    // What a finished reply left behind, read before it goes.
    struct ReplyEnd {
        int status = 0;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QVariant length;
        QString errorText;
        QUrl redirect;  // where a redirect pointed
        bool flushed = false;
    };
    // The transfer is over: the last bytes go to the file, the reply is read and let go, and
    // the caller hears the verdict.
    void End();
    void TakeTheRest();
    ReplyEnd CloseReply();
    DownloadResult Verdict(const ReplyEnd& end) const;
    DownloadResult AnswerVerdict(const ReplyEnd& end) const;

    Downloader& m_owner;
    QUrl m_url;
    QString m_name;
    QFile m_file;
    Done m_done;
    QNetworkReply* m_reply = nullptr;
    QTimer m_deadline;
    Stop m_stop = Stop::None;
    qint64 m_received = 0;
    bool m_openFailed = false;
    bool m_ended = false;
    bool m_untrusted = false;  // the server's certificate did not verify
};

void Downloader::Transfer::End() {
    if (m_ended) return;
    m_deadline.stop();
    m_ended = true;
    TakeTheRest();
    const ReplyEnd end = CloseReply();
    const DownloadResult result = Verdict(end);
    if (result.status != DownloadResult::Status::Ok) m_file.remove();
    Finish(result);
}

void Downloader::Transfer::TakeTheRest() {
    if (m_stop != Stop::None || !IsSuccess()) return;
    const QByteArray rest = m_reply->readAll();
    m_received += rest.size();
    if (m_received > m_owner.m_limits.maxBytes)
        m_stop = Stop::TooLarge;
    else if (m_file.write(rest) != rest.size())
        m_stop = Stop::DiskFull;
}

Downloader::Transfer::ReplyEnd Downloader::Transfer::CloseReply() {
    ReplyEnd end;
    end.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    end.error = m_reply->error();
    end.length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    end.errorText = m_reply->errorString();
    end.redirect = m_url.resolved(QUrl::fromEncoded(m_reply->rawHeader("Location")));
    m_reply->disconnect();
    m_reply->deleteLater();
    m_reply = nullptr;
    end.flushed = m_file.flush();
    m_file.close();
    return end;
}

DownloadResult Downloader::Transfer::Verdict(const ReplyEnd& end) const {
    using Status = DownloadResult::Status;
    const QString& name = m_name;
    auto failed = [](Status status, const QString& text) { return DownloadResult{status, text}; };
    if (m_untrusted || end.error == QNetworkReply::SslHandshakeFailedError)
        return failed(
            Status::Untrusted,
            QStringLiteral("Ο διακομιστής «%1» δεν ήταν δυνατό να επαληθευτεί: το πιστοποιητικό "
                           "του δεν είναι έγκυρο ή η ασφαλής σύνδεση απέτυχε. Η λήψη σταμάτησε "
                           "και οι αποθηκευμένες κληρώσεις έμειναν όπως ήταν.")
                .arg(m_url.host()));
    // An encrypted transfer sent on to a plain address is what an impostor on the way would
    // arrange: the run stops as for a server that cannot be verified.
    if (end.error == QNetworkReply::InsecureRedirectError)
        return failed(
            Status::Untrusted,
            QStringLiteral("Ο διακομιστής «%1» παρέπεμψε τη λήψη του «%2» σε διεύθυνση χωρίς "
                           "κρυπτογράφηση (%3). Η παραπομπή δεν ακολουθήθηκε: η λήψη σταμάτησε "
                           "και οι αποθηκευμένες κληρώσεις έμειναν όπως ήταν.")
                .arg(m_url.host(), name, end.redirect.toDisplayString()));
    switch (m_stop) {
        case Stop::TooLarge:
            return failed(Status::Failed,
                          QStringLiteral("Το αρχείο «%1» είναι μεγαλύτερο από %2 και απορρίφθηκε.")
                              .arg(name, SizeText(m_owner.m_limits.maxBytes)));
        case Stop::Slow:
            return failed(Status::Failed,
                          QStringLiteral("Η λήψη του «%1» διακόπηκε: ο διακομιστής δεν "
                                         "ολοκλήρωσε την αποστολή εγκαίρως.")
                              .arg(name));
        case Stop::DiskFull:
            return failed(Status::Failed, NotSavedText(name));
        case Stop::Cancelled:
            return failed(Status::Failed, QStringLiteral("Η λήψη του «%1» σταμάτησε.").arg(name));
        case Stop::None:
            break;
    }
    return AnswerVerdict(end);
}

// What the server's answer says of a transfer that nothing on this side stopped.
DownloadResult Downloader::Transfer::AnswerVerdict(const ReplyEnd& end) const {
    using Status = DownloadResult::Status;
    const QString& name = m_name;
    const int status = end.status;
    const QNetworkReply::NetworkError error = end.error;
    auto failed = [](Status s, const QString& text) { return DownloadResult{s, text}; };
    // A redirect that was not followed (to another kind of address, or one too many) says so,
    // not only the status that carried it.
    if (error == QNetworkReply::ProtocolUnknownError ||
        error == QNetworkReply::TooManyRedirectsError)
        return failed(Status::Failed, QStringLiteral("Η λήψη του «%1» απέτυχε: %2.")
                                          .arg(name, NetworkErrorText(error, end.errorText)));
    if (status == 404 || error == QNetworkReply::ContentNotFoundError)
        return failed(Status::NotFound,
                      QStringLiteral("Ο διακομιστής δεν έχει το αρχείο «%1».").arg(name));
    // Forbidden, gone or any other refusal of that address: the file is not to be had there. A
    // server error may pass.
    if (status != 0 && status != 200)
        return failed(status >= 400 && status < 500 ? Status::NotFound : Status::Failed,
                      QStringLiteral("Ο διακομιστής απάντησε με σφάλμα %1 για το αρχείο «%2».")
                          .arg(status)
                          .arg(name));
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        return failed(
            Status::Failed,
            QStringLiteral("Η λήψη του «%1» διακόπηκε: ο διακομιστής δεν απαντά.").arg(name));
    if (error != QNetworkReply::NoError || status != 200)
        return failed(Status::Failed, QStringLiteral("Η λήψη του «%1» απέτυχε: %2.")
                                          .arg(name, NetworkErrorText(error, end.errorText)));
    if (end.length.isValid() && end.length.toLongLong() != m_received)
        return failed(Status::Failed,
                      QStringLiteral("Η λήψη του «%1» έμεινε μισή: ήρθαν %2 από %3 byte.")
                          .arg(name)
                          .arg(m_received)
                          .arg(end.length.toLongLong()));
    if (!end.flushed) return failed(Status::Failed, NotSavedText(name));
    return {Status::Ok, {}};
}

Downloader::Downloader(DownloadLimits limits) : m_limits(limits) {
    m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

Downloader::~Downloader() = default;

void Downloader::Start(const QUrl& url, const QString& path, Done done) {
    ++m_running;
    m_transfers.push_back(std::make_unique<Transfer>(*this, url, path, std::move(done)));
    m_transfers.back()->EndIfNotStarted();
}

void Downloader::Finished() {
    --m_running;
    if (m_running == 0 && m_waiting) m_waiting->quit();
}

void Downloader::WaitForAll() {
    if (m_running == 0) return;
    QEventLoop loop;
    m_waiting = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_waiting = nullptr;
}

void Downloader::AbortAll() {
    // An aborted transfer's done may start another one: no iterator across that.
    for (size_t i = 0; i < m_transfers.size(); ++i)  // NOLINT(modernize-loop-convert)
        m_transfers[i]->Abort();
}

DownloadResult Downloader::Fetch(const QUrl& url, const QString& path) {
    DownloadResult result;
    Start(url, path, [&result](const DownloadResult& got) { result = got; });
    WaitForAll();
    return result;
}
