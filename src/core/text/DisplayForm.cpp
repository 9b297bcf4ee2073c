#include "core/special/DisplayForm.h"

#include "core/text/Gbk.h"

namespace pellumo::core {

std::string toDisplayForm(std::string_view text) {
    std::string shown = replaceAll(text, "-", "－");
    shown = replaceAll(shown, "+", "＋");
    shown = replaceAll(shown, "*", "×");
    return replaceAll(shown, "/", "÷");
}

} // namespace pellumo::core
