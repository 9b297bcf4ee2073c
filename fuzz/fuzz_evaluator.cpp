// Any bytes as an exercise text. Besides not crashing, the answer must read back as itself: a
// finite answer is a number that evaluates to the same text, and leadingNumber agrees with it.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/engine/ExpressionEvaluator.h"

using pellumo::core::ExpressionEvaluator;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string answer = ExpressionEvaluator::evaluate(text);
    const double leading = ExpressionEvaluator::leadingNumber(text);
    if (std::isnan(leading))
        std::abort();
    if (answer.empty() || answer == "NaN" || answer.find("Infinity") != std::string::npos)
        return 0;
    if (ExpressionEvaluator::evaluate(answer) != answer)
        std::abort();
    if (answer.size() > 32)
        std::abort(); // 15 significant digits, a sign, a point and an exponent at most
    const double value = ExpressionEvaluator::leadingNumber(answer);
    if (!std::isfinite(value) || ExpressionEvaluator::value(text) != value)
        std::abort();
    return 0;
}
