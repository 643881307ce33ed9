#pragma once

#include <QDate>
#include <QDateTime>

// Today and now, behind an interface so tests can fix the day and the year.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate Today() const = 0;
    virtual QDateTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDate Today() const override;
    QDateTime Now() const override;
};

// A clock stopped at a given moment; tests move it by hand.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDate Today() const override { return m_now.date(); }
    QDateTime Now() const override { return m_now; }
    void Set(QDateTime now) { m_now = std::move(now); }

private:
    QDateTime m_now;
};
