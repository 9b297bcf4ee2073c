/*
 * Reads and writes a sheet plan as JSON: a root holding format, version, an optional title and
 * seed, and a list of sections, each with a heading, a count and a settings object. One table of
 * Field entries maps each JSON key to a GenerationSettings member, with its getter, setter and
 * allowed range, so settingsObject() and Reader::readSettings() walk the same keys in the same
 * order. Reader keeps only the first error, as a Chinese message, and stops there; readSheetPlan
 * returns either the plan or that message. The file functions wrap the byte functions in a bounded
 * read and an atomic write.
 */
#include "platform/SheetPlanFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsValidation.h"
#include "core/text/BoundedInput.h"
#include "platform/ProgramLocation.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

namespace {

// What Qt's JSON reader found, in the program's words.
QString jsonErrorText(QJsonParseError::ParseError error) {
    // Each known parse error gets a message of its own; NoError, and any code not listed here,
    // falls through to the general message.
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("对象没有以“}”结束");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("名称后面缺少“:”");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("数组没有以“]”结束");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("两个值之间缺少“,”");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("这里的值不合规则");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("文件在一个数的中间结束");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("数写得不对");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("“\\”后面的转义写得不对");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("文字不是UTF-8编码");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("文字缺少结尾的引号");
    case QJsonParseError::MissingObject:
        return QStringLiteral("这里应该是一个对象");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("括号套得太深");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("文件太大");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("结尾后面还有多余的内容");
    case QJsonParseError::NoError:
        break;
    }
    return QStringLiteral("格式不对");
}

using core::GenerationSettings;

// The exact value of the root's "format"; a file without it is not read as a sheet plan.
constexpr const char* kFormat = "pellumo-sheet";
// Version 2 files draw their numbers evenly over each range. A version-1 file that keeps its
// seed (固定题目) gives the exercises it gave when it was saved: its sections keep the legacy draws,
// and such a plan is written as version 1 again.
constexpr int kLegacyDrawsVersion = 1;
// The version written for every plan except a seeded one with legacy sections.
constexpr int kVersion = 2;
// Seeds are whole numbers that a JSON number holds exactly.
constexpr double kLargestSeed = 9007199254740991.0; // 2^53 - 1

// A setting of the file: its key, how it is written and read, and the values it may take. Kinds
// and number types are written as the panel's entry texts, so that a file reads as the panel does.
enum class FieldType { Bool, Int, Entry };

// One setting's key, kind and accessors. Values pass through as int: a bool as 0 or 1, an entry as
// its index in the list that entries() returns. Only Int fields use minimum and maximum when
// reading, and only Entry fields use entries.
struct Field {
    const char* key;
    FieldType type;
    std::function<int(const GenerationSettings&)> get;
    std::function<void(GenerationSettings&, int)> set;
    int minimum = 0;
    int maximum = 0;
    const core::EntryList* (*entries)() = nullptr;
};

// Written as true or false; when read, any value other than 0 sets the member true.
#define PELLUMO_BOOL(KEY, MEMBER)                                                                            \
    Field {                                                                                                  \
        KEY, FieldType::Bool, [](const GenerationSettings& s) { return s.MEMBER ? 1 : 0; },                  \
            [](GenerationSettings& s, int v) { s.MEMBER = v != 0; }, 0, 1                                    \
    }
#define PELLUMO_INT(KEY, MEMBER, LO, HI)                                                                     \
    Field {                                                                                                  \
        KEY, FieldType::Int, [](const GenerationSettings& s) { return s.MEMBER; },                           \
            [](GenerationSettings& s, int v) { s.MEMBER = v; }, LO, HI                                       \
    }

const core::EntryList* formulaKinds() {
    return &core::formulaKindEntries();
}
const core::EntryList* numberTypes() {
    return &core::numberTypeEntries();
}

// Built once. Its order is the order of the keys in a written file and the order in which
// readSettings() checks and sets them.
const std::vector<Field>& fields() {
    static const std::vector<Field> table = {
        Field{"wordProblems", FieldType::Bool,
              [](const GenerationSettings& s) {
                  // Stored as a bool: any class other than word problems is written as false and
                  // read back as Computation.
                  return s.problemClass == core::ProblemClass::WordProblems ? 1 : 0;
              },
              [](GenerationSettings& s, int v) {
                  s.problemClass = v ? core::ProblemClass::WordProblems : core::ProblemClass::Computation;
              },
              0, 1},
        Field{"kind", FieldType::Entry, [](const GenerationSettings& s) { return s.formulaKind; },
              [](GenerationSettings& s, int v) { s.formulaKind = v; }, 0, 0, formulaKinds},
        PELLUMO_INT("steps", stepCount, 1, 10),
        PELLUMO_INT("operandMinimum", operandMinimum, -999999999, 999999999),
        PELLUMO_INT("operandMaximum", operandMaximum, -999999999, 999999999),
        PELLUMO_INT("resultMinimum", resultMinimum, -999999999, 999999999),
        PELLUMO_INT("resultMaximum", resultMaximum, -999999999, 999999999),
        Field{"numberType", FieldType::Entry, [](const GenerationSettings& s) { return s.numberType; },
              [](GenerationSettings& s, int v) { s.numberType = v; }, 0, 0, numberTypes},
        PELLUMO_INT("precision", precisionIndex, -1, 6),
        PELLUMO_BOOL("addition", addition),
        PELLUMO_BOOL("subtraction", subtraction),
        PELLUMO_BOOL("multiplication", multiplication),
        PELLUMO_BOOL("division", division),
        PELLUMO_BOOL("integerQuotient", integerQuotient),
        PELLUMO_BOOL("parentheses", parentheses),
        PELLUMO_INT("parenthesesMode", parenthesesMode, 0, 3),
        PELLUMO_BOOL("brackets", brackets),
        PELLUMO_INT("difficulty", difficulty, -1, 4),
        PELLUMO_INT("perRow", exercisesPerRow, 1, 10),
        PELLUMO_INT("spacing", spacing, 0, 20),
        PELLUMO_INT("blankLines", blankLineMode, 0, 6),
        PELLUMO_INT("grade", gradeIndex, 0, 5),
        PELLUMO_INT("semester", semesterIndex, 0, 1),
        PELLUMO_INT("method", methodIndex, -1, 2),
        PELLUMO_INT("problemType", problemTypeIndex, -1, 100000),
        PELLUMO_INT("carry", carryRule, 0, 2),
        PELLUMO_INT("borrow", borrowRule, 0, 2),
        PELLUMO_INT("divisionMode", divisionMode, 0, 2),
        PELLUMO_BOOL("excludeEasy", excludeEasy),
    };
    return table;
}

#undef PELLUMO_BOOL
#undef PELLUMO_INT

constexpr const char* kOperandKindsKey = "operandKinds";

// Writes every field of the table, then the operand kinds, so a written settings object holds
// every key that readSettings() requires.
QJsonObject settingsObject(const GenerationSettings& s) {
    QJsonObject object;
    for (const Field& field : fields()) {
        const int value = field.get(s);
        const QString key = QString::fromLatin1(field.key);
        switch (field.type) {
        case FieldType::Bool:
            object.insert(key, value != 0);
            break;
        case FieldType::Int:
            object.insert(key, value);
            break;
        case FieldType::Entry: {
            const core::EntryList& entries = *field.entries();
            // An index outside the list is written as its number in text, which the reader does
            // not match to any entry.
            object.insert(key, value >= 0 && value < static_cast<int>(entries.size())
                                   ? qs(entries[static_cast<std::size_t>(value)])
                                   : QString::number(value));
            break;
        }
        }
    }
    QJsonArray kinds;
    // Each operand kind is written as a plain integer, in order.
    for (const int kind : s.operandKinds)
        kinds.append(kind);
    object.insert(QLatin1String(kOperandKindsKey), kinds);
    return object;
}

// Where in the file a problem is: "第2部分" and the key.
QString at(int section, const QString& key) {
    // Section 0 stands for a key at the file's top level, which gets no "第N部分" prefix.
    return section > 0 ? QStringLiteral("第%1部分的“%2”").arg(section).arg(key)
                       : QStringLiteral("“%1”").arg(key);
}

// A whole number of the JSON value, or nothing.
std::optional<double> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Rejects fractions: 2.0 passes as 2, 2.5 fails. A JSON value that is not a number fails
    // earlier.
    if (std::floor(number) != number)
        return std::nullopt;
    return number;
}

struct Reader {
    QString error;

    // The first error wins, and later ones are dropped. Returning false lets callers write "return
    // fail(...)".
    bool fail(QString message) {
        if (error.isEmpty())
            error = std::move(message);
        return false;
    }

    // Every key of the object among `known`, and every one of `required` there.
    bool checkKeys(const QJsonObject& object, const QStringList& known, const QStringList& required,
                   const QString& where) {
        // Unknown keys are refused before missing ones, so a misspelt key is reported as unknown
        // rather than as a missing required one.
        for (const QString& key : object.keys()) {
            if (!known.contains(key))
                return fail(QStringLiteral("%1有不认识的项“%2”").arg(where, key));
        }
        for (const QString& key : required) {
            if (!object.contains(key))
                return fail(QStringLiteral("%1缺少%2").arg(where, at(0, key)));
        }
        return true;
    }

    bool readInt(const QJsonValue& value, int section, const QString& key, int minimum, int maximum,
                 int& out) {
        const auto number = wholeNumber(value);
        if (!number)
            return fail(QStringLiteral("%1应是一个整数").arg(at(section, key)));
        // Compared as a double before the cast, so a value like 1e12 is refused rather than
        // overflowing the int.
        if (*number < minimum || *number > maximum)
            return fail(QStringLiteral("%1应在%2到%3之间（现在是%4）")
                            .arg(at(section, key))
                            .arg(minimum)
                            .arg(maximum)
                            .arg(QString::number(*number, 'g', 17)));
        // The value lies within an int's range here, so the cast is exact.
        out = static_cast<int>(*number);
        return true;
    }

    bool readSettings(const QJsonObject& object, int section, GenerationSettings& s) {
        // The known keys are every field's key plus operandKinds.
        QStringList known{QLatin1String(kOperandKindsKey)};
        for (const Field& field : fields())
            known << QString::fromLatin1(field.key);
        // The same list serves as known and required, so a settings object must hold exactly these
        // keys, no more and no fewer.
        if (!checkKeys(object, known, known, QStringLiteral("第%1部分的设置").arg(section)))
            return false;
        for (const Field& field : fields()) {
            const QString key = QString::fromLatin1(field.key);
            const QJsonValue value = object.value(key);
            int read = 0;
            switch (field.type) {
            case FieldType::Bool:
                if (!value.isBool())
                    return fail(QStringLiteral("%1应是 true 或 false").arg(at(section, key)));
                read = value.toBool() ? 1 : 0;
                break;
            case FieldType::Int:
                if (!readInt(value, section, key, field.minimum, field.maximum, read))
                    return false;
                break;
            case FieldType::Entry: {
                const core::EntryList& entries = *field.entries();
                const std::string text = value.toString().toStdString();
                const auto found = std::find(entries.begin(), entries.end(), text);
                // The entry is matched by its exact text, and its position in the list becomes the
                // stored index; a non-string value is refused with "（不是文字）" in place of its text.
                if (!value.isString() || found == entries.end())
                    return fail(QStringLiteral("%1不认识：%2")
                                    .arg(at(section, key), value.isString()
                                                               ? value.toString()
                                                               : QStringLiteral("（不是文字）")));
                read = static_cast<int>(found - entries.begin());
                break;
            }
            }
            // Set in table order, so the combined checks below see every value already read.
            field.set(s, read);
        }
        const QJsonValue kinds = object.value(QLatin1String(kOperandKindsKey));
        // The array must have exactly as many elements as operandKinds holds; each one is then
        // read as an integer from -1 to 20.
        if (!kinds.isArray() || kinds.toArray().size() != static_cast<qsizetype>(s.operandKinds.size()))
            return fail(
                QStringLiteral("%1应是8个整数的列表").arg(at(section, QLatin1String(kOperandKindsKey))));
        for (std::size_t i = 0; i < s.operandKinds.size(); ++i) {
            if (!readInt(kinds.toArray().at(static_cast<qsizetype>(i)), section,
                         QLatin1String(kOperandKindsKey), -1, 20, s.operandKinds[i]))
                return false;
        }
        // Values that only make sense together with others.
        const int precisions = static_cast<int>(core::precisionEntries(s.numberType).size());
        // The precision must index the number type's precision list; a type with no precisions
        // must have -1. A type with three precisions accepts 0, 1 or 2.
        if (s.precisionIndex >= precisions || (precisions > 0 && s.precisionIndex < 0) ||
            (precisions == 0 && s.precisionIndex != -1))
            return fail(QStringLiteral("%1不适合数的类型“%2”")
                            .arg(at(section, QStringLiteral("precision")),
                                 qs(core::numberTypeEntries()[static_cast<std::size_t>(s.numberType)])));
        // The spacing's range is checked above, so it must also be even: 0, 2, …, 20.
        if (s.spacing % 2 != 0)
            return fail(QStringLiteral("%1应是0到20之间的双数").arg(at(section, QStringLiteral("spacing"))));
        // Derived values are worked out from the ones read rather than stored in the file.
        s.decimalPlaces = core::decimalPlacesValue(s.numberType, s.precisionIndex);
        s.columnWidth =
            core::exerciseColumnWidth(s.formulaKind, s.operandMaximum, s.resultMinimum, s.resultMaximum,
                                      s.decimalPlaces, s.stepCount, s.difficulty, s.spacing);
        // Settings that the generate command refuses are refused with its own words.
        std::optional<core::Refusal> refusal;
        // The rules run in order and the first refusal is kept. Word-problem sections skip them
        // all, because each call is guarded by the class check.
        for (auto rule : {core::checkOperationChosen, core::checkFormulaKindAvailable,
                          core::checkOperandRange, core::checkResultRange}) {
            if (!refusal && s.problemClass == core::ProblemClass::Computation)
                refusal = rule(s);
        }
        if (refusal)
            return fail(
                QStringLiteral("第%1部分的设置出不了题目：%2").arg(section).arg(qs(refusal->message)));
        return true;
    }

    std::optional<core::SheetPlan> read(const QByteArray& bytes) {
        QJsonParseError parse;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
        if (parse.error != QJsonParseError::NoError) {
            // parse.offset counts bytes, so the line and the column are worked out from the bytes
            // before it.
            const QByteArray before = bytes.left(parse.offset);
            const int line = static_cast<int>(before.count('\n')) + 1;
            // Characters, not bytes, from the start of the line.
            const int column =
                static_cast<int>(QString::fromUtf8(before.mid(before.lastIndexOf('\n') + 1)).size()) + 1;
            fail(QStringLiteral("文件不是完整的JSON（第%1行第%2列：%3）")
                     .arg(line)
                     .arg(column)
                     .arg(jsonErrorText(parse.error)));
            return std::nullopt;
        }
        if (!document.isObject()) {
            fail(QStringLiteral("文件不是试卷文件"));
            return std::nullopt;
        }
        const QJsonObject root = document.object();
        // A missing "format" reads as an empty string, so it fails here like a wrong one.
        if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormat)) {
            fail(QStringLiteral("文件不是试卷文件（缺少“format”: \"%1\"）").arg(QLatin1String(kFormat)));
            return std::nullopt;
        }
        const QStringList known{QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("title"),
                                QStringLiteral("seed"), QStringLiteral("sections")};
        const QStringList required{QStringLiteral("format"), QStringLiteral("version"),
                                   QStringLiteral("sections")};
        if (!checkKeys(root, known, required, QStringLiteral("文件")))
            return std::nullopt;
        int version = 0;
        // Versions 1 to 1000 pass this read; anything newer than kVersion is then refused with a
        // request to upgrade.
        if (!readInt(root.value(QStringLiteral("version")), 0, QStringLiteral("version"), 1, 1000, version))
            return std::nullopt;
        if (version > kVersion) {
            fail(QStringLiteral("试卷文件来自更新的版本（%1），请升级本程序").arg(version));
            return std::nullopt;
        }
        core::SheetPlan plan;
        if (root.contains(QStringLiteral("title"))) {
            if (!root.value(QStringLiteral("title")).isString()) {
                fail(QStringLiteral("“title”应是文字"));
                return std::nullopt;
            }
            plan.title = root.value(QStringLiteral("title")).toString().toStdString();
        }
        if (root.contains(QStringLiteral("seed"))) {
            const auto seed = wholeNumber(root.value(QStringLiteral("seed")));
            // Outside 0 to 2^53 − 1, a double no longer holds every whole number exactly, so such
            // a seed is refused.
            if (!seed || *seed < 0 || *seed > kLargestSeed) {
                fail(QStringLiteral("“seed”应是0到%1之间的整数").arg(QString::number(kLargestSeed, 'f', 0)));
                return std::nullopt;
            }
            plan.seed = static_cast<std::uint64_t>(*seed);
        }
        const QJsonValue sections = root.value(QStringLiteral("sections"));
        if (!sections.isArray()) {
            fail(QStringLiteral("“sections”应是各部分的列表"));
            return std::nullopt;
        }
        const QJsonArray list = sections.toArray();
        // An empty list is refused, as is one longer than core::kMostSections.
        if (list.isEmpty() || list.size() > core::kMostSections) {
            fail(QStringLiteral("试卷应有1到%1个部分（现在是%2个）")
                     .arg(core::kMostSections)
                     .arg(list.size()));
            return std::nullopt;
        }
        for (qsizetype i = 0; i < list.size(); ++i) {
            // Sections are numbered from 1 in messages, matching "第N部分".
            const int number = static_cast<int>(i) + 1;
            if (!list.at(i).isObject()) {
                fail(QStringLiteral("第%1部分应是一个对象").arg(number));
                return std::nullopt;
            }
            const QJsonObject object = list.at(i).toObject();
            const QStringList keys{QStringLiteral("heading"), QStringLiteral("count"),
                                   QStringLiteral("settings")};
            if (!checkKeys(object, keys, keys, QStringLiteral("第%1部分").arg(number)))
                return std::nullopt;
            core::SheetSection section;
            const QJsonValue heading = object.value(QStringLiteral("heading"));
            // A heading of only spaces counts as empty, and the heading is kept trimmed.
            if (!heading.isString() || heading.toString().trimmed().isEmpty()) {
                fail(QStringLiteral("%1应是不空的文字").arg(at(number, QStringLiteral("heading"))));
                return std::nullopt;
            }
            section.name = heading.toString().trimmed().toStdString();
            if (!object.value(QStringLiteral("settings")).isObject()) {
                fail(QStringLiteral("%1应是一个对象").arg(at(number, QStringLiteral("settings"))));
                return std::nullopt;
            }
            if (!readSettings(object.value(QStringLiteral("settings")).toObject(), number, section.settings))
                return std::nullopt;
            // The count goes into the settings' exercise count, which the field table does not
            // cover.
            if (!readInt(object.value(QStringLiteral("count")), number, QStringLiteral("count"),
                         core::kSmallestSectionCount, core::kLargestSectionCount,
                         section.settings.exerciseCount))
                return std::nullopt;
            // Only a version-1 file with a seed keeps the legacy draws; without a seed the draw
            // rule stays at its default.
            if (version == kLegacyDrawsVersion && plan.seed)
                section.settings.drawRule = core::DrawRule::Legacy;
            plan.sections.push_back(std::move(section));
        }
        return plan;
    }
};

} // namespace

QByteArray sheetPlanBytes(const core::SheetPlan& plan) {
    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(kFormat));
    // Legacy draws matter only with a seed, so an unseeded plan is always written as version 2.
    const bool legacyDraws =
        plan.seed && std::any_of(plan.sections.begin(), plan.sections.end(),
                                 [](const auto& s) { return s.settings.drawRule == core::DrawRule::Legacy; });
    root.insert(QStringLiteral("version"), legacyDraws ? kLegacyDrawsVersion : kVersion);
    if (!plan.title.empty())
        root.insert(QStringLiteral("title"), qs(plan.title));
    // JSON numbers are doubles, so the seed is written as one.
    if (plan.seed)
        root.insert(QStringLiteral("seed"), static_cast<double>(*plan.seed));
    QJsonArray sections;
    for (const core::SheetSection& section : plan.sections) {
        QJsonObject object;
        object.insert(QStringLiteral("heading"), qs(section.name));
        // The count comes from section.count(), and the reader stores it back into the settings'
        // exercise count.
        object.insert(QStringLiteral("count"), section.count());
        object.insert(QStringLiteral("settings"), settingsObject(section.settings));
        sections.append(object);
    }
    root.insert(QStringLiteral("sections"), sections);
    // The indented form keeps the file readable and editable by hand.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

SheetPlanRead readSheetPlan(const QByteArray& bytes) {
    Reader reader;
    SheetPlanRead result;
    result.plan = reader.read(bytes);
    // The error is set only when no plan came back, so a successful read carries an empty error.
    if (!result.plan)
        result.error = reader.error;
    return result;
}

SheetPlanRead openSheetPlanFile(const QString& path) {
    // A sheet file is a few kilobytes; anything far larger is not one.
    constexpr std::size_t kLargestFile = 1 << 20;
    const core::BoundedRead read = core::readBoundedFile(toPath(path), kLargestFile);
    if (!read.ok()) {
        SheetPlanRead result;
        // The bounded reader's own message is passed on unchanged.
        result.error = QString::fromStdString(read.error);
        return result;
    }
    return readSheetPlan(QByteArray(read.bytes.data(), static_cast<qsizetype>(read.bytes.size())));
}

core::WriteOutcome saveSheetPlanFile(const QString& path, const core::SheetPlan& plan) {
    const QByteArray bytes = sheetPlanBytes(plan);
    // The bytes go to disk through the atomic writer, which reports the result as its
    // WriteOutcome.
    return core::writeFileAtomically(toPath(path), std::string_view(bytes.constData(), bytes.size()));
}

} // namespace pellumo::gui
