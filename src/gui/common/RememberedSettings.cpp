#include "gui/common/RememberedSettings.h"

#include <QSettings>

namespace pellumo::gui {

namespace {

using core::Control;

const QString kPanelGroup = QStringLiteral("panel");

// Earlier versions of the program kept the panel under Chinese control names. A teacher's panel remembered by
// such a version is read under these keys wherever the file holds no value under the control's
// own name. They stay in the file, so an earlier version run again still finds its own values.
struct EarlierPanelKey {
    Control control;
    const char* key;
};
const EarlierPanelKey kEarlierPanelKeys[] = {
    {Control::ComputationRadio, "单选框_计算题"},
    {Control::WordProblemsRadio, "单选框_解决问题"},
    {Control::StepCount, "组合框_步数"},
    {Control::OperandRangeCheck, "选择框2"},
    {Control::OperandMinimum, "组合框_运算数起"},
    {Control::OperandMaximum, "组合框_运算数止"},
    {Control::ResultRangeCheck, "选择框1"},
    {Control::ResultMinimum, "组合框_得数起"},
    {Control::ResultMaximum, "组合框_得数止"},
    {Control::NumberType, "组合框_数类型"},
    {Control::Precision, "组合框_小数"},
    {Control::FormulaKind, "组合框_计算题类型"},
    {Control::ParenthesesCheck, "选择框_小括号"},
    {Control::ParenthesesMode, "组合框_小括号"},
    {Control::BracketsCheck, "选择框_中括号"},
    {Control::Difficulty, "组合框_难度"},
    {Control::ExerciseCount, "组合框_题数"},
    {Control::PerRow, "组合框5"},
    {Control::Spacing, "组合框_空字符"},
    {Control::AdditionCheck, "选择框_加"},
    {Control::FirstAddendKind, "组合框_因数4"},
    {Control::SecondAddendKind, "组合框_因数3"},
    {Control::SubtractionCheck, "选择框_减"},
    {Control::MinuendKind, "组合框_因数6"},
    {Control::SubtrahendKind, "组合框_因数5"},
    {Control::MultiplicationCheck, "选择框_乘"},
    {Control::FirstFactorKind, "组合框_因数1"},
    {Control::SecondFactorKind, "组合框_因数2"},
    {Control::DivisionCheck, "选择框_除"},
    {Control::DividendKind, "组合框_被除数"},
    {Control::DivisorKind, "组合框_除数"},
    {Control::IntegerQuotientCheck, "选择框_商整"},
    {Control::BlankLines, "组合框_添加空行"},
    {Control::AutoCopyCheck, "选择框_复制"},
    {Control::Grade, "组合框_年级"},
    {Control::Semester, "组合框_上下册"},
    {Control::Method, "组合框_方式"},
    {Control::ProblemType, "组合框_题型"},
};

} // namespace

RememberedSettings::RememberedSettings(const QString& path)
    : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

RememberedSettings::~RememberedSettings() = default;

QString RememberedSettings::userFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pellumo"),
                     QStringLiteral("Pellumo"))
        .fileName();
}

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
    for (const EarlierPanelKey& earlier : kEarlierPanelKeys) {
        const auto found = values.find(earlier.key);
        if (found == values.end())
            continue;
        const int value = found->second;
        values.erase(found);
        values.emplace(std::string(core::controlName(earlier.control)), value); // kept when present
    }
    return values;
}

void RememberedSettings::setPanel(const core::PanelValues& values) {
    m_settings->beginGroup(kPanelGroup);
    for (const auto& [name, value] : values)
        m_settings->setValue(QString::fromStdString(name), value);
    m_settings->endGroup();
}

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

void RememberedSettings::clear() {
    m_settings->clear();
    m_settings->sync();
}

void RememberedSettings::sync() {
    m_settings->sync();
}

} // namespace pellumo::gui
