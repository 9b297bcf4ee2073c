#include "core/practice/PracticeRun.h"

#include "core/generation/GenerationHost.h"
#include "core/generation/GenerationRun.h"
#include "core/practice/PracticeRequest.h"

namespace pellumo::core {

RunSummary generatePracticeExercise(GenerationHost& host, RandomSource& rng, const PracticeRequest& request) {
    ProgramState& state = host.state();
    state.clearSheet();
    state.flags.generationRunning = true;
    host.setGenerateCaption("终止");
    GenerationRun run(host, rng);
    if (request.special)
        return run.run(request.specialKind);
    return run.run(request.expression);
}

} // namespace pellumo::core
