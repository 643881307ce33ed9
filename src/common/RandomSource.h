#pragma once

#include <cstdint>
#include <random>

// Uniform numbers r with 0 <= r < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double Next() = 0;
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
    // Seeded from the clock, once per run.
    static std::uint64_t ClockSeed();
    double Next() override;

private:
    std::mt19937_64 m_engine;
};
