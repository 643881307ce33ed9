#pragma once

#include <QDateTime>
#include <QString>

// How the draws' updates went, kept in a small file of its own beside the database
// (.numvio-update.ini), so that a failure still shows after a restart and a failed update
// never writes to the database: when the draws were last brought up to date, and whether the
// latest update since then failed, when and why.
struct UpdateRecord {
    QDateTime lastSuccess;  // invalid: never brought up to date on this computer
    QDateTime failedAt;     // invalid: no update failed since the last success
    QString failure;        // Greek: what failed and why
    bool Failed() const { return failedAt.isValid(); }
};

namespace updaterecord {

inline const QString kFileName = QStringLiteral(".numvio-update.ini");

// The record kept in folder; an empty one when there is none or it cannot be read.
UpdateRecord Read(const QString& folder);
// An update succeeded at `when`: a failure before it is forgotten. False when the file could
// not be written (the update itself stands).
bool Succeeded(const QString& folder, const QDateTime& when);
// An update failed at `when`; the last success stays as it was.
bool Failed(const QString& folder, const QDateTime& when, const QString& why);

// What the sign beside the recent draws says while the latest update has failed: when the
// draws were last brought up to date, what failed, that every stored draw is kept and that
// "Άμεση λήψη αποτελεσμάτων" tries again. Empty when no update has failed since the last
// success.
QString Warning(const UpdateRecord& record);

}  // namespace updaterecord
