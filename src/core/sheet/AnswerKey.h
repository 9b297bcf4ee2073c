#pragma once
// What an answer key shows for an exercise: the exercise with its answer in place ("6＋1=7",
// "(12)" in the blank, the sign in the "○", "x=4" after an equation) and, for a word problem, the
// lines "列式：…" and "答：…" from the template's formula over the numbers drawn for it.

#include <string>

#include "core/items/SheetItem.h"

namespace pellumo::core {

// The exercise on one line with its answer in place. Vertical forms and vertical division read
// as their chain with the result ("37＋48=85", "17÷5=3……2"); word problems as the lines of
// wordProblemKey joined by two spaces; blanks filled in order ("8分成3和(5)"); an item's
// working after it in brackets ("9＋5=14（9＋1=10，10＋4=14）").
std::string keyText(const SheetItem& item);

struct WordProblemKey {
    // "分步列式：12×5=60（元）  100－60=40（元）" when the template gives its steps, else empty.
    std::string steps;
    std::string formula; // "列式：25－8=17", or "列式：（未设算式）" for a template without formula
    std::string answer; // "答：17个", or "答：" with nothing to say
};

WordProblemKey wordProblemKey(const SheetItem& item);

// The template's formula with its placeholders "<SZ1>" … replaced by the numbers drawn, in the
// worksheet's display signs ("25－8"); empty when the template has no formula.
std::string filledFormula(const SheetItem& item);

} // namespace pellumo::core
