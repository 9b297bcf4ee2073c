#pragma once
// Qt's own texts in Chinese: the buttons of message boxes ("是", "取消"), the file dialogs
// ("文件名", "查找范围"), the print and page set-up dialogs. The program's own captions are Chinese
// already; without Qt's translations its dialogs would speak English in the middle of a Chinese
// program, whatever the system's language.

class QCoreApplication;

namespace pellumo::gui {

// Installs Qt's Chinese (zh_CN) translations into the application, from Qt's translation folder
// (Debian: qt6-translations-l10n) or, for a copy that carries them, a "translations" folder beside
// the executable. False when none could be found; Qt then stays in English.
bool installQtChineseTranslations(QCoreApplication& application);

} // namespace pellumo::gui
