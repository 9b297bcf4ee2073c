#pragma once
// The training ground's judge for the catalog's kinds, and the pieces their own judges share.
// Typed answers reach a judge half-width and trimmed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/Fraction.h"
#include "core/items/SheetItem.h"

namespace pellumo::core {

// The parts of a typed answer of several blanks: split by spaces, "," "，" and "、".
std::vector<std::string> answerParts(std::string_view typed);

// The exact value of "3.50", "-2", ".5", "3/4", "1又1/2"; nothing for any other text.
std::optional<Fraction> exactValue(std::string_view text);

// Every part of the item's answer (split by spaces) equal in value to the typed part in its place
// ("0.50" for "0.5", "1/2" for "0.5"); as many parts typed as the answer has. A typed part may
// carry the unit that follows its blank in the text ("35角" for "3元5角=(  )角", "2时15分" for
// "(  )时(  )分"), never another unit. Parts that are no numbers ("闰年") are compared as text.
bool sameValues(const SheetItem& item, std::string_view typed);

// The unit after each "(  )" of a text: the letters up to the next number, sign or bracket
// ("(  )时(  )分" gives "时" and "分"; "8分成3和(  )" gives "").
std::vector<std::string> blankUnits(std::string_view text);

// The judge of a catalog kind's item: the kind's own, or sameValues. Nothing for an item of a
// kind without a draw function (the formula kinds keep the general judge).
std::optional<bool> judgeKindAnswer(const SheetItem& item, std::string_view typed);

} // namespace pellumo::core
