// Choices a fuzz target makes from its input without taking bytes of it: a hash of the whole input,
// from which each choice takes its share, so that one input always meets the same choices and the
// corpus meets them in many combinations.
#pragma once

#include <cstddef>
#include <cstdint>

inline std::uint64_t hashOf(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

// One of `choices`, the hash's share of it taken.
template <typename T, std::size_t N> T pick(const T (&choices)[N], std::uint64_t& hash) {
    const T choice = choices[hash % N];
    hash /= N;
    return choice;
}
