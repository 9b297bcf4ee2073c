/*
 * Builds the status texts a run ends with when it stalls, runs short of some operators, or is
 * stopped, each with a wording of its own when nothing was made.
 */
#include "core/generation/RunSummary.h"

#include "core/text/DisplayForm.h"

namespace pellumo::core {

std::string stallMessage(int made, int asked, const std::string& advice) {
    if (made == 0)
        return "这些设置出不了题目：" + advice;
    return "这些设置下只能出" + std::to_string(made) + "道不同的题（要求" + std::to_string(asked) + "道）";
}

std::string unavailableOperatorsMessage(const std::string& signs) {
    std::string named;
    for (const char sign : signs) {
        // Only signs after the first get "、" before them, so two signs give two quoted names
        // joined once.
        if (!named.empty())
            named += "、";
        named += "“" + std::string(displaySign(sign)) + "”";
    }
    return "这些设置下" + named + "的题出不够，已用其他运算的题补足";
}

std::string stoppedMessage(int made) {
    if (made == 0)
        return "强行终止，还没有出题";
    return "强行终止，已出" + std::to_string(made) + "道题";
}

} // namespace pellumo::core
