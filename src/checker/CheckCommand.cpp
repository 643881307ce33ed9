#include "checker/CheckCommand.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "checker/ColumnCheck.h"
#include "checker/PlayedColumn.h"
#include "common/DataFolder.h"
#include "store/Database.h"

namespace {

constexpr int kDone = 0;
constexpr int kUnreadable = 1;
constexpr int kBadInput = 2;

const QString kDrawsOption = QStringLiteral("--draws");

struct Request {
    QString text;
    QString draws = QStringLiteral("all");
};

QString DrawsValueError(const QString& value) {
    return QStringLiteral(
               "Η τιμή «%1» του %2 δεν είναι γνωστή: γράψτε latest (η τελευταία κλήρωση), all "
               "(όλες) ή ένα έτος, για παράδειγμα 2024.")
        .arg(value, kDrawsOption);
}

// The words after "--check": the column (in one argument or several) and the options.
std::optional<Request> ReadArguments(const QStringList& args, QString& error) {
    Request request;
    QStringList words;
    bool drawsGiven = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            words << arg;
            continue;
        }
        QString value;
        if (arg == kDrawsOption) {
            if (i + 1 >= args.size()) {
                error = DrawsValueError(QString());
                return std::nullopt;
            }
            value = args[++i];
        } else if (arg.startsWith(kDrawsOption + QLatin1Char('='))) {
            value = arg.mid(kDrawsOption.size() + 1);
        } else {
            error = QStringLiteral("Άγνωστη επιλογή «%1». Δείτε numvio --help.").arg(arg);
            return std::nullopt;
        }
        if (drawsGiven) {
            error = QStringLiteral("Το %1 δίνεται μία φορά.").arg(kDrawsOption);
            return std::nullopt;
        }
        drawsGiven = true;
        request.draws = value;
    }
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    if (request.draws != QLatin1String("latest") && request.draws != QLatin1String("all") &&
        !year.match(request.draws).hasMatch()) {
        error = DrawsValueError(request.draws);
        return std::nullopt;
    }
    request.text = words.join(QLatin1Char(' '));
    return request;
}

void Write(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
    std::fflush(to);
}

}  // namespace

int RunCheckCommand(const QStringList& args, const QString& dataFolder, QString& out,
                    QString& err) {
    // The player's mistakes are said before the file is even looked at.
    QString error;
    const auto request = ReadArguments(args, error);
    if (!request) {
        err += error + QLatin1Char('\n');
        return kBadInput;
    }
    const ParsedColumn parsed = ParseColumn(request->text);
    if (!parsed.error.isEmpty()) {
        err += parsed.error + QLatin1Char('\n');
        return kBadInput;
    }

    Database db;
    error = db.OpenReadOnly(dataFolder);
    if (!error.isEmpty()) {
        err += error + QLatin1Char('\n');
        return kUnreadable;
    }
    std::vector<Draw> draws = db.ReadDraws(&error);
    db.Close();
    if (!error.isEmpty()) {
        err += QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των κληρώσεων: %1\n").arg(error);
        return kUnreadable;
    }

    DrawChoice choice{DrawScope::All};
    if (request->draws == QLatin1String("latest")) {
        choice = {DrawScope::Latest};
    } else if (request->draws != QLatin1String("all")) {
        // Only the years the window offers: those with stored draws.
        const int year = request->draws.toInt();
        const std::vector<int> years = StoredYears(draws);
        if (std::find(years.begin(), years.end(), year) == years.end()) {
            err += years.empty() ? QStringLiteral("Δεν υπάρχουν αποθηκευμένες κληρώσεις.\n")
                                 : QStringLiteral(
                                       "Δεν υπάρχουν αποθηκευμένες κληρώσεις του %1: υπάρχουν "
                                       "από το %2 έως το %3.\n")
                                       .arg(year)
                                       .arg(years.back())
                                       .arg(years.front());
            return kBadInput;
        }
        choice = {DrawScope::Year, year};
    }

    const CheckResult result = CheckColumn(parsed.column, SelectDraws(draws, choice, QDate()));
    for (int t = 0; t < kTierCount; ++t)
        out += QStringLiteral("%1;%2\n")
                   .arg(TierName(TierAt(t)))
                   .arg(result.summary.wins[static_cast<size_t>(t)]);
    out += QStringLiteral("κληρώσεις;%1\n").arg(result.summary.draws);
    return kDone;
}

int RunCheckCommand(const QStringList& args) {
    // No folder is made for a file that is not there: there would be nothing to read in it.
    const QString folder =
        ResolveDataFolder(QCoreApplication::applicationDirPath(), /*makeUserFolder=*/false);
    QString out;
    QString err;
    const int code = RunCheckCommand(args, folder, out, err);
    Write(stdout, out);
    Write(stderr, err);
    return code;
}
