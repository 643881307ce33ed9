#include "wheel/WheelCommand.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <set>

#include "wheel/WheelSearch.h"
#include "wheel/WheelVerifier.h"

namespace {

constexpr int kLowest = 1;
constexpr int kHighest = 45;
constexpr double kMaxSeconds = 24 * 3600;

void Print(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
}

bool ParseNumbers(const QString& text, std::vector<int>& numbers, QString& error) {
    static const QRegularExpression single(QStringLiteral("^\\s*(\\d{1,3})\\s*$"));
    static const QRegularExpression range(
        QStringLiteral("^\\s*(\\d{1,3})\\s*-\\s*(\\d{1,3})\\s*$"));
    const QString example = QStringLiteral("π.χ. 3,7,11-18,40");
    std::set<int> seen;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString& part : parts) {
        int from = 0;
        int to = 0;
        if (const auto match = single.match(part); match.hasMatch()) {
            from = to = match.captured(1).toInt();
        } else if (const auto match = range.match(part); match.hasMatch()) {
            from = match.captured(1).toInt();
            to = match.captured(2).toInt();
            if (from > to) {
                error = QStringLiteral(
                            "Το διάστημα «%1» είναι ανάποδα: γράψτε πρώτα τον μικρότερο "
                            "αριθμό (π.χ. %2-%3).")
                            .arg(part.trimmed())
                            .arg(to)
                            .arg(from);
                return false;
            }
        } else {
            error = part.trimmed().isEmpty()
                        ? QStringLiteral("Λείπει αριθμός ανάμεσα σε κόμματα στο «%1» (%2).")
                              .arg(text, example)
                        : QStringLiteral("Το «%1» δεν είναι αριθμός ούτε διάστημα (%2).")
                              .arg(part.trimmed(), example);
            return false;
        }
        for (int n = from; n <= to; ++n) {
            if (n < kLowest || n > kHighest) {
                error = QStringLiteral(
                            "Ο αριθμός %1 είναι εκτός ορίων: οι αριθμοί είναι από %2 "
                            "έως %3.")
                            .arg(n)
                            .arg(kLowest)
                            .arg(kHighest);
                return false;
            }
            if (!seen.insert(n).second) {
                error = QStringLiteral("Ο αριθμός %1 δίνεται δύο φορές.").arg(n);
                return false;
            }
        }
    }
    numbers.assign(seen.begin(), seen.end());
    if (static_cast<int>(numbers.size()) < kWheelMinNumbers ||
        static_cast<int>(numbers.size()) > kWheelMaxNumbers) {
        error = QStringLiteral("Ένα σύστημα έχει από %1 έως %2 αριθμούς· δόθηκαν %3.")
                    .arg(kWheelMinNumbers)
                    .arg(kWheelMaxNumbers)
                    .arg(numbers.size());
        return false;
    }
    return true;
}

bool ParseGuarantee(const QString& text, int count, WheelRequest& request, QString& error) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d)\\s*/\\s*(\\d)\\s*$"));
    const auto match = form.match(text);
    if (!match.hasMatch()) {
        error = QStringLiteral(
                    "Η εγγύηση «%1» δεν γράφεται έτσι: γράψτε T/M, π.χ. 3/4 για "
                    "«3 αν 4».")
                    .arg(text);
        return false;
    }
    const int t = match.captured(1).toInt();
    const int m = match.captured(2).toInt();
    if (t > m) {
        error = QStringLiteral(
                    "Η εγγύηση «%1 αν %2» δεν γίνεται: οι επιτυχίες μιας στήλης δεν "
                    "ξεπερνούν τους κληρωμένους αριθμούς (T ≤ M).")
                    .arg(t)
                    .arg(m);
        return false;
    }
    if (t < 2 || m > 5) {
        error =
            QStringLiteral("Η εγγύηση «%1 αν %2» είναι εκτός ορίων: 2 ≤ T ≤ M ≤ 5.").arg(t).arg(m);
        return false;
    }
    if (m > count) {
        error = QStringLiteral("Η εγγύηση «%1 αν %2» θέλει τουλάχιστον %2 αριθμούς· δόθηκαν %3.")
                    .arg(t)
                    .arg(m)
                    .arg(count);
        return false;
    }
    request.t = t;
    request.m = m;
    return true;
}

bool ParseSeconds(const QString& text, double& seconds, QString& error) {
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !(value > 0) || value > kMaxSeconds) {
        error = QStringLiteral(
                    "Ο χρόνος «%1» δεν είναι δεκτός: δώστε δευτερόλεπτα, περισσότερα "
                    "από 0 και έως %2.")
                    .arg(text)
                    .arg(static_cast<int>(kMaxSeconds));
        return false;
    }
    seconds = value;
    return true;
}

QString Joined(const std::vector<int>& numbers) {
    QStringList parts;
    for (const int n : numbers) parts << QString::number(n);
    return parts.join(QLatin1Char(' '));
}

}  // namespace

bool ParseWheelArguments(const QStringList& args, WheelRequest& request, QString& error) {
    request = WheelRequest{};
    if (args.size() < 2 || args.at(1).startsWith(QLatin1String("--"))) {
        error = QStringLiteral(
            "Λείπουν οι αριθμοί του συστήματος: numvio --wheel ΑΡΙΘΜΟΙ "
            "--guarantee T/M (π.χ. --wheel 3,7,11-18,40 --guarantee 3/4).");
        return false;
    }
    if (!ParseNumbers(args.at(1), request.numbers, error)) return false;

    QString guarantee;
    std::set<QString> given;
    for (int i = 2; i < args.size(); i += 2) {
        const QString& option = args.at(i);
        const bool known = option == QLatin1String("--guarantee") ||
                           option == QLatin1String("--seconds") ||
                           option == QLatin1String("--seed");
        if (!known) {
            error = QStringLiteral("Άγνωστη επιλογή «%1». Δείτε numvio --help.").arg(option);
            return false;
        }
        if (!given.insert(option).second) {
            error = QStringLiteral("Η επιλογή %1 δόθηκε δύο φορές.").arg(option);
            return false;
        }
        if (i + 1 >= args.size()) {
            error = QStringLiteral("Η επιλογή %1 θέλει τιμή.").arg(option);
            return false;
        }
        const QString& value = args.at(i + 1);
        if (option == QLatin1String("--guarantee")) {
            guarantee = value;
        } else if (option == QLatin1String("--seconds")) {
            if (!ParseSeconds(value, request.seconds, error)) return false;
        } else {
            bool ok = false;
            const qulonglong seed = value.trimmed().toULongLong(&ok);
            if (!ok || value.trimmed().startsWith(QLatin1Char('+'))) {
                error = QStringLiteral(
                            "Ο σπόρος «%1» δεν είναι δεκτός: δώστε έναν μη αρνητικό "
                            "ακέραιο.")
                            .arg(value);
                return false;
            }
            request.seed = seed;
        }
    }
    if (guarantee.isEmpty()) {
        error = QStringLiteral("Λείπει η εγγύηση: --guarantee T/M, π.χ. 3/4 για «3 αν 4».");
        return false;
    }
    return ParseGuarantee(guarantee, static_cast<int>(request.numbers.size()), request, error);
}

int RunWheelCommand(const QStringList& args) {
    WheelRequest request;
    QString error;
    if (!ParseWheelArguments(args, request, error)) {
        Print(stderr, error + QLatin1Char('\n'));
        return 2;
    }
    WheelProblem problem;
    problem.v = static_cast<int>(request.numbers.size());
    problem.k = 5;
    problem.t = request.t;
    problem.m = request.m;

    WheelSearchOptions options;
    options.seed = request.seed;
    options.seconds = request.seconds;
    const WheelResult result = FindWheel(problem, options);
    // The search verifies what it hands out; this second look costs little and guards the output.
    if (!result.verified || !VerifyWheel(problem, result.columns).valid) {
        Print(stderr, QStringLiteral("Εσωτερικό σφάλμα: το σύστημα που βρέθηκε δεν κρατά την "
                                     "εγγύηση και δεν τυπώνεται.\n"));
        return 1;
    }

    QString out;
    for (const WheelColumn column : result.columns) {
        std::vector<int> numbers;
        for (int i = 0; i < problem.v; ++i)
            if (column & (1u << i)) numbers.push_back(request.numbers[static_cast<size_t>(i)]);
        out += Joined(numbers) + QLatin1Char('\n');
    }
    Print(stdout, out);
    std::fflush(stdout);

    const QLocale greek(QLocale::Greek, QLocale::Greece);
    const QString count = QString::number(result.columns.size());
    const QString minimum =
        result.provedMinimum ? QStringLiteral(" (αποδεδειγμένο ελάχιστο)") : QString();
    const QString checked = greek.toString(static_cast<qlonglong>(Binomial(problem.v, problem.m)));
    Print(stderr, QStringLiteral("Αριθμοί %1 (%2) · εγγύηση %3 αν %4 · %5 στήλες%6 · κάτω όριο "
                                 "%7 · επαληθεύτηκε σε όλους τους %8 συνδυασμούς των %4 · %9 "
                                 "δευτ. (η καλύτερη σε %10 δευτ.)\n")
                      .arg(Joined(request.numbers))
                      .arg(problem.v)
                      .arg(problem.t)
                      .arg(problem.m)
                      .arg(count, minimum)
                      .arg(result.bound)
                      .arg(checked, greek.toString(result.seconds, 'f', 2),
                           greek.toString(result.secondsToBest, 'f', 2)));
    return 0;
}
