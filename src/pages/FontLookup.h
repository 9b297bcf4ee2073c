#pragma once
// The installed fonts that stand in for the Windows Chinese fonts a worksheet names ("宋体",
// "黑体", …) where those are missing: the pages draw with them, and the output box shows them.
// Needs a QGuiApplication (the font database).

#include <QString>

namespace pellumo::gui {

// The installed family used for a requested one (e.g. a CJK font for "宋体" where no such font
// is installed); the requested one when it is installed or nothing stands in for it. Documents
// and RTF keep the requested name.
QString displayFamily(const QString& family);

// Once per program: each missing Windows Chinese font is drawn with an installed stand-in.
// Documents keep the requested name, so the RTF written from them still asks for it.
void installDisplaySubstitutes();

} // namespace pellumo::gui
