#include "systems/NumberChoice.h"

#include <algorithm>

namespace {
const QString kTooMany =
    QStringLiteral("Ένα σύστημα εδώ παίζει έως %1 αριθμούς.").arg(NumberChoice::kMaxNumbers);
const QString kTooManyFixed =
    QStringLiteral("Έως %1 αριθμοί μπορούν να είναι σταθεροί.").arg(NumberChoice::kMaxFixed);
}  // namespace

int NumberChoice::Count(Mark mark) const {
    return static_cast<int>(std::count(m_main.begin(), m_main.end(), mark));
}

QString NumberChoice::ToggleMain(int number) {
    Mark& m = m_main[static_cast<size_t>(number - 1)];
    if (m != Mark::Free) {
        m = Mark::Free;
        return {};
    }
    if (Count(Mark::Free) <= 45 - kMaxNumbers) return kTooMany;
    m = Mark::Chosen;
    return {};
}

QString NumberChoice::ToggleFixed(int number) {
    Mark& m = m_main[static_cast<size_t>(number - 1)];
    if (m == Mark::Fixed) {
        m = Mark::Chosen;
        return {};
    }
    if (Count(Mark::Fixed) >= kMaxFixed) return kTooManyFixed;
    if (m == Mark::Free && Count(Mark::Free) <= 45 - kMaxNumbers) return kTooMany;
    m = Mark::Fixed;
    return {};
}

void NumberChoice::ToggleJoker(int number) {
    m_joker[static_cast<size_t>(number - 1)] = !m_joker[static_cast<size_t>(number - 1)];
}

QString NumberChoice::SetNumbers(const std::vector<int>& main, const std::vector<int>& jokers) {
    if (static_cast<int>(main.size()) > kMaxNumbers) return kTooMany;
    Clear();
    for (const int n : main)
        if (n >= 1 && n <= 45) m_main[static_cast<size_t>(n - 1)] = Mark::Chosen;
    for (const int n : jokers)
        if (n >= 1 && n <= 20) m_joker[static_cast<size_t>(n - 1)] = true;
    return {};
}

void NumberChoice::Clear() {
    m_main.fill(Mark::Free);
    m_joker.fill(false);
}

std::vector<int> NumberChoice::Numbers() const {
    std::vector<int> out;
    for (int n = 1; n <= 45; ++n)
        if (MainMark(n) != Mark::Free) out.push_back(n);
    return out;
}

std::vector<int> NumberChoice::Fixed() const {
    std::vector<int> out;
    for (int n = 1; n <= 45; ++n)
        if (MainMark(n) == Mark::Fixed) out.push_back(n);
    return out;
}

std::vector<int> NumberChoice::Others() const {
    std::vector<int> out;
    for (int n = 1; n <= 45; ++n)
        if (MainMark(n) == Mark::Chosen) out.push_back(n);
    return out;
}

std::vector<int> NumberChoice::Jokers() const {
    std::vector<int> out;
    for (int n = 1; n <= 20; ++n)
        if (IsJoker(n)) out.push_back(n);
    return out;
}
