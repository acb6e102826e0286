#pragma once

#include <array>
#include <cstddef>

namespace ostrel {

// Whether no two of `values` are equal; the registries of numbers check themselves with it at
// compile time, so that a number given twice stops the build instead of reaching the wrong window.
template <typename T, std::size_t N>
constexpr bool AllDistinct(const std::array<T, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (values[i] == values[j]) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace ostrel
