#pragma once
// An exercise as the pupil reads it ("25×37×4", "326－（126＋48）", "(3＋4)×5") taken apart into its
// numbers and ASCII operators, with where its one pair of parentheses opens and closes: what the
// property tables of the generators check every item by.

#include <string>
#include <vector>

#include "core/text/Gbk.h"

namespace pellumo::test {

struct DisplayChain {
    std::vector<double> numbers;
    std::vector<char> operators;
    int open = -1;  // the number after "(", or -1
    int close = -1; // the number before ")", or -1
};

inline DisplayChain chainOf(const std::string& display) {
    using core::replaceAll;
    std::string text =
        replaceAll(replaceAll(replaceAll(replaceAll(display, "＋", "+"), "－", "-"), "×", "*"), "÷", "/");
    text = replaceAll(replaceAll(text, "（", "("), "）", ")");
    DisplayChain chain;
    std::string number;
    auto endNumber = [&] {
        if (!number.empty())
            chain.numbers.push_back(std::stod(number));
        number.clear();
    };
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '.') {
            number += c;
        } else {
            endNumber();
            if (c == '(')
                chain.open = static_cast<int>(chain.numbers.size());
            else if (c == ')')
                chain.close = static_cast<int>(chain.numbers.size()) - 1;
            else if (c == '+' || c == '-' || c == '*' || c == '/')
                chain.operators.push_back(c);
        }
    }
    endNumber();
    return chain;
}

} // namespace pellumo::test
