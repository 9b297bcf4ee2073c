// pellumo-cli grade: grades scanned answer sheets (PDF from a scanner, PNG or JPEG photos) and
// writes the results as JSON, CSV or a marked PDF.

#include <QGuiApplication>
#include <iostream>

#include "CliCommand.h"
#include "CommandLine.h"
#include "OutputFile.h"
#include "WordsCommand.h"
#include "core/practice/MistakeBook.h"
#include "grading/DigitModel.h"
#include "grading/GradeResults.h"
#include "grading/GradeRun.h"
#include "grading/keys/SheetKeys.h"
#include "platform/ProgramLocation.h"
#include "pages/PdfWriter.h"

namespace pellumo::cli {

namespace {

// Exit status when no page of the scans could be graded.
constexpr int kNothingGradedStatus = 3;

// Scan files are the positional arguments, and the notes list the exit statuses that runGrade
// returns for graded, unusable and empty runs.
CommandLine gradeOptions() {
    CommandLine line("pellumo-cli grade", "扫描文件… [选项]",
                     "批改扫描或拍照的答题卡：读出二维码、学号和每道题的答案，与按编号重出的答案比对。");
    line.addOption({"--roster"}, "名单.csv", "学生名单（两列：学号,姓名），结果里写上姓名");
    line.addOption({"--format"}, "csv|json|pdf",
                   "结果的格式，默认 json；pdf 是每个学生打上 ✓/✗ 和得分的答题卡");
    line.addOption({"-o", "--output"}, "文件", "写到文件（默认写到标准输出；pdf 必须写到文件）");
    line.addFlag({"--mistakes"}, "把每个学生的错题记入错题本（学生名为“学号07”或“07 姓名”），以便错题重练");
    line.setNotes("退出状态：0 有页面批改完成；2 用法错误；3 没有一页能批改。\n"
                  "没有二维码、太模糊或找不到定位方块的页面写在标准错误上，不会被猜测批改。");
    return line;
}

// The digit model is taken from the data folder of the program location worked out from the
// executable's folder, under the file name DigitModel fixes.
std::filesystem::path modelFile() {
    return gui::programLocation(executableFolder()).dataFolder / grading::DigitModel::kFileName;
}

// The order is: check the options, read the roster, load the model, grade every file, report
// pages, collect pupils, write results, and only then record mistakes.
int runGrade(const CliArgs& args) {
    CommandLine line = gradeOptions();
    if (const auto status = line.parseOrExit(args))
        return *status;
    if (line.positional().empty())
        return line.usageError("请给出要批改的扫描文件（PDF、PNG 或 JPEG）");
    const std::string format = line.value("--format").value_or("json");
    if (format != "json" && format != "csv" && format != "pdf")
        return line.usageError("--format 只能是 csv、json 或 pdf");
    const auto output = line.value("--output");
    // PDF bytes are never sent to standard output, so the pdf format is refused unless -o is
    // given.
    if (format == "pdf" && !output)
        return line.usageError("PDF 结果要用 -o 写到文件");

    grading::Roster roster;
    if (const auto rosterFile = line.value("--roster")) {
        // Problems in the roster are printed on standard error but do not stop grading.
        roster = grading::readRoster(pathFromArgument(*rosterFile));
        for (const std::string& problem : roster.problems)
            std::cerr << problem << "\n";
    }
    std::string error;
    const auto reader = grading::DigitReader::load(modelFile(), &error);
    // Without the model no answer can be read, so the command returns 1 before any scan is opened.
    if (!reader) {
        std::cerr << error << "\n";
        return 1;
    }
    // keys is also passed to recordMistakes later, so it is declared at function scope rather than
    // inside the request.
    grading::SheetKeys keys;
    grading::GradeRequest request;
    for (const std::string& file : line.positional())
        request.files.push_back(pathFromArgument(file));
    request.keys = keys.source();
    // request.reader points into reader, which lives until runGrade returns.
    request.reader = &*reader;
    const std::vector<grading::ScannedPage> pages = grading::gradeScans(request);

    // found adds each page's found flag; with five pages of which three are found, found is 3 and
    // the closing line reads "批改了 3 页（共 5 页）".
    int found = 0;
    for (const grading::ScannedPage& page : pages) {
        found += page.found;
        if (!page.found)
            std::cerr << page.file << " 第 " << page.page << " 页：" << page.problem << "\n";
        else if (page.code.page == 1 && !page.seat)
            std::cerr << page.file << " 第 " << page.page << " 页：学号没有读出，请在批改窗口里补上\n";
    }
    const std::vector<grading::PupilResult> pupils = grading::collectPupils(pages, roster);
    for (const grading::PupilResult& pupil : pupils) {
        // An empty name counts as "not on the roster" only when the seat was read and the roster
        // has names.
        if (!pupil.seat.empty() && !roster.names.empty() && pupil.name.empty())
            std::cerr << "学号 " << pupil.seat << " 不在名单里\n";
    }

    std::string bytes;
    if (format == "json") {
        bytes = grading::resultsJson(pages, pupils);
    } else if (format == "csv") {
        bytes = grading::resultsCsv(pupils);
    } else {
        // The marked PDF is made with a QGuiApplication created without a display, which is
        // destroyed when this branch ends.
        const std::unique_ptr<QGuiApplication> application = gui::guiApplicationWithoutDisplay();
        bytes = grading::markedPdf(pages, pupils);
        // Empty bytes mean no page could be marked, so nothing is written and the status is 3.
        if (bytes.empty()) {
            std::cerr << "没有能标出的页面，没有写 PDF\n";
            return kNothingGradedStatus;
        }
    }
    if (output) {
        if (const auto failure = writeOutputFile(*output, bytes)) {
            std::cerr << *failure << "\n";
            return 1;
        }
    } else {
        std::cout << bytes;
    }

    // Mistakes are recorded after the results are written, so a failure here returns 1 with the
    // output already in place.
    if (line.has("--mistakes")) {
        auto opened = core::MistakeBook::open(gui::mistakeBookFile());
        if (!opened.book) {
            std::cerr << opened.error << "\n";
            return 1;
        }
        try {
            const int recorded = grading::recordMistakes(*opened.book, pupils, pages, keys);
            std::cerr << "记入错题本 " << recorded << " 道错题\n";
        } catch (const core::MistakeBookError& failure) {
            std::cerr << failure.what() << "\n";
            return 1;
        }
    }
    std::cerr << "批改了 " << found << " 页（共 " << pages.size() << " 页），" << pupils.size()
              << " 个学生\n";
    // Status 3 when no page was found, even though results have been written.
    return found > 0 ? 0 : kNothingGradedStatus;
}

const CliRegistration reg{"grade", "批改扫描或拍照的答题卡，写出成绩（JSON、CSV 或标好对错的 PDF）",
                          runGrade};

} // namespace

} // namespace pellumo::cli
