#pragma once
// The program's texts are UTF-8 in std::string; the windows show them as QString through this one
// conversion.

#include <QString>

#include <string_view>

namespace pellumo::gui {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace pellumo::gui
