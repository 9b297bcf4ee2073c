/*
 * Makes a class set by calling a variant maker once per seed and keeping each sheet whose items
 * differ from every earlier variant's. Seeds come from a counter started at the request's seed,
 * mixed and passed through sheetSeedFrom, so the same request and maker give the same set. Up to
 * twelve seeds are tried per variant. A failed run, or a variant that stays a duplicate, refuses
 * the whole set.
 */
#include "core/generation/ClassSet.h"

#include <algorithm>

#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RecipeRun.h"
#include "core/generation/SheetPlanRun.h"
#include "core/sheet/SheetCode.h"

namespace pellumo::core {

namespace {

// Seeds drawn for one variant before the set gives up on making it differ from the others.
constexpr int kDrawsPerVariant = 12;

// SplitMix64: spreads consecutive numbers over the whole range, so neighbouring variants' seeds
// have nothing in common.
std::uint64_t mixed(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// The run's own message when it has one, else the fallback status.
std::string refusalOf(const RunSummary& summary, const std::string& status) {
    return summary.message.empty() ? status : summary.message;
}

} // namespace

std::string variantLabel(VariantNaming naming, int index) {
    // Letters only for AB and indexes 0 to 25; anything else is numbered, e.g. index 2 gives
    // "第3份".
    if (naming == VariantNaming::AB && index >= 0 && index < 26)
        return std::string(1, static_cast<char>('A' + index)) + "卷";
    return "第" + std::to_string(index + 1) + "份";
}

std::string variantTitle(const std::string& title, const std::string& label) {
    return title.empty() ? label : title + "（" + label + "）";
}

ClassSet makeClassSet(const ClassSetRequest& request, const VariantMaker& make,
                      const ClassSetProgress& progress) {
    ClassSet set;
    // Copies outside 2..60, and an A/B set of other than two, are refused before any sheet is
    // made.
    if (request.copies < kFewestCopies || request.copies > kMostCopies) {
        set.refusal =
            "份数应在" + std::to_string(kFewestCopies) + "到" + std::to_string(kMostCopies) + "之间";
        return set;
    }
    if (request.naming == VariantNaming::AB && request.copies != 2) {
        set.refusal = "A/B卷是两份";
        return set;
    }

    std::vector<std::uint64_t> usedSeeds;
    // The counter keeps advancing across attempts and variants, so each try gets a fresh seed.
    std::uint64_t draw = request.seed;
    for (int index = 0; index < request.copies; ++index) {
        bool distinct = false;
        for (int attempt = 0; attempt < kDrawsPerVariant && !distinct; ++attempt) {
            std::uint64_t seed = sheetSeedFrom(mixed(draw++));
            // Every seed tried, rejected ones included, goes into usedSeeds, so no two tries share
            // a seed.
            while (std::find(usedSeeds.begin(), usedSeeds.end(), seed) != usedSeeds.end())
                seed = sheetSeedFrom(mixed(draw++));
            usedSeeds.push_back(seed);

            VariantSheet sheet = make(seed);
            const RunSummary& summary = sheet.summary;
            // A single failed run refuses the set and discards the variants already made.
            if (summary.end == RunEnd::Stopped || summary.end == RunEnd::NotAvailable ||
                sheet.items.empty()) {
                set.refusal = refusalOf(summary, "这些设置出不了题目");
                set.variants.clear();
                return set;
            }
            // Variants are compared by items only, against every variant accepted so far.
            distinct =
                std::none_of(set.variants.begin(), set.variants.end(),
                             [&](const ClassSetVariant& other) { return other.sheet.items == sheet.items; });
            if (!distinct)
                continue;
            // A stalled run is still kept; only the first such message becomes the notice.
            if (summary.end == RunEnd::Stalled && set.notice.empty())
                set.notice = summary.message;
            set.variants.push_back({variantLabel(request.naming, index), seed, std::move(sheet)});
        }
        if (!distinct) {
            set.refusal = "这些设置下的题目太少，出不了" + std::to_string(request.copies) +
                          "份不同的试卷，请放宽设置或增加题数";
            set.variants.clear();
            return set;
        }
        // Called once per accepted variant, as (made, copies).
        if (progress)
            progress(index + 1, request.copies);
    }
    return set;
}

VariantMaker recipeVariantMaker(const GenerationSettings& settings, const WordProblemSource& words,
                                std::int64_t stallLimit, HeadlessHost* host) {
    // Settings and words are copied into the maker. Without a given host, a host of its own is
    // built fresh on each call.
    return [settings, words, stallLimit, host](std::uint64_t seed) {
        const SheetRecipe recipe{seed, settings};
        HeadlessHost own;
        HeadlessHost& runner = host ? *host : own;
        VariantSheet sheet;
        sheet.summary = runRecipe(runner, recipe, words, stallLimit);
        sheet.code = encodeSheetCode(recipe);
        sheet.items = runner.state().items;
        sheet.worksheet = runner.state().worksheet.text();
        // A run that did not complete and gave no message falls back to the host's status, which
        // refusalOf then shows.
        if (sheet.summary.message.empty() && sheet.summary.end != RunEnd::Completed)
            sheet.summary.message = runner.status;
        return sheet;
    };
}

std::string bookletTitle(const std::string& title, const ClassSetVariant& variant) {
    // E.g. title "20以内加法练习", label "A卷" and code X give "20以内加法练习（A卷 编号：X）".
    return variantTitle(title, variant.label + " 编号：" + variant.sheet.code);
}

std::string planVariantCode(const std::string& sheetName, std::uint64_t seed) {
    return sheetName + " 种子" + std::to_string(seed);
}

VariantMaker planVariantMaker(const SheetPlan& plan, const std::string& sheetName, const QuestionBank* bank,
                              std::int64_t stallLimit, HeadlessHost* host) {
    // The copy's seed is cleared once, when the maker is built; each call seeds a fresh
    // RandomSource with the variant's seed.
    SheetPlan unseeded = plan;
    unseeded.seed.reset();
    return [unseeded, sheetName, bank, stallLimit, host](std::uint64_t seed) {
        HeadlessHost own;
        HeadlessHost& runner = host ? *host : own;
        // A shared host may still hold the previous variant's sheet, so its sheet is cleared and
        // the running flag set before the plan runs.
        runner.state().clearSheet();
        runner.state().flags.generationRunning = true;
        RandomSource rng(seed);
        const SheetPlanSummary plan = runSheetPlan(runner, rng, unseeded, bank, {}, stallLimit);
        VariantSheet sheet;
        sheet.summary.end = plan.end;
        sheet.summary.made = plan.made;
        sheet.summary.asked = plan.asked;
        sheet.summary.message = plan.message;
        sheet.code = planVariantCode(sheetName, seed);
        sheet.items = runner.state().items;
        sheet.worksheet = runner.state().worksheet.text();
        sheet.sections = runner.state().sections;
        return sheet;
    };
}

} // namespace pellumo::core
