#pragma once
// A class set: several variants of one sheet for one class, each made from a seed of its own, so
// that neighbours get different exercises, and each with the code that makes exactly that variant
// again. Variants are labelled "A卷" and "B卷" (an A/B pair) or "第1份" … "第N份".
//
// The set does not know what a sheet is made of: it is given a function that makes one sheet from
// a seed (with its code and items), so a sheet of one kind and a sheet of several sections are
// multiplied the same way.
//
//     const ClassSet set = makeClassSet({30, VariantNaming::Numbered, seed}, recipeVariantMaker(settings));
//     if (!set.ok()) show(set.refusal);

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/generation/GenerationRun.h"
#include "core/generation/RunSummary.h"
#include "core/items/SheetItem.h"
#include "core/settings/GenerationSettings.h"
#include "core/sheet/SectionSpan.h"
#include "core/sheet/SheetPlan.h"

namespace pellumo::core {

class HeadlessHost;

inline constexpr int kFewestCopies = 2;
inline constexpr int kMostCopies = 60;

enum class VariantNaming {
    Numbered, // "第1份" … "第N份"
    AB,       // "A卷" and "B卷": a pair
};

struct ClassSetRequest {
    int copies = kFewestCopies;
    VariantNaming naming = VariantNaming::Numbered;
    // The set's own seed: the variants' seeds are drawn from it, so the same seed gives the same set.
    std::uint64_t seed = 0;
};

// One sheet as the maker made it from a seed.
struct VariantSheet {
    std::string code; // makes this sheet again
    SheetItems items;
    std::string worksheet;
    RunSummary summary;
    SectionSpans sections; // a sheet of sections: where each starts; none for a sheet of one kind
};
using VariantMaker = std::function<VariantSheet(std::uint64_t seed)>;

struct ClassSetVariant {
    std::string label; // "A卷", "第3份"
    std::uint64_t seed = 0;
    VariantSheet sheet;
};

struct ClassSet {
    std::vector<ClassSetVariant> variants; // empty when refused
    std::string refusal;                   // why no set was made
    std::string notice; // a variant ran short of distinct exercises: the run's message, said once

    bool ok() const { return refusal.empty(); }
};

// Told after each variant is made, so that a window can show how far the set has come.
using ClassSetProgress = std::function<void(int made, int copies)>;

// The variants in order. A variant whose exercises equal an earlier variant's is drawn again from
// the next seed; settings that admit too few exercises for distinct variants, a run that makes
// nothing, a run that cannot start and a stopped run refuse the whole set.
ClassSet makeClassSet(const ClassSetRequest& request, const VariantMaker& make,
                      const ClassSetProgress& progress = {});

// The label of the variant at index (from 0).
std::string variantLabel(VariantNaming naming, int index);
// The title of a variant's pages: "20以内加法练习（A卷）", or the label alone without a title.
std::string variantTitle(const std::string& title, const std::string& label);
// The title of a variant's key in the answer booklet, read beside a pupil's sheet: the variant and
// the code printed at the foot of that sheet ("…（A卷 编号：…）").
std::string bookletTitle(const std::string& title, const ClassSetVariant& variant);

// The maker of sheets of these settings through the one generation path, on a host without a
// display: a variant's code holds its seed and the settings, so "按编号重出" and `generate --code`
// make the same sheet from it. Each sheet runs on `host` when one is given (the command line's,
// which Ctrl-C stops), else on a host of its own; the host must outlive the maker.
VariantMaker recipeVariantMaker(const GenerationSettings& settings, const WordProblemSource& words = {},
                                std::int64_t stallLimit = kStallAttempts, HeadlessHost* host = nullptr);

class QuestionBank;

// Makes variants of a plan of several parts: the whole plan is run once per variant, each from its
// own starting number, and the parts' spans are kept (the plan's own starting number is unused).
// A variant's code reads "示例试卷 种子12345": the file's name and that number, with which
// `pellumo-cli sheet FILE --seed N` makes the variant again. `bank` serves the word-problem parts
// and must outlive the maker.
VariantMaker planVariantMaker(const SheetPlan& plan, const std::string& sheetName, const QuestionBank* bank,
                              std::int64_t stallLimit = kStallAttempts, HeadlessHost* host = nullptr);

// A variant's code, such as "示例试卷 种子12345": the file's name and the variant's starting number.
std::string planVariantCode(const std::string& sheetName, std::uint64_t seed);

} // namespace pellumo::core
