/*
 * Keeps remembered choices in one INI file whose path is given to the constructor, through a
 * QSettings object the instance owns. The number panel's values live under the "panel" group, each
 * sheet kind's choices under a group the caller names, and other keys are read and written as they
 * are. Every grouped read or write opens its group and closes it again before returning, so no
 * group stays open between calls and value and setValue always see top-level keys.
 */
#include "gui/common/RememberedSettings.h"

#include <QSettings>

namespace pellumo::gui {

namespace {

// Each key in this group is a panel value's name and its value an int.
const QString kPanelGroup = QStringLiteral("panel");

} // namespace

RememberedSettings::RememberedSettings(const QString& path)
    : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

RememberedSettings::~RememberedSettings() = default;

// Builds a throwaway user-scope INI QSettings only to learn which file it would use; the
// instance's own file plays no part.
QString RememberedSettings::userFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pellumo"),
                     QStringLiteral("Pellumo"))
        .fileName();
}

// Keys whose stored text does not convert to an int are skipped, e.g. "12" gives 12 but "abc" is
// left out; an empty or absent group gives an empty map.
core::PanelValues RememberedSettings::panel() const {
    core::PanelValues values;
    m_settings->beginGroup(kPanelGroup);
    for (const QString& name : m_settings->childKeys()) {
        bool ok = false;
        const int value = m_settings->value(name).toInt(&ok);
        if (ok)
            values.emplace(name.toStdString(), value);
    }
    m_settings->endGroup();
    return values;
}

// Only the names in `values` are added or overwritten; names stored earlier but absent here keep
// their old values.
void RememberedSettings::setPanel(const core::PanelValues& values) {
    m_settings->beginGroup(kPanelGroup);
    for (const auto& [name, value] : values)
        m_settings->setValue(QString::fromStdString(name), value);
    m_settings->endGroup();
}

// Each flag falls back to the given choice when its key is absent. The answer mode is taken only
// when it reads as an int between None's and File's values, so a stored -1 or text leaves
// fallback.answers.
SheetChoices RememberedSettings::sheetChoices(const QString& group, const SheetChoices& fallback) const {
    SheetChoices choices = fallback;
    m_settings->beginGroup(group);
    choices.title = m_settings->value(QStringLiteral("title"), fallback.title).toBool();
    choices.header = m_settings->value(QStringLiteral("header"), fallback.header).toBool();
    choices.fillPage = m_settings->value(QStringLiteral("fillPage"), fallback.fillPage).toBool();
    bool ok = false;
    const int answers = m_settings->value(QStringLiteral("answers")).toInt(&ok);
    if (ok && answers >= static_cast<int>(core::AnswerMode::None) &&
        answers <= static_cast<int>(core::AnswerMode::File))
        choices.answers = static_cast<core::AnswerMode>(answers);
    m_settings->endGroup();
    return choices;
}

void RememberedSettings::setSheetChoices(const QString& group, const SheetChoices& choices) {
    m_settings->beginGroup(group);
    m_settings->setValue(QStringLiteral("title"), choices.title);
    m_settings->setValue(QStringLiteral("header"), choices.header);
    // Stored as its int so that sheetChoices can range-check it when reading back.
    m_settings->setValue(QStringLiteral("answers"), static_cast<int>(choices.answers));
    m_settings->setValue(QStringLiteral("fillPage"), choices.fillPage);
    m_settings->endGroup();
}

QVariant RememberedSettings::value(const QString& key, const QVariant& fallback) const {
    return m_settings->value(key, fallback);
}

void RememberedSettings::setValue(const QString& key, const QVariant& value) {
    m_settings->setValue(key, value);
}

// The sync writes the emptied file at once rather than when QSettings next flushes.
void RememberedSettings::clear() {
    m_settings->clear();
    m_settings->sync();
}

void RememberedSettings::sync() {
    m_settings->sync();
}

} // namespace pellumo::gui
