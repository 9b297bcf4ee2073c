// Scanned answer sheets for testing the grading. Two modes:
//
// A class: real answer sheets ("答题卡") of a class set, composed and printed by the program,
// filled in by every pupil (held-out handwritten digits, ticks, the seat number, some answers
// wrong or empty), rendered at 150/200/300 dpi with a scanner's or a phone's faults, written as
// one PDF of scans and/or one image a page, with the ground truth of what each pupil wrote:
//
//   pellumo-scan-corpus --class N [--kind 口算|比大小|除法|小数|分数] [--items 40] [--dpi 150,200,300]
//                       [--faults none|scanner|phone|mixed] [--empty 0.05] [--wrong 0.08]
//                       [--seed N] [--sheet digits.png] [--pdf OUT.pdf] [--images DIR] --truth TRUTH.json
//
// Pupil k (seat k) gets variant k of the class set (one sheet for a class of one), the k-th dpi of
// the list (in turn) and, with "mixed", no faults, a scanner's or a phone's in turn.
//
// One page image:
//   pellumo-scan-corpus --page PAGE.png --cells CELLS.json [--faults none|scanner|phone]
//                       [--seed N] [--sheet digits.png] -o OUT.jpg|png [--truth TRUTH.json]
//
// CELLS.json: {"cells": [{"x": 100, "y": 200, "w": 60, "h": 60, "write": "7"}, …]} in pixels of
// the page image; "write" is digits (side by side in the cell), "tick", or "" for a cell left
// empty. The image is JPEG when the drawn quality is below 100 (scanner and phone faults),
// otherwise PNG, and OUT's extension is made to say so; TRUTH.json (by default OUT with .json)
// says what was written where. Both paths are printed.

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <opencv2/imgcodecs.hpp>

#include "corpus/ClassCorpus.h"
#include "corpus/ScanCorpus.h"

using namespace pellumo;

namespace {

// Prints the message to standard error and returns 1, so a caller can end with `return fail(...)`
// and pass the failure on as the exit status.
int fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

// Reads the cell orders from the JSON list "cells" and stops at the first bad entry, leaving
// `error` set to a message naming it by its 1-based position. Cells read before that entry stay in
// `cells`. A write must be digits, "tick" or empty. A box must be at least 8×8 pixels and lie
// wholly inside the page.
bool readCells(const std::string& path, const cv::Size& page, std::vector<corpus::CellOrder>& cells,
               std::string& error) {
    try {
        // A malformed file makes OpenCV throw rather than report, so the whole read sits in the
        // try and the catch below turns the exception into the same "cannot read" message.
        cv::FileStorage file(path, cv::FileStorage::READ | cv::FileStorage::FORMAT_JSON);
        if (!file.isOpened()) {
            error = "读不出格子文件：" + path;
            return false;
        }
        const cv::FileNode list = file["cells"];
        if (!list.isSeq()) {
            error = "格子文件里没有 cells 列表：" + path;
            return false;
        }
        for (const cv::FileNode& node : list) {
            // A missing key reads as zero, so a cell without "w" or "h" is turned away by the size
            // check below rather than read as a box.
            corpus::CellOrder cell{cv::Rect(int(node["x"]), int(node["y"]), int(node["w"]), int(node["h"])),
                                   std::string(node["write"])};
            // "42" passes and "4a" fails. The empty string fails here but is let through below as
            // a cell left empty.
            const bool digits =
                !cell.write.empty() && cell.write.find_first_not_of("0123456789") == std::string::npos;
            if (!(digits || cell.write == "tick" || cell.write.empty())) {
                error = "格子第 " + std::to_string(cells.size() + 1) + " 个的 write 只能是数字、tick 或空：" +
                        cell.write;
                return false;
            }
            // The box must equal its intersection with the page rectangle. On an 800×600 page,
            // x=790 with w=20 gives an intersection 10 wide, which is not the box, so the cell is
            // rejected.
            if (cell.box.width < 8 || cell.box.height < 8 ||
                (cell.box & cv::Rect(cv::Point(), page)) != cell.box) {
                error = "格子第 " + std::to_string(cells.size() + 1) + " 个太小或超出页面";
                return false;
            }
            cells.push_back(std::move(cell));
        }
        return true;
    } catch (const cv::Exception&) {
        error = "读不出格子文件：" + path;
        return false;
    }
}

// Accepts a share only when std::stod uses up the whole text and the value lies in [0, 1]. "0.05"
// gives 0.05. "0.05x" stops after 4 of 5 characters, and "1.5" is out of range, so both give
// nothing. Text that is not a number makes stod throw, and that is caught.
std::optional<double> shareValue(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size() && value >= 0 && value <= 1)
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Only plain digits, at most 9 of them, so std::stoi cannot overflow: 999999999 is below the int
// maximum. A sign is never accepted. "060" gives 60, and the result must also lie in [low, high].
std::optional<int> wholeValue(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int value = std::stoi(text);
    return value >= low && value <= high ? std::optional(value) : std::nullopt;
}

// If the file cannot be opened, the stream is already failed, the write does nothing and the
// function returns false.
bool writeBytes(const std::filesystem::path& path, const std::vector<uchar>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// The scans as one PDF, a page each, every page the size of its image at its dpi.
bool writeScansPdf(const std::filesystem::path& path, const std::vector<corpus::ScannedPage>& pages) {
    // At 300 dpi, writer.width() and height() count 300-dpi device pixels. With zero margins, the
    // rectangle drawn into below is the whole page.
    QPdfWriter writer(QString::fromStdString(path.string()));
    writer.setResolution(300);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const cv::Mat& image = pages[p].scan.image;
        // Millimetres per scan pixel at the page's own dpi. At 200 dpi that is 25.4/200 = 0.127
        // mm, so an image 1654 pixels wide makes a page 210.06 mm wide, the paper size the scan
        // stands for.
        const double mm = 25.4 / pages[p].dpi;
        // The size is set before begin or newPage, so each page opens at its own size even when
        // pupils were scanned at different dpi.
        writer.setPageSize(QPageSize(QSizeF(image.cols * mm, image.rows * mm), QPageSize::Millimeter));
        // Beginning the painter opens the first page and newPage opens each later one. Either call
        // failing ends the PDF with false.
        if (p == 0 ? !painter.begin(&writer) : !writer.newPage())
            return false;
        // The QImage wraps the Mat's pixels without copying them. Passing the Mat's row step keeps
        // padded rows aligned. The 8-bit grey format matches the scan image.
        const QImage picture(image.data, image.cols, image.rows, static_cast<qsizetype>(image.step),
                             QImage::Format_Grayscale8);
        // The image is stretched over the whole page, so its pixels map onto the page at the
        // scan's dpi.
        painter.drawImage(QRectF(0, 0, writer.width(), writer.height()), picture);
    }
    return painter.end();
}

// Class mode: each option is a flag followed by its value. Every value is checked as it is read,
// and the run fails at the first bad one.
int makeClass(int argc, char** argv) {
    int pupils = 0, items = 40;
    std::string kindName = "口算", faultName = "mixed", pdf, images, truthPath;
    std::string sheetPath = grading::DigitSheet::debianPath().string();
    std::vector<double> dpis{150, 200, 300};
    corpus::FillChoices fill;
    unsigned long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so a flag that ends the command line fails here instead of
        // being read as a switch.
        if (i + 1 >= argc)
            return fail("缺少 " + arg + " 的值");
        const std::string value = argv[++i];
        if (arg == "--class") {
            const auto count = wholeValue(value, 1, 60);
            if (!count)
                return fail("--class 应是 1 到 60 的整数：" + value);
            pupils = *count;
        } else if (arg == "--items") {
            const auto count = wholeValue(value, 1, 200);
            if (!count)
                return fail("--items 应是 1 到 200 的整数：" + value);
            items = *count;
        } else if (arg == "--kind") {
            kindName = value;
        } else if (arg == "--dpi") {
            // The list replaces the default of 150, 200 and 300. "150,,300" fails on its empty
            // part. An empty value yields no parts and fails the check below.
            dpis.clear();
            std::stringstream list(value);
            for (std::string part; std::getline(list, part, ',');) {
                const auto dpi = wholeValue(part, 100, 600);
                if (!dpi)
                    return fail("--dpi 应是 100 到 600 的整数，逗号隔开：" + value);
                dpis.push_back(*dpi);
            }
            if (dpis.empty())
                return fail("--dpi 至少要一个值");
        } else if (arg == "--faults") {
            faultName = value;
        } else if (arg == "--empty" || arg == "--wrong") {
            // Both options share one parser and store into different fields of the fill choices.
            const auto share = shareValue(value);
            if (!share)
                return fail(arg + " 应是 0 到 1 之间的比例：" + value);
            (arg == "--empty" ? fill.emptyShare : fill.wrongShare) = *share;
        } else if (arg == "--seed") {
            const auto number = wholeValue(value, 0, 999999999);
            if (!number)
                return fail("--seed 应是 0 到 999999999 的整数：" + value);
            seed = static_cast<unsigned long>(*number);
        } else if (arg == "--sheet") {
            sheetPath = value;
        } else if (arg == "--pdf") {
            pdf = value;
        } else if (arg == "--images") {
            images = value;
        } else if (arg == "--truth") {
            truthPath = value;
        } else {
            return fail("不认识的选项：" + arg);
        }
    }
    if (pdf.empty() && images.empty())
        return fail("需要 --pdf OUT.pdf 或 --images DIR（或两者）");
    if (truthPath.empty())
        return fail("需要 --truth TRUTH.json");
    // 口算 and any unchecked name start as Sums. A name that matches none of the five kinds fails at
    // the end of the chain.
    corpus::CorpusSheetKind kind = corpus::CorpusSheetKind::Sums;
    if (kindName == "比大小")
        kind = corpus::CorpusSheetKind::Comparisons;
    else if (kindName == "除法")
        kind = corpus::CorpusSheetKind::Remainders;
    else if (kindName == "小数")
        kind = corpus::CorpusSheetKind::Decimals;
    else if (kindName == "分数")
        kind = corpus::CorpusSheetKind::Fractions;
    else if (kindName != "口算")
        return fail("--kind 只能是 口算、比大小、除法、小数 或 分数：" + kindName);
    // "mixed" cycles through the three fault kinds. Any other name becomes a one-entry cycle,
    // checked by the loop that follows.
    const std::vector<std::string> faultCycle =
        faultName == "mixed" ? std::vector<std::string>{"none", "scanner", "phone"} : std::vector{faultName};
    for (const std::string& name : faultCycle)
        if (name != "none" && name != "scanner" && name != "phone")
            return fail("--faults 只能是 none、scanner、phone 或 mixed：" + faultName);
    const auto digits = grading::DigitSheet::load(sheetPath);
    if (!digits)
        return fail("读不出手写数字图（opencv-doc 的 digits.png）：" + sheetPath);

    // Painting needs a QGuiApplication; without a display it draws offscreen.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt gets only the program name, so the corpus options never reach it. qtArgc lives until the
    // function returns because the application holds on to it while it exists.
    int qtArgc = 1;
    char name[] = "pellumo-scan-corpus";
    char* qtArgv[] = {name, nullptr};
    const QGuiApplication application(qtArgc, qtArgv);

    std::string error;
    // An empty result means the class set could not be composed, and `error` says why.
    const std::vector<corpus::PupilSheet> sheets = corpus::classSheets(kind, pupils, seed, error, items);
    if (sheets.empty())
        return fail("出不了这套卷子：" + error);
    const corpus::ScanCorpus scanCorpus(*digits);
    // One generator serves all pupils, in order: first the sheet's filling, then each of its page
    // scans. Moving a call that draws from it changes every page after it, even with the same
    // seed.
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::vector<corpus::PupilTruth> truths;
    std::vector<corpus::ScannedPage> pages;
    for (std::size_t p = 0; p < sheets.size(); ++p) {
        truths.push_back(corpus::fillSheet(sheets[p], fill, random));
        // Pupil index p picks its faults and dpi in turn. With "mixed" and the default dpi list,
        // p=3 gets no faults at 150 dpi and p=4 gets a scanner's at 200 dpi.
        const std::string& faults = faultCycle[p % faultCycle.size()];
        const corpus::FaultRanges ranges = faults == "none"      ? corpus::FaultRanges::none()
                                           : faults == "scanner" ? corpus::FaultRanges::scanner()
                                                                 : corpus::FaultRanges::phone();
        // Every page of a pupil's sheet is scanned with that pupil's dpi and fault ranges.
        for (int page = 1; page <= sheets[p].layout.pageCount; ++page)
            pages.push_back(corpus::scanPage(scanCorpus, sheets[p], truths.back(), page,
                                             dpis[p % dpis.size()], ranges, random));
    }

    // Each file entry points into `pages`, which no longer grows here, so the pointers stay valid.
    // Its PDF page number is i+1 when a PDF is written and 0 otherwise.
    std::vector<corpus::PageFile> files;
    if (!images.empty())
        std::filesystem::create_directories(images);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        corpus::PageFile file{{}, &pages[i], pdf.empty() ? 0 : static_cast<int>(i) + 1};
        if (!images.empty()) {
            char stem[64];
            // Seat 3, page 2 gives "学号03_第2页". Each Chinese character takes three bytes in UTF-8,
            // well within the 64-byte buffer.
            std::snprintf(stem, sizeof stem, "学号%02d_第%d页", pages[i].seat, pages[i].page);
            const auto path =
                std::filesystem::path(images) /
                (std::string(stem) + (pages[i].scan.faults.jpegQuality < 100 ? ".jpg" : ".png"));
            if (!writeBytes(path, pages[i].scan.encoded))
                return fail("无法写入：" + path.string());
            file.file = path.string();
            std::printf("%s\n", file.file.c_str());
        }
        files.push_back(file);
    }
    if (!pdf.empty()) {
        if (!writeScansPdf(pdf, pages))
            return fail("无法写入：" + pdf);
        std::printf("%s\n", pdf.c_str());
    }
    // The truth is written last, once the image paths and PDF page numbers are known. The stream
    // is checked after the write so a failed open or write is reported.
    std::ofstream truth(truthPath, std::ios::binary);
    truth << corpus::classTruthJson(sheets, truths, files);
    if (!truth)
        return fail("无法写入：" + truthPath);
    std::printf("%s\n", truthPath.c_str());
    return 0;
}

} // namespace

// "--class" anywhere on the command line selects class mode. Otherwise one given page image is
// filled and faulted.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--class")
            return makeClass(argc, argv);
    std::string pagePath, cellsPath, output, truthPath, faultName = "scanner";
    std::string sheetPath = grading::DigitSheet::debianPath().string();
    unsigned long seed = 1;
    // Single-page mode: a flag without its value, or an unknown flag, prints the usage and fails.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--page" && hasValue)
            pagePath = argv[++i];
        else if (arg == "--cells" && hasValue)
            cellsPath = argv[++i];
        else if (arg == "--faults" && hasValue)
            faultName = argv[++i];
        else if (arg == "--seed" && hasValue) {
            const std::string value = argv[++i];
            // The same digits-only, at-most-9-characters rule as wholeValue, so std::stoul gets a
            // value from 0 to 999999999.
            if (value.empty() || value.size() > 9 ||
                value.find_first_not_of("0123456789") != std::string::npos)
                return fail("--seed 应是 0 到 999999999 的整数：" + value);
            seed = std::stoul(value);
        } else if (arg == "--sheet" && hasValue)
            sheetPath = argv[++i];
        else if (arg == "-o" && hasValue)
            output = argv[++i];
        else if (arg == "--truth" && hasValue)
            truthPath = argv[++i];
        else
            return fail(
                "用法：pellumo-scan-corpus --page PAGE.png --cells CELLS.json [--faults none|scanner|phone] "
                "[--seed N] [--sheet digits.png] -o OUT.jpg [--truth TRUTH.json]");
    }
    if (pagePath.empty() || cellsPath.empty() || output.empty())
        return fail("需要 --page、--cells 和 -o");
    // Without --faults, the page gets a scanner's faults.
    corpus::FaultRanges ranges;
    if (faultName == "none")
        ranges = corpus::FaultRanges::none();
    else if (faultName == "scanner")
        ranges = corpus::FaultRanges::scanner();
    else if (faultName == "phone")
        ranges = corpus::FaultRanges::phone();
    else
        return fail("--faults 只能是 none、scanner 或 phone：" + faultName);

    // Reading as grey turns a colour page into 8-bit grey before any cell is written.
    const cv::Mat page = cv::imread(pagePath, cv::IMREAD_GRAYSCALE);
    if (page.empty())
        return fail("读不出页面图像：" + pagePath);
    std::vector<corpus::CellOrder> cells;
    std::string error;
    // The cells are checked against this image's size, so every box lies inside the page that
    // make() writes into.
    if (!readCells(cellsPath, page.size(), cells, error))
        return fail(error);
    const auto sheet = grading::DigitSheet::load(sheetPath);
    if (!sheet)
        return fail("读不出手写数字图（opencv-doc 的 digits.png）：" + sheetPath);

    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    // Every draw of the page comes from the seeded generator, so the same seed, page and cells
    // give the same output.
    const corpus::CorpusPage made = corpus::ScanCorpus(*sheet).make(page, cells, ranges, random);
    // The file's extension says what it holds: JPEG when the faults include its loss, else PNG.
    output = std::filesystem::path(output)
                 .replace_extension(made.faults.jpegQuality < 100 ? ".jpg" : ".png")
                 .string();
    // This write is not checked itself. Its result is judged below by reopening the output.
    std::ofstream(output, std::ios::binary)
        .write(reinterpret_cast<const char*>(made.encoded.data()), std::streamsize(made.encoded.size()));
    // The default truth path follows the final output name. "-o scan.jpg" with no faults becomes
    // scan.png, and the truth goes to scan.json.
    if (truthPath.empty())
        truthPath = std::filesystem::path(output).replace_extension(".json").string();
    // The truth records the output path as written, with its replaced extension, as the page's
    // image file.
    if (!std::ifstream(output) || !corpus::ScanCorpus::writeTruth(truthPath, made, page.size(), output))
        return fail("无法写入：" + output + " / " + truthPath);
    std::printf("%s\n%s\n", output.c_str(), truthPath.c_str());
    return 0;
}
