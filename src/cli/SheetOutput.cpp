/*
 * Reads the command line's output and sheet flags, maps them onto the save and print windows'
 * sheet options, and writes a finished sheet or a class set in the chosen format. sheetFlagsFrom
 * reads the flags and rejects contradictions, and sheetOptionsFor turns them into SheetOptions
 * through SheetChoices. writeSheet builds a SheetOutput, which sheetBytes renders either as
 * composed text or through the gui document writers; JSON goes through SheetJson instead.
 * writeSheet and writeClassSet both write the main output first and the key file second when
 * --answers file is set, and return the message of the first failure. A QGuiApplication without a
 * display exists only while a PDF is being written.
 */
#include "SheetOutput.h"

#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "OptionValues.h"
#include "OutputFile.h"
#include "SheetJson.h"
#include "core/output/ComposedSheet.h"
#include "core/output/ProtectedFile.h"
#include "core/output/WorksheetExport.h"
#include "core/output/WorksheetLines.h"
#include "core/settings/SettingsTables.h"
#include "core/sheet/AnswerSheetLayout.h"
#include "core/sheet/SheetTitle.h"
#include "pages/PdfWriter.h"
#include "pages/SheetBook.h"
#include "pages/SheetComposer.h"
#include "pages/SheetDocument.h"
#include "platform/SheetChoices.h"

namespace pellumo::cli {

namespace {

// sheetFlagsFrom indexes this list with choiceValue's result, so the first entry, "text", is what
// a missing --format gives.
const std::vector<std::string> kFormats = {"text", "txt", "rtf", "docx", "pdf", "json"};

// Exactly one of two opposite flags, or neither.
std::optional<bool> eitherFlag(const CommandLine& line, const std::string& on, const std::string& off) {
    if (line.has(on) && line.has(off))
        throw UsageError{on + " 和 " + off + " 只能给一个"};
    if (line.has(on) || line.has(off))
        return line.has(on);
    return std::nullopt;
}

// The writer of a file format: the save window's type of the same name.
std::optional<core::ExportType> exportTypeOf(const std::string& format) {
    if (format == "docx")
        return core::ExportType::Word;
    if (format == "txt")
        return core::ExportType::Txt;
    if (format == "rtf")
        return core::ExportType::Rtf;
    if (format == "pdf")
        return core::ExportType::Pdf;
    return std::nullopt;
}

// Pages in the font on A4 with the print window's default margins, as the save window lays them.
gui::SheetPageSetup a4Setup(const core::OutputFont& font, int perRow,
                            const core::SectionSpans& sections = {}) {
    return {gui::a4PageLayout(gui::kDefaultMargins, QPageLayout::Portrait), QString::fromStdString(font.name),
            font.size, perRow, sections};
}

// Standard output, or the file through the program's one file writer.
std::optional<std::string> writeOutput(const std::string& bytes, const std::optional<std::string>& path) {
    if (path)
        return writeOutputFile(*path, bytes);
#ifdef _WIN32
    // Standard output is switched to binary so that Windows newline translation cannot alter the
    // bytes of a docx, PDF or GBK text file.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    // A failed write or flush leaves the stream failed, and that is reported as a message instead
    // of success.
    if (!std::cout)
        return std::string("无法写入标准输出");
    return std::nullopt;
}

} // namespace

void addOutputOptions(CommandLine& line) {
    line.addOption({"--format"}, "F",
                   "text（UTF-8，默认）、txt（GBK 文本）、rtf、docx（保存窗口的 Word 文档）、\n"
                   "pdf（A4，与保存窗口写的相同）、json（种子、编号、设置、题目和每道题的答案）");
    line.addOption({"-o", "--output"}, "FILE", "写进这个文件（默认写到标准输出）");
}

void addSheetOptions(CommandLine& line) {
    line.addOption({"--title"}, "文字", "标题（不写时按设置取，如“20以内加法练习”）");
    line.addFlag({"--no-title"}, "不要标题");
    line.addFlag({"--header"}, "标题下加“姓名/班级/日期/用时/得分”一行（默认加）");
    line.addFlag({"--no-header"}, "不加这一行");
    line.addOption({"--answers"}, "MODE", "答案：none 不要（默认），pages 附在后面，file 单独文件");
    line.addOption({"--answers-output"}, "FILE",
                   "--answers file 的答案写进这个文件（默认在 -o FILE 旁边，\n"
                   "名字加“（答案）”）");
    line.addFlag({"--fill-page"}, "铺满整页：把各行分布到整页（PDF，默认）");
    line.addFlag({"--no-fill-page"}, "不铺满，各行挨着排");
    line.addOption({"--code"}, "编号", "按编号重出同一张卷子和答案（代替设置选项和 --seed）");
    line.addFlag({"--answer-boxes"}, "答题卡：每道题后面印答题格，页角有定位块和二维码，可扫描批改\n"
                                     "（--format pdf；--format json 给出每道题的格子位置，单位毫米）");
}

SheetFlags sheetFlagsFrom(const CommandLine& line) {
    SheetFlags flags;
    flags.format = kFormats[static_cast<std::size_t>(choiceValue(line, "--format", kFormats).value_or(0))];
    flags.output = line.value("--output");
    flags.title = line.value("--title");
    flags.noTitle = line.has("--no-title");
    // A title and --no-title together are a contradiction, rejected the same way eitherFlag
    // rejects opposite flags.
    if (flags.title && flags.noTitle)
        throw UsageError{"--title 和 --no-title 只能给一个"};
    flags.header = eitherFlag(line, "--header", "--no-header");
    // Filling the page is on unless --no-fill-page is given.
    flags.fillPage = eitherFlag(line, "--fill-page", "--no-fill-page").value_or(true);
    const auto answers = choiceValue(line, "--answers", {"none", "pages", "file"});
    // The index of the chosen word is cast to AnswerMode, so the list order none, pages, file has
    // to follow the enum's order.
    flags.answers = static_cast<core::AnswerMode>(answers.value_or(0));
    if (flags.format == "json" && flags.answers != core::AnswerMode::None)
        throw UsageError{"--answers 不用于 --format json：JSON 里本来就有每道题的答案"};
    flags.answersOutput = line.value("--answers-output");
    if (flags.answersOutput && flags.answers != core::AnswerMode::File)
        throw UsageError{"--answers-output 要和 --answers file 一起用"};
    if (flags.answers == core::AnswerMode::File && !flags.answersOutput && flags.output) {
        // Beside the sheet's file, named as the save window names it.
        flags.answersOutput = core::answerFilePath(*flags.output).string();
    }
    // Without -o or --answers-output the key would have nowhere to go, because standard output
    // already carries the sheet.
    if (flags.answers == core::AnswerMode::File && !flags.answersOutput)
        throw UsageError{"--answers file 要把答案写进文件：请给 -o FILE 或 --answers-output FILE"};
    // Both paths go through pathFromArgument before ProtectedFile::sameFile compares them, so the
    // clash is caught before either file is written.
    if (flags.output && flags.answersOutput &&
        core::ProtectedFile::sameFile(pathFromArgument(*flags.output),
                                      pathFromArgument(*flags.answersOutput)))
        throw UsageError{"--answers-output 与 -o 是同一个文件“" + *flags.answersOutput +
                         "”：答案会覆盖卷子，请给答案另一个文件名"};
    flags.code = line.value("--code");
    flags.answerBoxes = line.has("--answer-boxes");
    // Only PDF and JSON have a use for answer cells, so every other format is refused here.
    if (flags.answerBoxes && flags.format != "pdf" && flags.format != "json")
        throw UsageError{
            "--answer-boxes 只用于 --format pdf（答题卡）或 --format json（每道题的答题格位置）"};
    return flags;
}

core::SheetOptions sheetOptionsFor(const SheetFlags& flags, const std::string& defaultTitle,
                                   const std::string& code) {
    // The save and print windows' choices with their defaults; the text on standard output is
    // the worksheet as the window shows it unless something is asked for.
    gui::SheetChoices choices;
    // Plain text on standard output starts with no title and no name line, so only explicit flags
    // add them; every file format keeps the choices' defaults.
    if (flags.format == "text")
        choices.title = choices.header = false;
    // An empty --title "" switches the title off; a non-empty one replaces the default text.
    if (flags.title) {
        choices.title = !flags.title->empty();
        choices.titleText = *flags.title;
        choices.titleTextFor = defaultTitle;
    }
    if (flags.noTitle)
        choices.title = false;
    // The name line follows the format's default unless one of the two flags decides it.
    choices.header = flags.header.value_or(choices.header);
    choices.answers = flags.answers;
    choices.fillPage = flags.fillPage;
    choices.answerBoxes = flags.answerBoxes;
    core::SheetOptions options = choices.options(defaultTitle, code);
    // A file that asks for nothing is the worksheet's own bytes, without a code either; pages
    // always carry it.
    if (!options.composed() && flags.format != "pdf")
        options.code.clear();
    return options;
}

std::optional<std::string> sheetBytes(const SheetOutput& output, bool keyOnly, std::string& error) {
    // With nothing composed, the sheet text is returned byte for byte; a key always goes through
    // composedText.
    if (output.format == "text") {
        if (!keyOnly && !output.options.composed())
            return output.worksheet;
        // A sheet of sections holds the markers of its vertical forms wherever they stand.
        const std::string plain =
            output.formulaKind == core::FormulaKind::VerticalForm || !output.sections.empty()
                ? core::plainWorksheetText(output.worksheet)
                : output.worksheet;
        // The same call yields either the whole composed sheet or the key alone, depending on
        // keyOnly.
        return core::composedText(
            {output.items, output.options, plain, output.perRow, output.font, keyOnly, output.sections});
    }
    const auto type = exportTypeOf(output.format);
    if (!type) {
        error = "unknown --format " + output.format;
        return std::nullopt;
    }
    const core::SheetFile file{output.worksheet,   output.items, output.options, output.perRow,
                               output.formulaKind, output.font,  output.sections};
    // The application object is local to this call: it is created only for PDF and destroyed on
    // return, after the bytes have been taken.
    std::unique_ptr<QGuiApplication> application;
    if (type == core::ExportType::Pdf)
        application = gui::guiApplicationWithoutDisplay();
    gui::SheetDocument document =
        gui::sheetDocument(*type, file, a4Setup(output.font, output.perRow, output.sections), keyOnly);
    // A notice from the writer goes to standard error and does not stop the output.
    if (!document.notice.isEmpty())
        std::fprintf(stderr, "pellumo-cli generate: %s\n", document.notice.toStdString().c_str());
    if (!document.bytes.ok()) {
        error = document.bytes.error;
        return std::nullopt;
    }
    return std::move(document.bytes.bytes);
}

std::optional<std::string> writeSheet(const SheetRun& run, const SheetFlags& flags) {
    // SheetOutput holds references to this text and to run.state.items, so it must not outlive
    // run.
    const std::string& text = run.state.worksheet.text();
    // A title handed over by the command wins; an empty one is made from the settings.
    const std::string defaultTitle = run.title.empty() ? core::defaultSheetTitle(run.settings) : run.title;
    SheetOutput sheet{flags.format,
                      text,
                      run.state.items,
                      sheetOptionsFor(flags, defaultTitle, run.code),
                      run.settings.exercisesPerRow,
                      run.settings.formulaKind,
                      core::OutputFont{run.state.outputFont.name, kOutputFontSize},
                      run.sections};
    // A worksheet without items is written as it stands, as the save window writes it.
    if (sheet.items.empty())
        sheet.options = {};
    std::string error;
    // With answer boxes, every item's cells as the PDF of the same arguments lays them out.
    std::optional<core::AnswerSheetLayout> answerSheet;
    // The layout is taken with the options the PDF would get, with the format forced to pdf. This
    // keeps the code, which sheetOptionsFor clears for other formats when nothing is composed, and
    // the title and header that "text" would drop. As a result the JSON cell positions match the
    // PDF made from the same arguments.
    if (flags.answerBoxes) {
        SheetFlags pdfFlags = flags;
        pdfFlags.format = "pdf";
        const core::SheetOptions pages = sheetOptionsFor(pdfFlags, defaultTitle, run.code);
        answerSheet = core::answerSheetLayout(
            sheet.items, core::answerSheetRequest(pages, run.settings.exercisesPerRow, run.sections));
    }
    const core::AnswerSheetLayout* boxes = answerSheet ? &*answerSheet : nullptr;
    // A sheet of sections (planSummary set) uses sectionedSheetJson, with run.title as the
    // fallback when the options' title is empty; any other sheet uses sheetJson with its code and
    // settings.
    const auto json = [&] {
        if (run.planSummary)
            return sectionedSheetJson(run.seed, sheet.options.title.empty() ? run.title : sheet.options.title,
                                      text, sheet.items, run.sections, *run.planSummary, boxes);
        return sheetJson(run.seed, run.code, run.settings, text, sheet.items, run.summary, boxes);
    };
    // JSON is built only for the json format; for every other format sheetBytes fills error when
    // it fails.
    const auto bytes = flags.format == "json" ? std::optional(json()) : sheetBytes(sheet, false, error);
    if (!bytes)
        return error;
    // The sheet is written before the key, so a failed key write still leaves the sheet in place.
    if (auto failed = writeOutput(*bytes, flags.output))
        return failed;
    // The key is rendered separately with keyOnly set and goes to answersOutput, which
    // sheetFlagsFrom has made sure is a file.
    if (flags.answers == core::AnswerMode::File) {
        const auto key = sheetBytes(sheet, true, error);
        if (!key)
            return error;
        return writeOutput(*key, flags.answersOutput);
    }
    return std::nullopt;
}

void addCopiesOption(CommandLine& line) {
    line.addOption({"--copies"}, "N",
                   "一个班用的多份卷子：N 份（2..60，“第1份”…），或 AB（A/B卷），题目各不相同，\n"
                   "每份有自己的编号；--format pdf 或 docx 写成一个文件，每份从新的一页开始，\n"
                   "后面是答案册（--answers none 不要，--answers file 另存）；--format json\n"
                   "列出每份的编号和题目；--seed 定下整套");
}

// Returns nothing when --copies is absent, so the caller writes a single sheet.
std::optional<core::ClassSetRequest> classSetRequestFrom(const CommandLine& line, const SheetFlags& flags) {
    const auto value = line.value("--copies");
    if (!value)
        return std::nullopt;
    core::ClassSetRequest request;
    // A two-character value that is A or a followed by B or b names an A/B pair, e.g. "aB"; any
    // other value must parse as an integer between kFewestCopies and kMostCopies.
    if (value->size() == 2 && (value->front() == 'A' || value->front() == 'a') &&
        (value->back() == 'B' || value->back() == 'b')) {
        request.naming = core::VariantNaming::AB;
    } else if (const auto count = parseInteger(*value, core::kFewestCopies, core::kMostCopies)) {
        request.copies = static_cast<int>(*count);
    } else {
        throw UsageError{"--copies 应为2到60之间的整数，或AB（A/B卷），而不是“" + *value + "”"};
    }
    // The format is checked only after the value itself is accepted, so a bad value is reported
    // first.
    if (!isClassSetFormat(flags.format))
        throw UsageError{"--copies 把多份卷子写进一个PDF文件（--format pdf）、Word文件（--format docx）"
                         "或JSON（--format json），"
                         "不能用 --format " +
                         flags.format};
    return request;
}

// PDF and Word class sets get the answer booklet after the sheets by default; an explicit
// --answers, even none, is kept.
void bookletUnlessAsked(const CommandLine& line, SheetFlags& flags) {
    if (!line.has("--answers") && (flags.format == "pdf" || flags.format == "docx"))
        flags.answers = core::AnswerMode::Pages;
}

// JSON always holds a class set; any other format holds one only if its export type passes
// holdsClassSet, and "text" has no export type at all.
bool isClassSetFormat(const std::string& format) {
    const auto type = exportTypeOf(format);
    return format == "json" || (type && gui::holdsClassSet(*type));
}

std::optional<std::string> writeClassSet(const ClassSetRun& run, const SheetFlags& flags) {
    // The options are built with an empty code, because the set as a whole has no single code.
    const core::SheetOptions options =
        sheetOptionsFor(flags, run.title.empty() ? core::defaultSheetTitle(run.settings) : run.title, {});
    if (flags.format == "json") {
        // With answer boxes, every variant's cells as its pages lay them out.
        std::vector<core::AnswerSheetLayout> answerSheets;
        if (flags.answerBoxes) {
            // One layout per variant, in the set's order, each under its own variant title, so
            // classSetJson can pair the layouts with the variants by position.
            for (const core::ClassSetVariant& variant : run.set.variants) {
                core::SheetOptions sheet = options;
                sheet.title = core::variantTitle(options.title, variant.label);
                answerSheets.push_back(core::answerSheetLayout(
                    variant.sheet.items, core::answerSheetRequest(sheet, run.perRow, variant.sheet.sections)));
            }
        }
        return writeOutput(classSetJson(run.seed, run.settings, run.set, answerSheets), flags.output);
    }
    const auto type = exportTypeOf(flags.format);
    // This repeats isClassSetFormat's test, so a direct call with an unsuitable format returns a
    // message instead of writing.
    if (!type || !gui::holdsClassSet(*type))
        return "--copies 不能用 --format " + flags.format;

    // Only the size is set; the font name keeps its default.
    core::OutputFont font;
    font.size = kOutputFontSize;
    std::unique_ptr<QGuiApplication> application;
    if (type == core::ExportType::Pdf)
        application = gui::guiApplicationWithoutDisplay();
    // Each call renders the whole set again for one part, AsChosen for the main output and KeyOnly
    // for the key file, with the same options and page setup.
    const auto write = [&](gui::SheetPart part,
                           const std::optional<std::string>& path) -> std::optional<std::string> {
        gui::SheetDocument document =
            gui::classSetDocument(*type, run.set, options, a4Setup(font, run.perRow), part);
        if (!document.notice.isEmpty())
            std::fprintf(stderr, "pellumo-cli generate: %s\n", document.notice.toStdString().c_str());
        if (!document.bytes.ok())
            return document.bytes.error;
        return writeOutput(document.bytes.bytes, path);
    };
    if (auto failed = write(gui::SheetPart::AsChosen, flags.output))
        return failed;
    if (flags.answers == core::AnswerMode::File)
        return write(gui::SheetPart::KeyOnly, flags.answersOutput);
    return std::nullopt;
}

} // namespace pellumo::cli
