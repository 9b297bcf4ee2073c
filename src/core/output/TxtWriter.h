#pragma once
// The plain-text file of a worksheet: its bytes in code page 936, nothing else added or converted,
// except that a vertical form's underline markers become a rule line drawn with "-".
// A worksheet holding a character that GBK cannot hold is refused, never written broken.

#include <string_view>

#include "core/output/ExportBytes.h"

namespace pellumo::core {

ExportBytes txtFileBytes(std::string_view worksheet);

} // namespace pellumo::core
