#pragma once
// What the program remembers between runs, per user: the settings panel, the output font and
// size, the print window's page (margins, orientation, font), and the sheet choices (title, name
// line, key, filling the page) for pages and for files. Kept in an INI file through
// QSettings, every value under a key of its own, so a window adds a remembered choice with one
// setValue() and one value(). A value that is missing or does not fit leaves the first-start
// state in place; clear() is "恢复默认设置".
//
// The file is read through the program's bounded reader. A damaged file (not text, or not an INI
// file QSettings can read) is renamed aside ("Pellumo.ini.damaged-DATE") and the defaults are
// used; a path that is no regular file (a folder, a device) is left alone and nothing is kept
// for the next start. Either is told through the reporter, as is, once, a file that cannot be
// written.

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

#include "core/settings/PanelMemory.h"
#include "platform/SheetChoices.h"

class QSettings;
class QTemporaryDir;

namespace pellumo::gui {

class RememberedSettings {
public:
    // Keys of the values the windows remember.
    static inline const QString kOutputFont = QStringLiteral("output/font");
    static inline const QString kOutputSize = QStringLiteral("output/sizeIndex");
    static inline const QString kOutputFontChosenLast = QStringLiteral("output/fontChosenLast");
    static inline const QString kPrintMargins = QStringLiteral("print/margins"); // top, bottom, left, right
    static inline const QString kPrintLandscape = QStringLiteral("print/landscape");
    static inline const QString kPrintFont = QStringLiteral("print/font");
    static inline const QString kPrintSize = QStringLiteral("print/sizeIndex");
    // Groups of the sheet choices.
    static inline const QString kPageChoices = QStringLiteral("pageChoices");
    static inline const QString kFileChoices = QStringLiteral("fileChoices");

    // Tells the user one thing about the settings file (Chinese).
    using Reporter = std::function<void(const QString&)>;
    // The largest settings file read.
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    // Kept in the INI file at `path` (created when the first value is written).
    explicit RememberedSettings(const QString& path, Reporter reporter = {});
    ~RememberedSettings();
    RememberedSettings(const RememberedSettings&) = delete;
    RememberedSettings& operator=(const RememberedSettings&) = delete;

    // The user's own file (on Linux ~/.config/Pellumo/Pellumo.ini).
    static QString userFile();

    // The remembered panel, by control name; a panel that an earlier version of the program kept
    // under its former control names is read under the present ones.
    core::PanelValues panel() const;
    void setPanel(const core::PanelValues& values);

    // The sheet choices kept under `group`; what is missing or unknown comes from `fallback`.
    SheetChoices sheetChoices(const QString& group, const SheetChoices& fallback) const;
    void setSheetChoices(const QString& group, const SheetChoices& choices);

    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    void setValue(const QString& key, const QVariant& value);

    // Forgets everything: the next start is a first start.
    void clear();
    // Writes what is pending to the file.
    void sync();

private:
    // Writes what is pending and reports the first failure to write.
    void flush();
    void report(const QString& text);

    QString m_path;
    Reporter m_reporter;
    std::unique_ptr<QTemporaryDir> m_standIn; // holds the values of a run whose file is unusable
    std::unique_ptr<QSettings> m_settings;
    bool m_writeFailureTold = false;
};

} // namespace pellumo::gui
