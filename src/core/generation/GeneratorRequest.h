#pragma once
// The request of one generator, and the one place that picks the generator for the settings:
// kinds 0, 1, 2 and 8 the calculation generator, 3 to 7, 9 and 10 the special kinds, the kinds with
// a draw function in the kind catalog its run loop, word problems with the method "纯文" the
// word-problem generator. Nothing else dispatches on the
// formula kind.

#include <string>
#include <variant>

#include "core/calculation/ExpressionRequest.h"
#include "core/kinds/KindRun.h"
#include "core/special/SpecialTypeRequest.h"
#include "core/wordproblems/WordProblemRequest.h"

namespace pellumo::core {

struct GenerationSettings;

// Settings that no generator serves; `status` says so in the status label.
struct UnavailableRequest {
    std::string status;
};

using GeneratorRequest =
    std::variant<ExpressionRequest, SpecialTypeRequest, WordProblemRequest, UnavailableRequest, KindRequest>;

// Status texts of settings without a generator.
inline constexpr const char* kMethodNotAvailableStatus = "该出题方式暂不可用，请选择“纯文”";
inline constexpr const char* kKindNotAvailableStatus = "该题型暂不可用";

GeneratorRequest requestForSettings(const GenerationSettings& settings);

// The number of exercises a request asks for.
int askedCount(const GeneratorRequest& request);

} // namespace pellumo::core
