#include "core/text/DisplayForm.h"

#include <array>

#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

struct SignPair {
    char ascii;
    std::string_view shown;
};

constexpr std::array<SignPair, 4> kSigns{{{'+', "＋"}, {'-', "－"}, {'*', "×"}, {'/', "÷"}}};

} // namespace

std::string_view displaySign(char op) {
    for (const auto& sign : kSigns) {
        if (sign.ascii == op)
            return sign.shown;
    }
    return {};
}

std::string toDisplayForm(std::string_view text) {
    // An ASCII byte is never part of a multi-byte UTF-8 character, so bytes can be mapped one by one.
    std::string shown;
    shown.reserve(text.size() * 2);
    for (const char c : text) {
        const std::string_view sign = displaySign(c);
        if (sign.empty())
            shown += c;
        else
            shown += sign;
    }
    return shown;
}

std::string toAsciiOperators(std::string_view text) {
    std::string ascii(text);
    for (const auto& sign : kSigns)
        ascii = replaceAll(ascii, sign.shown, std::string_view(&sign.ascii, 1));
    return ascii;
}

} // namespace pellumo::core
