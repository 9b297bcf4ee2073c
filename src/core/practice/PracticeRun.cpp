#include "core/practice/PracticeRun.h"

#include "core/generation/GenerationHost.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/SheetPlanRun.h"
#include "core/practice/PracticeRequest.h"

namespace pellumo::core {

namespace {

constexpr const char* kPracticeBankUnavailable = "高手训练场不练解决问题";

} // namespace

RunSummary generatePracticeSheet(GenerationHost& host, RandomSource& rng, const PracticeRequest& request) {
    ProgramState& state = host.state();
    state.clearSheet();
    state.flags.generationRunning = true;
    host.setGenerateCaption("终止");
    if (request.plan) {
        // The sections one after the other, as the sheet of sections holds them. Word-problem
        // sections need the bank, which practice does not open: they say so and the others run.
        const SheetPlanSummary plan =
            runSheetPlan(host, rng, *request.plan, nullptr, kPracticeBankUnavailable);
        RunSummary summary;
        summary.end = plan.end;
        summary.made = plan.made;
        summary.asked = plan.asked;
        summary.message = plan.message;
        return summary;
    }
    GenerationRun run(host, rng);
    run.setStallAdvice(stallAdvice(request.settings));
    return run.run(request.request);
}

} // namespace pellumo::core
