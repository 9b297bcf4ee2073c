#pragma once
// The font in which worksheets are shown, saved and exported.

#include <string>
#include <string_view>

namespace pellumo::core {

// The font every worksheet asks for until the teacher picks another, and the one the notices use.
inline constexpr std::string_view kDefaultFontName = "宋体";

struct OutputFont {
    std::string name{kDefaultFontName};
    int size = 9; // points
};

} // namespace pellumo::core
