#pragma once
// The program's folder, where the question bank, the help document and saved worksheets live:
// the executable's folder when the program may write there (a portable install), otherwise the
// user's data folder.

#include <QString>

namespace pellumo::gui {

QString programFolder();

} // namespace pellumo::gui
