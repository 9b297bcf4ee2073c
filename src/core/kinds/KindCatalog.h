#pragma once
// Every kind the program makes, in the order of the panel's kind list: the twelve formula kinds
// first (their ids are the positions sheet codes and sheet files have always held), then the
// kinds drawn through the catalog, each list appended to the end so that ids never move.
//
// Adding a kind: a file with its settings, draw function and judge, and one line in its list
// (LowerGradeKinds.cpp or UpperGradeKinds.cpp).

#include <string_view>
#include <vector>

#include "core/kinds/Kind.h"

namespace pellumo::core {

const std::vector<Kind>& kindCatalog();

// The kind of this id or name; nullptr for none.
const Kind* kindById(int id);
const Kind* kindByName(std::string_view name);

// The values for a kind's draw: every setting present, a value missing or out of range replaced
// by the setting's default; names the kind does not have are dropped.
KindValues completeValues(const Kind& kind, const KindValues& given);

// Why a value cannot be set ("“最大的数”应为 2 到 20"); empty when it can. Unknown names too.
std::string valueProblem(const Kind& kind, std::string_view name, int value);

} // namespace pellumo::core
