#include "core/special/SpecialTypeGenerator.h"
#include "core/settings/SettingsTables.h"

#include "core/calculation/SheetRecording.h"
#include "core/special/SpecialRun.h"
#include "core/text/DisplayForm.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

using Builder = std::string (*)(SpecialRun&);

Builder builderFor(int kind) {
    switch (kind) {
    case FormulaKind::AdditionLaws:
        return buildAdditionLaw;
    case FormulaKind::MultiplicationLaws:
        return buildMultiplicationLaw;
    case FormulaKind::Distributive:
        return buildDistributiveLaw;
    case FormulaKind::SimplifiedAddSub:
        return buildSimplifiedAddSub;
    case FormulaKind::SimplifiedFourOps:
        return buildSimplifiedFourOps;
    case FormulaKind::Comparison:
        return buildComparison;
    default:
        return nullptr;
    }
}

// The attempt loop shared by every kind but 10; returns the candidate of the last attempt.
std::string runAttemptLoop(SpecialRun& run, Builder build) {
    const SpecialTypeRequest& request = run.request;
    const int kind = request.formulaKind;
    std::string candidate;
    while (takeAttempt(run)) {
        candidate = build(run);
        // A comparison has no single value, so the result range does not apply to it; each of its
        // two sides must have one (a chain may divide by a drawn 0). With fair draws the other
        // kinds' calculations meet every setting at every step (calculationMeetsSettings). Only accepted
        // texts are remembered: a text that fails the result check fails it every time, and a run that finds
        // nothing then keeps its memory flat until the user stops it.
        if (!run.seenTexts.contains(candidate) &&
            (kind == FormulaKind::Comparison
                 ? hasComparableSides(candidate) && comparisonMeetsSettings(request, candidate)
                 : calculationMeetsSettings(run, candidate)) &&
            isNewCandidate(run, candidate)) {
            const std::string ascii = candidate;
            if (kind != FormulaKind::Comparison)
                candidate += "=";
            candidate = toDisplayForm(candidate);
            run.control.accept(kind == FormulaKind::Comparison
                                   ? comparisonItem(ascii, candidate)
                                   : specialCalculationItem(kind, ascii, candidate));
            noteAcceptance(run);
            if (run.exercisesAccepted >= request.exerciseCount)
                break;
        }
        if (run.control.stopRequested())
            break;
        run.control.beat();
    }
    return candidate;
}

} // namespace

bool isSpecialKind(int formulaKind) {
    return (formulaKind >= FormulaKind::AdditionLaws && formulaKind <= FormulaKind::SimplifiedFourOps) ||
           formulaKind == FormulaKind::Comparison || formulaKind == FormulaKind::VerticalForm;
}

std::string SpecialTypeGenerator::generate(const SpecialTypeRequest& request, const RunControl& control) {
    SpecialRun run{request, m_rng, control};
    run.attemptLimit = request.maxAttempts;
    run.stallLimit = control.stallBudget;

    std::string candidate;
    if (const Builder build = builderFor(request.formulaKind))
        candidate = runAttemptLoop(run, build);
    else if (request.formulaKind == FormulaKind::VerticalForm)
        candidate = runVerticalForm(run);

    m_summary = GeneratorRunSummary{};
    m_summary.accepted = run.exercisesAccepted;
    m_summary.attempts = run.attempts;
    m_summary.attemptLimitReached = run.limitReached;
    m_summary.stalled = run.stalled;
    m_summary.stopped = control.stopRequested();
    return replaceAll(candidate, "=", "");
}

} // namespace pellumo::core
