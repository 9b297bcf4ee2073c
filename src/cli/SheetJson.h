#pragma once
// The sheet of a run as JSON, for scripts and checks that read answers:
//   {"seed": 5, "code": "U44J-1", "settings": {...}, "worksheet": "…", "summary": {...},
//    "items": [{"kind": 1, "text": "x＋3=7", "answer": "4", "placement": "hidden-number", ...}]}
// "kind" is the formula kind, or "words" for a word problem. Strings are UTF-8 with JSON escapes.

#include <cstdint>
#include <string>

#include "core/generation/ClassSet.h"
#include "core/generation/RunSummary.h"
#include "core/generation/SheetPlanRun.h"
#include "core/items/SheetItem.h"
#include "core/settings/GenerationSettings.h"
#include "core/sheet/AnswerSheetLayout.h"
#include "core/sheet/SectionSpan.h"

namespace pellumo::cli {

// With an answer sheet's layout (--answer-boxes) every item gets its answer cells,
//   "cells": [{"page": 1, "x": 31.2, "y": 52, "w": 7, "h": 9, "role": "digit"}, …]
// (millimetres from the page's top-left corner; a tick box has "role": "sign" and its "sign"),
// and the sheet "answerSheet": {"pages": N, "firstPage": 1, "seat": [cells of the 学号]}.

// code: the sheet code that makes the sheet again (empty for a sheet that has none: null).
// A text as a JSON string, quotes and escapes included.
std::string jsonString(const std::string& text);

std::string sheetJson(std::uint64_t seed, const std::string& code, const core::GenerationSettings& settings,
                      const std::string& worksheet, const core::SheetItems& items,
                      const core::RunSummary& summary, const core::AnswerSheetLayout* answerSheet = nullptr);

// A class set: {"seed": S, "copies": N, "settings": {...}, "variants": [{"label": "第1份", "seed": …,
// "code": "…", "worksheet": "…", "summary": {...}, "items": [...]}, …]}, the variants in order.
// With answer sheets (one layout a variant), a cell's page counts through the whole PDF of the
// set, as its variants' sheets follow each other; "firstPage" says where each variant starts.
std::string classSetJson(std::uint64_t seed, const core::GenerationSettings& settings,
                         const core::ClassSet& set,
                         const std::vector<core::AnswerSheetLayout>& answerSheets = {});

// A sheet of sections (`pellumo-cli sheet`):
//   {"seed": 5, "title": "…", "worksheet": "…", "summary": {...},
//    "sections": [{"heading": "一、口算（共40题）", "perRow": 4, "items": [...]}, ...]}
// with each section's items written as sheetJson writes them.
std::string sectionedSheetJson(std::uint64_t seed, const std::string& title, const std::string& worksheet,
                               const core::SheetItems& items, const core::SectionSpans& sections,
                               const core::SheetPlanSummary& summary,
                               const core::AnswerSheetLayout* answerSheet = nullptr);

} // namespace pellumo::cli
