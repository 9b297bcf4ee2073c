#pragma once
// Which records of the question bank count as the same: a template by its grade and text, a noun
// by its grade, noun, unit and category (not its second category). The editor refuses a
// duplicate and the bank text import skips one; both judge through this class, so a record the
// editor keeps is never dropped by an import, nor the other way round.

#include <set>
#include <string>

#include "core/wordproblems/BankRecord.h"

namespace pellumo::core {

class DuplicateKeys {
public:
    // The identity of a record. Every part is written with its length, so parts that run together
    // differently ("红|蓝" + "支" against "红" + "蓝|支") never give the same key.
    static std::string keyOf(const BankRecord& record);

    // False when an equal record was there already.
    bool insert(const BankRecord& record) { return m_keys.insert(keyOf(record)).second; }
    void erase(const BankRecord& record) { m_keys.erase(keyOf(record)); }
    bool contains(const BankRecord& record) const { return m_keys.contains(keyOf(record)); }

private:
    std::set<std::string> m_keys;
};

} // namespace pellumo::core
