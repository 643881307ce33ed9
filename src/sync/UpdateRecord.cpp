#include "sync/UpdateRecord.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <functional>

#include "common/GreekFormat.h"

namespace updaterecord {
namespace {

const QString kLastSuccess = QStringLiteral("update/lastSuccess");
const QString kFailedAt = QStringLiteral("update/failedAt");
const QString kFailure = QStringLiteral("update/failure");

QString Stored(const QDateTime& when) {
    return when.toString(Qt::ISODate);
}

QDateTime Moment(const QVariant& stored) {
    return QDateTime::fromString(stored.toString(), Qt::ISODate);
}

QString MomentText(const QDateTime& when) {
    return greek::Date(when.date()) + QLatin1Char(' ') +
           when.time().toString(QStringLiteral("HH:mm"));
}

bool Write(const QString& folder, const std::function<void(QSettings&)>& change) {
    // QSettings writes the whole file anew and puts it in place in one step.
    QSettings file(QDir(folder).filePath(kFileName), QSettings::IniFormat);
    change(file);
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace

UpdateRecord Read(const QString& folder) {
    UpdateRecord record;
    const QString path = QDir(folder).filePath(kFileName);
    if (!QFile::exists(path)) return record;
    const QSettings file(path, QSettings::IniFormat);
    record.lastSuccess = Moment(file.value(kLastSuccess));
    record.failedAt = Moment(file.value(kFailedAt));
    record.failure = file.value(kFailure).toString();
    return record;
}

bool Succeeded(const QString& folder, const QDateTime& when) {
    return Write(folder, [&](QSettings& file) {
        file.setValue(kLastSuccess, Stored(when));
        file.remove(kFailedAt);
        file.remove(kFailure);
    });
}

bool Failed(const QString& folder, const QDateTime& when, const QString& why) {
    return Write(folder, [&](QSettings& file) {
        file.setValue(kFailedAt, Stored(when));
        file.setValue(kFailure, why);
    });
}

QString Warning(const UpdateRecord& record) {
    if (!record.Failed()) return {};
    const QString since = record.lastSuccess.isValid()
                              ? QStringLiteral("Οι κληρώσεις ενημερώθηκαν τελευταία φορά στις %1.")
                                    .arg(MomentText(record.lastSuccess))
                              : QStringLiteral(
                                    "Οι κληρώσεις δεν έχουν ενημερωθεί ακόμη από τον διακομιστή σε "
                                    "αυτόν τον υπολογιστή.");
    return since + QLatin1Char('\n') +
           QStringLiteral("Η ενημέρωση της %1 απέτυχε:").arg(MomentText(record.failedAt)) +
           QLatin1Char('\n') + record.failure + QLatin1Char('\n') +
           QStringLiteral(
               "Όλες οι αποθηκευμένες κληρώσεις διατηρήθηκαν. Η «Άμεση λήψη "
               "αποτελεσμάτων» στο μενού δοκιμάζει ξανά.");
}

}  // namespace updaterecord
