#include "core/practice/PracticeRun.h"

#include "core/generation/HeadlessHost.h"
#include "core/practice/PracticeRequest.h"

namespace pellumo::core {

namespace {

constexpr const char* kPracticeBankUnavailable = "高手训练场不练解决问题";

} // namespace

SheetRequest practiceSheetRequest(const PracticeRequest& request) {
    // Word-problem sections need the bank, which practice does not open: they say so and the
    // others run.
    if (request.plan)
        return SheetRequest::ofPlan(*request.plan, nullptr, kPracticeBankUnavailable);
    return SheetRequest::of(request.request, stallAdvice(request.settings));
}

RunSummary generatePracticeSheet(HeadlessHost& host, RandomSource& rng, const PracticeRequest& request) {
    host.state().clearSheet();
    host.state().flags.generationRunning = true;
    return host.run(practiceSheetRequest(request), rng).summary;
}

} // namespace pellumo::core
