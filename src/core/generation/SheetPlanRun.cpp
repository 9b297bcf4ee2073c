/*
 * Makes a whole sheet plan in one request to the headless host and reduces the sheet it made to a
 * summary.
 */
#include "core/generation/SheetPlanRun.h"

#include "core/generation/HeadlessHost.h"

namespace pellumo::core {

SheetPlanSummary runSheetPlan(HeadlessHost& host, RandomSource& rng, const SheetPlan& plan,
                              const QuestionBank* bank, const std::string& bankUnavailable,
                              std::int64_t stallLimit) {
    const MadeSheet sheet = host.run(SheetRequest::ofPlan(plan, bank, bankUnavailable, stallLimit), rng);
    // The end, counts and message come from the run's summary; only the sections made come from
    // the sheet.
    return {sheet.summary.end, sheet.summary.made, sheet.summary.asked, sheet.sectionsMade,
            sheet.summary.message};
}

} // namespace pellumo::core
