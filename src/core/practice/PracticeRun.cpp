#include "core/practice/PracticeRun.h"

#include "core/generation/ExpressionGenerator.h"
#include "core/generation/GenerationHost.h"
#include "core/practice/PracticeRequest.h"
#include "core/special/SpecialTypeGenerator.h"

namespace pellumo::core {

std::string generatePracticeExercise(GenerationHost& host, RandomSource& rng,
                                     const PracticeRequest& request) {
    ProgramState& state = host.state();
    state.worksheet.clear();
    state.flags.generationRunning = true;
    host.setGenerateCaption("终止");
    if (request.special) {
        SpecialTypeGenerator generator(host, rng);
        return generator.generate(request.specialKind);
    }
    ExpressionGenerator generator(host, rng);
    std::string text = generator.generate(request.expression);
    if (generator.lastRun().attempts == 0) {
        // No operator allowed: no attempt and so no finishing step; the run is over all the same.
        state.flags.generationRunning = false;
        state.flags.generationFinished = true;
        host.setGenerateCaption("生成");
    }
    return text;
}

} // namespace pellumo::core
