#include "SheetOutput.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

#include "core/output/ComposedSheet.h"
#include "core/output/WorksheetExport.h"
#include "core/settings/SettingsTables.h"
#include "core/text/Gbk.h"
#include "gui/output/PdfWriter.h"
#include "gui/output/SheetComposer.h"

namespace pellumo::cli {

const char* const kSheetUsage =
    "      --title TEXT          the sheet's title (PDF: made from the settings unless given)\n"
    "      --header, --no-header the line 姓名/班级/日期/用时/得分 under the title (PDF: on)\n"
    "      --answers MODE        none (default), pages (the key after the sheet), file (its own file)\n"
    "      --answers-output FILE where --answers file writes the key (needed with -o FILE)\n"
    "      --fill-page, --no-fill-page  spread the rows over the page (PDF; default on)\n"
    "      --code CODE           generate the sheet of this code again (replaces the settings flags\n"
    "                            and --seed)";

const std::vector<std::string>& sheetFlagNames() {
    static const std::vector<std::string> names = {"--header", "--no-header", "--fill-page",
                                                   "--no-fill-page"};
    return names;
}

const std::vector<std::string>& sheetOptionNames() {
    static const std::vector<std::string> names = {"--title", "--answers", "--answers-output", "--code"};
    return names;
}

std::optional<SheetFlags> sheetFlagsFrom(const ParsedArgs& parsed, std::string& error) {
    SheetFlags flags;
    flags.title = parsed.value("--title");
    if (parsed.has("--header") && parsed.has("--no-header")) {
        error = "--header and --no-header exclude each other";
        return std::nullopt;
    }
    if (parsed.has("--header"))
        flags.header = true;
    if (parsed.has("--no-header"))
        flags.header = false;
    if (parsed.has("--fill-page") && parsed.has("--no-fill-page")) {
        error = "--fill-page and --no-fill-page exclude each other";
        return std::nullopt;
    }
    flags.fillPage = !parsed.has("--no-fill-page");
    if (const auto answers = parsed.value("--answers")) {
        if (*answers == "none")
            flags.answers = core::AnswerMode::None;
        else if (*answers == "pages")
            flags.answers = core::AnswerMode::Pages;
        else if (*answers == "file")
            flags.answers = core::AnswerMode::File;
        else {
            error = "--answers wants none, pages or file, not '" + *answers + "'";
            return std::nullopt;
        }
    }
    flags.answersOutput = parsed.value("--answers-output");
    if (flags.answersOutput && flags.answers != core::AnswerMode::File) {
        error = "--answers-output needs --answers file";
        return std::nullopt;
    }
    if (flags.answers == core::AnswerMode::File && !flags.answersOutput && parsed.value("--output")) {
        // Beside the sheet's file, named as the save window names it.
        flags.answersOutput = core::answerFilePath(*parsed.value("--output")).string();
    }
    if (flags.answers == core::AnswerMode::File && !flags.answersOutput) {
        error = "--answers file writes the key into a file: give -o FILE or --answers-output FILE";
        return std::nullopt;
    }
    flags.code = parsed.value("--code");
    return flags;
}

core::SheetOptions sheetOptionsFor(const SheetFlags& flags, const std::string& format,
                                   const std::string& defaultTitle, const std::string& code) {
    const bool pages = format == "pdf";
    core::SheetOptions options;
    options.title = flags.title ? *flags.title : (pages ? defaultTitle : std::string());
    options.header = flags.header.value_or(pages);
    options.answers = flags.answers;
    options.fillPage = flags.fillPage;
    // The code goes on the pages, and into files that are composed anyway.
    options.code = pages || options.composed() ? code : std::string();
    return options;
}

std::optional<std::string> sheetBytes(const SheetOutput& output, bool keyOnly, std::string& error) {
    if (output.format == "text") {
        if (!keyOnly && !output.options.composed())
            return output.worksheet;
        const std::string plain = output.formulaKind == core::FormulaKind::VerticalForm
                                      ? core::plainWorksheetText(output.worksheet)
                                      : output.worksheet;
        return core::composedText({output.items, output.options, plain, output.perRow, output.font, keyOnly});
    }
    if (output.format == "pdf") {
        const std::unique_ptr<QGuiApplication> application = gui::guiApplicationWithoutDisplay();
        const gui::SheetPageSetup setup{gui::a4PageLayout(gui::kDefaultMargins, QPageLayout::Portrait),
                                        QString::fromStdString(output.font.name), output.font.size,
                                        output.perRow};
        const gui::SheetComposer composer(output.items, output.options, setup,
                                          keyOnly ? gui::SheetPart::KeyOnly : gui::SheetPart::AsChosen);
        if (!composer.notice().isEmpty())
            std::fprintf(stderr, "pellumo-cli generate: %s\n", composer.notice().toStdString().c_str());
        const gui::PdfDocument pdf = gui::pdfDocument(composer);
        if (!pdf.error.isEmpty()) {
            error = pdf.error.toStdString();
            return std::nullopt;
        }
        return pdf.bytes.toStdString();
    }
    core::ExportType type = core::ExportType::Txt;
    if (output.format == "rtf")
        type = core::ExportType::Rtf;
    else if (output.format == "docx")
        type = core::ExportType::Word;
    else if (output.format != "txt") {
        error = "unknown --format " + output.format;
        return std::nullopt;
    }
    const core::SheetFile file{output.worksheet, output.items,       output.options,
                               output.perRow,    output.formulaKind, output.font};
    core::ExportBytes bytes = core::sheetFileBytes(type, file, keyOnly);
    if (!bytes.ok()) {
        error = bytes.error;
        return std::nullopt;
    }
    return std::move(bytes.bytes);
}

} // namespace pellumo::cli
