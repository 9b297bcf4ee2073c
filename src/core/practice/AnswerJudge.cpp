#include "core/practice/AnswerJudge.h"

#include "core/engine/ExpressionEvaluator.h"
#include "core/practice/AnswerForms.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

std::string exerciseForEvaluation(std::string_view exercise) {
    std::string text = toHalfWidth(exercise);
    // Lower case touches ASCII only; the bytes of other UTF-8 characters are all above 0x7F.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    text = replaceAll(text, "=", "");
    text = replaceAll(text, "×", "*");
    return replaceAll(text, "÷", "/");
}

std::string expectedAnswer(std::string_view exercise) {
    return ExpressionEvaluator::evaluate(exerciseForEvaluation(exercise));
}

std::string_view trimSpaces(std::string_view typed) {
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = typed.find_last_not_of(' ');
    return typed.substr(first, last - first + 1);
}

bool isAnswerRight(std::string_view exercise, std::string_view typed) {
    if (expectedAnswer(exercise) == trimSpaces(typed))
        return true;
    // Fractions, powers and a division with a remainder are judged by exact arithmetic, in every
    // form a pupil may write the answer ("3……2", "3...2", "3余2"; "7/6", "1又1/6").
    const std::optional<std::string> exact = exactAnswer(exercise);
    return exact && answerMatches(*exact, typed);
}

} // namespace pellumo::core
