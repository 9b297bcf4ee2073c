#pragma once
// The one source of randomness of every generator. The program seeds it from the clock; tests
// and the CLI seed it with a number so that a worksheet is reproducible.

#include <cstdint>
#include <random>

namespace pellumo::core {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : m_engine(seed) {}
    static RandomSource fromClock();

    // Uniform integer from lo to hi, both included; lo must not exceed hi.
    std::int64_t uniform(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(m_engine);
    }

private:
    std::mt19937_64 m_engine;
};

} // namespace pellumo::core
