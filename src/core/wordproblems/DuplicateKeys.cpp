/*
 * Builds the identity string that DuplicateKeys keeps in its set: kind and grade, then each
 * compared text prefixed by its length.
 */
#include "core/wordproblems/DuplicateKeys.h"

#include <initializer_list>
#include <string_view>

namespace pellumo::core {

std::string DuplicateKeys::keyOf(const BankRecord& record) {
    std::string key = std::to_string(record.kind) + ':' + std::to_string(record.grade);
    const auto add = [&key](std::string_view part) {
        key += ':';
        // With kind K and grade 2, the template text "ABC" gives the key "K:2:3:ABC".
        key += std::to_string(part.size());
        key += ':';
        key += part;
    };
    if (record.isNoun()) {
        for (std::string_view part : {record.noun(), record.unit(), record.category()})
            add(part);
    } else {
        add(record.text);
    }
    return key;
}

} // namespace pellumo::core
