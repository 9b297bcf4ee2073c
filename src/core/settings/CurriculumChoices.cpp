/*
 * Supplies the fixed entry lists of the carrying, borrowing and division lists. It also parses a
 * typed range bound into a number and builds the message shown when a bound cannot be read.
 */
#include "core/settings/CurriculumChoices.h"

#include "core/text/Trim.h"

namespace pellumo::core {

namespace {

bool removeSuffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix))
        return false;
    text.remove_suffix(suffix.size());
    return true;
}

} // namespace

const EntryList& carryEntries() {
    static const EntryList list{"不限", "进位", "不进位"};
    return list;
}

const EntryList& borrowEntries() {
    static const EntryList list{"不限", "退位", "不退位"};
    return list;
}

const EntryList& divisionModeEntries() {
    static const EntryList list{"不限", "整除", "有余数"};
    return list;
}

std::optional<int> parseTypedBound(std::string_view text, bool allowNegative) {
    text = trimSpaces(text);
    // Only one ending is stripped, with "至" tried first, so "30至" and "50以内" read but "50以内至" does
    // not. The second trim lets "30 至" read as 30.
    if (!removeSuffix(text, "至"))
        removeSuffix(text, "以内");
    text = trimSpaces(text);
    bool negative = false;
    if (allowNegative && text.starts_with('-')) {
        negative = true;
        text.remove_prefix(1);
    }
    // At most nine digits keeps the value within int, so "999999999" is the largest and a tenth
    // digit is refused before the loop. A lone "-" leaves nothing and fails, while "007" reads 7.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return negative ? -value : value;
}

std::string typedBoundMessage(std::string_view rangeName, std::string_view text) {
    return std::string(rangeName) + "范围“" + std::string(text) + "”不是0至" +
           std::to_string(kTypedBoundLimit) + "之间的整数，请重新输入（例如 50 表示50以内，30至 表示从30起）";
}

} // namespace pellumo::core
