#include "common/RandomSource.h"

#include <chrono>

std::uint64_t SeededRandom::ClockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

double SeededRandom::Next() {
    // 53 random bits over 2^53: never reaches 1.0, unlike some generate_canonical versions.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}
