/*
 * Keeps the remembered values in a QSettings INI file and checks that file before trusting it. The
 * constructor reads the file with a size bound and probes it. A damaged file is renamed aside if
 * possible. If it cannot be renamed, or if the path exists but cannot be read, the run uses an INI
 * file in a temporary folder instead, which is lost on exit. Every setter writes through flush(),
 * which syncs at once and reports the first access error only once, so a window's change reaches
 * the disk straight away.
 */
#include "platform/RememberedSettings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "core/text/BoundedInput.h"
#include "core/text/Gbk.h"
#include "platform/ProgramLocation.h"

namespace pellumo::gui {

namespace {

const QString kPanelGroup = QStringLiteral("panel");

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether the bytes are an INI text as QSettings writes it: UTF-8 without NUL bytes.
bool looksLikeSettingsText(const std::string& bytes) {
    // A NUL byte or invalid UTF-8 marks the file as something other than a settings text.
    return bytes.find('\0') == std::string::npos && core::isValidUtf8(bytes);
}

} // namespace

RememberedSettings::RememberedSettings(const QString& path, Reporter reporter)
    : m_path(path), m_reporter(std::move(reporter)) {
    QString usedPath = path;
    const core::BoundedRead read = core::readBoundedFile(toPath(path), kMaxFileSize);
    // QFile::exists() follows a symbolic link and says false for a dangling one; isSymLink() still
    // counts it as present, so its failed read is reported.
    const bool exists = QFile::exists(path) || QFileInfo(path).isSymLink();
    // Only a file that was read can be judged damaged; a failed read goes to the branch below.
    bool damaged = read.ok() && !looksLikeSettingsText(read.bytes);
    if (!damaged && read.ok()) {
        // Lets QSettings parse the file once, and treats a format error as damage.
        const QSettings probe(path, QSettings::IniFormat);
        damaged = probe.status() == QSettings::FormatError;
    }
    if (damaged) {
        // The aside name adds the current local time as yyyyMMdd-HHmmss, so that each damaged copy
        // gets a name of its own.
        const QString aside = path + QStringLiteral(".damaged-") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (QFile::rename(path, aside)) {
            report(QStringLiteral("设置文件“%1”已损坏，已改名为“%2”保留下来；这次使用默认设置。")
                       .arg(path, aside));
        } else {
            report(QStringLiteral("设置文件“%1”已损坏，也无法改名保留；这次使用默认设置，设置不会保存。")
                       .arg(path));
            damaged = false;
            // The file could not be moved away, so this run's values go to a temporary folder, and
            // the damaged file is neither read nor overwritten.
            m_standIn = std::make_unique<QTemporaryDir>();
        }
    } else if (exists && !read.ok()) {
        report(QStringLiteral("设置文件“%1”无法读取（%2）；这次使用默认设置，设置不会保存。")
                   .arg(path, fromUtf8(read.error)));
        m_standIn = std::make_unique<QTemporaryDir>();
    }
    if (m_standIn) {
        usedPath = m_standIn->filePath(QStringLiteral("Pellumo.ini"));
        // The user has already been told that nothing will be kept, so a later write failure is
        // not reported again.
        m_writeFailureTold = true; // told above
    }
    m_settings = std::make_unique<QSettings>(usedPath, QSettings::IniFormat);
}

void RememberedSettings::report(const QString& text) {
    if (m_reporter)
        m_reporter(text);
}

void RememberedSettings::flush() {
    m_settings->sync();
    // Only an access error is reported, and only once for each object; later failures stay silent.
    if (m_settings->status() == QSettings::AccessError && !m_writeFailureTold) {
        m_writeFailureTold = true;
        report(
            QStringLiteral("设置无法保存到“%1”（文件或文件夹不能写入）；这次运行中的设置下次启动时不会保留。")
                .arg(m_path));
    }
}

RememberedSettings::~RememberedSettings() = default;

QString RememberedSettings::userFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pellumo"),
                     QStringLiteral("Pellumo"))
        .fileName();
}

core::PanelValues RememberedSettings::panel() const {
    core::PanelValues values;
    m_settings->beginGroup(kPanelGroup);
    // A value that is not an integer is skipped, so a hand-edited entry leaves that control at its
    // default.
    for (const QString& name : m_settings->childKeys()) {
        bool ok = false;
        const int value = m_settings->value(name).toInt(&ok);
        if (ok)
            values.emplace(name.toStdString(), value);
    }
    m_settings->endGroup();
    return values;
}

void RememberedSettings::setPanel(const core::PanelValues& values) {
    m_settings->beginGroup(kPanelGroup);
    for (const auto& [name, value] : values)
        m_settings->setValue(QString::fromStdString(name), value);
    m_settings->endGroup();
    flush();
}

SheetChoices RememberedSettings::sheetChoices() const {
    const SheetChoices fallback;
    SheetChoices choices;
    // Reads the kSheetChoices group when it exists and otherwise the earlier page-choices group,
    // so that values kept under the older group still come back.
    const bool kept = m_settings->childGroups().contains(kSheetChoices);
    m_settings->beginGroup(kept ? kSheetChoices : kEarlierPageChoices);
    choices.title = m_settings->value(QStringLiteral("title"), fallback.title).toBool();
    choices.header = m_settings->value(QStringLiteral("header"), fallback.header).toBool();
    choices.fillPage = m_settings->value(QStringLiteral("fillPage"), fallback.fillPage).toBool();
    choices.answerBoxes = m_settings->value(QStringLiteral("answerBoxes"), fallback.answerBoxes).toBool();
    bool ok = false;
    const int answers = m_settings->value(QStringLiteral("answers")).toInt(&ok);
    // An answers value outside the AnswerMode range, or one that is not a number, keeps the
    // default.
    if (ok && answers >= static_cast<int>(core::AnswerMode::None) &&
        answers <= static_cast<int>(core::AnswerMode::File))
        choices.answers = static_cast<core::AnswerMode>(answers);
    m_settings->endGroup();
    return choices;
}

void RememberedSettings::setSheetChoices(const SheetChoices& choices) {
    m_settings->beginGroup(kSheetChoices);
    m_settings->setValue(QStringLiteral("title"), choices.title);
    m_settings->setValue(QStringLiteral("header"), choices.header);
    // The answer mode is stored as its integer, which the range check in sheetChoices() reads
    // back.
    m_settings->setValue(QStringLiteral("answers"), static_cast<int>(choices.answers));
    m_settings->setValue(QStringLiteral("fillPage"), choices.fillPage);
    m_settings->setValue(QStringLiteral("answerBoxes"), choices.answerBoxes);
    m_settings->endGroup();
    flush();
}

QVariant RememberedSettings::value(const QString& key, const QVariant& fallback) const {
    return m_settings->value(key, fallback);
}

void RememberedSettings::setValue(const QString& key, const QVariant& value) {
    m_settings->setValue(key, value);
    flush();
}

void RememberedSettings::clear() {
    // Clears every key, panel and sheet groups included, and writes the empty state at once.
    m_settings->clear();
    flush();
}

void RememberedSettings::sync() {
    flush();
}

} // namespace pellumo::gui
