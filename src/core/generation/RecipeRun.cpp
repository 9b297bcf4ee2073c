/*
 * Remakes a sheet from its recipe by emptying the host's sheet, seeding a new random source with
 * the recipe's seed and running the request built from the recipe's settings. A given recipe
 * therefore starts every run from the same seed.
 */
#include "core/generation/RecipeRun.h"

#include "core/engine/RandomSource.h"
#include "core/generation/GeneratorRequest.h"
#include "core/generation/HeadlessHost.h"
#include "core/settings/GenerationSettings.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

RunSummary runRecipe(HeadlessHost& host, const SheetRecipe& recipe, const WordProblemSource& words,
                     std::int64_t stallLimit) {
    const GenerationSettings& settings = recipe.settings;
    host.autoCopyChecked = false;
    host.state().clearSheet();
    host.state().flags.generationRunning = true;

    RandomSource rng(recipe.seed);
    GenerationRun run(host, rng);
    run.setStallLimit(stallLimit);
    run.setStallAdvice(stallAdvice(settings));
    // Only word-problem settings get the bank; other settings run without one.
    if (settings.problemClass == ProblemClass::WordProblems)
        run.setWordProblemSource(words);
    return run.run(requestForSettings(settings));
}

} // namespace pellumo::core
