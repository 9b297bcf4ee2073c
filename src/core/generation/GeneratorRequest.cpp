/*
 * Picks the one GeneratorRequest alternative that serves the settings, and tells how many
 * exercises any alternative asks for.
 */
#include "core/generation/GeneratorRequest.h"

#include "core/calculation/ExpressionGenerator.h"
#include "core/kinds/KindCatalog.h"
#include "core/settings/GenerationSettings.h"
#include "core/special/SpecialTypeGenerator.h"

namespace pellumo::core {

GeneratorRequest requestForSettings(const GenerationSettings& settings) {
    if (settings.problemClass == ProblemClass::WordProblems) {
        // Only "纯文" has a generator; the picture methods make nothing. An empty method list (no
        // bank to fill it) goes on to the generator, which says what is missing.
        if (settings.methodIndex > 0)
            return UnavailableRequest{kMethodNotAvailableStatus};
        return wordProblemRequestFrom(settings);
    }
    // The catalog is checked first, so a kind with a draw function gets its run loop even if the
    // expression or special tests would also accept it.
    if (const Kind* kind = kindById(settings.formulaKind); kind && kind->draw)
        return KindRequest{kind->id, settings.kindValues, settings.exerciseCount, settings.exercisesPerRow,
                           settings.blankLineMode};
    if (isExpressionKind(settings.formulaKind))
        return expressionRequestFromSettings(settings);
    if (isSpecialKind(settings.formulaKind))
        return specialRequestFromSettings(settings);
    // Settings that no branch serves reach the run as NotAvailable with this status.
    return UnavailableRequest{kKindNotAvailableStatus};
}

// An unavailable request asks for 0, so run reports made against 0.
int askedCount(const GeneratorRequest& request) {
    struct Count {
        int operator()(const ExpressionRequest& r) const { return r.exerciseCount; }
        int operator()(const SpecialTypeRequest& r) const { return r.exerciseCount; }
        int operator()(const WordProblemRequest& r) const { return r.problemCount; }
        int operator()(const UnavailableRequest&) const { return 0; }
        int operator()(const KindRequest& r) const { return r.exerciseCount; }
    };
    return std::visit(Count{}, request);
}

} // namespace pellumo::core
