/*
 * Decides whether a typed answer matches a recorded one. The check runs in three steps: the same
 * trimmed text, then the same parsed quotient and remainder, then, for a recorded fraction, the
 * same value. A typed fraction only counts when it is written exactly as the parsed value's own
 * text or its mixed text.
 */
#include "core/practice/AnswerForms.h"

#include "core/text/Trim.h"

#include "core/engine/Fraction.h"
#include "core/engine/RemainderAnswer.h"
#include "core/text/Gbk.h"

#include <optional>
#include <string>

namespace pellumo::core {

namespace {

// A fraction typed in lowest terms (improper or mixed) or as a whole number.
std::optional<Fraction> typedFraction(std::string_view typed) {
    const auto value = Fraction::parse(typed);
    if (!value)
        return std::nullopt;
    const std::string text(trimSpaces(typed));
    // The typed text must read as the value itself writes it, plainly or mixed. A space typed
    // between the whole part and the fraction is taken as 又, so "1 1/6" is compared as "1又1/6".
    if (text != value->text() && replaceAll(text, " ", "又") != value->mixedText() &&
        text != value->mixedText())
        return std::nullopt;
    return value;
}

} // namespace

bool answerMatches(std::string_view expected, std::string_view typed) {
    expected = trimSpaces(expected);
    typed = trimSpaces(typed);
    if (typed.empty())
        return false;
    if (expected == typed)
        return true;
    // A recorded remainder answer settles the result here. Typed text that does not parse gives
    // nothing, which never equals a parsed answer.
    if (const auto want = parseRemainderAnswer(expected))
        return parseRemainderAnswer(typed) == want;
    // Only a recorded answer with a slash is tried as a fraction. Any other answer that is not the
    // same text fails.
    if (expected.find('/') != std::string_view::npos) {
        const auto want = Fraction::parse(expected);
        const auto got = typedFraction(typed);
        return want && got && *want == *got;
    }
    return false;
}

} // namespace pellumo::core
