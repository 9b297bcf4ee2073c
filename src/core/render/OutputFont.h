#pragma once
// The font in which worksheets are shown, saved and exported.

#include <string>

namespace pellumo::core {

struct OutputFont {
    std::string name = "宋体";
    int size = 9; // points
};

} // namespace pellumo::core
