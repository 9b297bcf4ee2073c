#pragma once
// Qt's own messages in pellumo-cli. Qt speaks on standard error about its environment (a missing
// XDG_RUNTIME_DIR, fonts, platform plugins) in English, between the program's Chinese lines, and a
// user of the command line can do nothing about them. They are kept off standard error: with
// PELLUMO_DEBUG_LOG naming a file they are appended there, otherwise dropped. A fatal message
// still goes to standard error before Qt ends the program.

namespace pellumo::cli {

void keepQtMessagesOffStandardError();

} // namespace pellumo::cli
