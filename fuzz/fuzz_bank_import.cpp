// Any bytes as a bank text to import. A text that reads without error must write back to a text
// that reads to the same records, and importing it adds every row that is not a duplicate; a
// text with an error adds nothing.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/wordproblems/BankText.h"
#include "core/wordproblems/QuestionBank.h"

using namespace pellumo::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedBankText parsed = parseBankText(text);
    if (parsed.error) {
        if (!parsed.records.empty() || parsed.error->line < 1 || parsed.error->message.empty())
            std::abort();
    } else {
        const ParsedBankText reread = parseBankText(writeBankText(parsed.records));
        if (reread.error || reread.records != parsed.records)
            std::abort();
    }

    const auto bank = QuestionBank::createInMemory();
    const BankImportResult imported = importBankText(*bank, text);
    if (imported.ok != !parsed.error)
        std::abort();
    const int stored = bank->recordCount();
    if (!imported.ok && stored != 0)
        std::abort(); // a bad row leaves the bank as it was
    if (imported.ok && (stored != imported.added ||
                        imported.added + imported.skipped != static_cast<int>(parsed.records.size())))
        std::abort();
    return 0;
}
