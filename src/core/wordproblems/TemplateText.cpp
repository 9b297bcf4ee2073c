#include "core/wordproblems/TemplateText.h"

#include "core/text/Gbk.h"
#include "core/wordproblems/BankRecord.h"

namespace pellumo::core {

bool isTemplateTooShort(std::string_view text) {
    return gbkLength(trimBlanks(text)) <= kMinimumTemplateBytes;
}

std::string normalizeTemplateText(std::string_view text) {
    std::string result = toHalfWidth(text);
    // Bytes of a multi-byte UTF-8 character are all 80 hex or above, so only ASCII letters change.
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

} // namespace pellumo::core
