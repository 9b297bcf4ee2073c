#pragma once
// The named font sizes of Chinese typesetting that the size lists offer, largest first, with the
// point size each stands for in this program.

#include <array>
#include <string_view>

namespace pellumo::core {

struct NamedFontSize {
    std::string_view name;
    int points;
};

inline constexpr std::array<NamedFontSize, 10> kNamedFontSizes{{{"一号", 26},
                                                                {"小一", 24},
                                                                {"二号", 22},
                                                                {"小二", 20},
                                                                {"三号", 18},
                                                                {"小三", 16},
                                                                {"四号", 14},
                                                                {"小四", 12},
                                                                {"五号", 10},
                                                                {"小号", 8}}};

// The points of entry `index` of the named sizes; -1 for a position outside them.
constexpr int namedFontSizePoints(int index) {
    return index >= 0 && index < static_cast<int>(kNamedFontSizes.size())
               ? kNamedFontSizes[static_cast<std::size_t>(index)].points
               : -1;
}

} // namespace pellumo::core
