// Fills a page image's cells with held-out handwritten digits and ticks and gives it the faults
// of a scanner or a phone, for testing the reading of answer sheets.
//
//   pellumo-scan-corpus --page PAGE.png --cells CELLS.json [--faults none|scanner|phone]
//                       [--seed N] [--sheet digits.png] -o OUT.jpg|png [--truth TRUTH.json]
//
// CELLS.json: {"cells": [{"x": 100, "y": 200, "w": 60, "h": 60, "write": "7"}, …]} in pixels of
// the page image; "write" is digits (side by side in the cell), "tick", or "" for a cell left
// empty. The image is JPEG when the drawn quality is below 100 (scanner and phone faults),
// otherwise PNG, and OUT's extension is made to say so; TRUTH.json (by default OUT with .json)
// says what was written where. Both paths are printed.

#include <cstdio>
#include <fstream>
#include <string>

#include <opencv2/imgcodecs.hpp>

#include "corpus/ScanCorpus.h"

using namespace pellumo;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

bool readCells(const std::string& path, const cv::Size& page, std::vector<corpus::CellOrder>& cells,
               std::string& error) {
    try {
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
            corpus::CellOrder cell{cv::Rect(int(node["x"]), int(node["y"]), int(node["w"]), int(node["h"])),
                                   std::string(node["write"])};
            const bool digits =
                !cell.write.empty() && cell.write.find_first_not_of("0123456789") == std::string::npos;
            if (!(digits || cell.write == "tick" || cell.write.empty())) {
                error = "格子第 " + std::to_string(cells.size() + 1) + " 个的 write 只能是数字、tick 或空：" +
                        cell.write;
                return false;
            }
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

} // namespace

int main(int argc, char** argv) {
    std::string pagePath, cellsPath, output, truthPath, faultName = "scanner";
    std::string sheetPath = grading::DigitSheet::debianPath().string();
    unsigned long seed = 1;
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
    corpus::FaultRanges ranges;
    if (faultName == "none")
        ranges = corpus::FaultRanges::none();
    else if (faultName == "scanner")
        ranges = corpus::FaultRanges::scanner();
    else if (faultName == "phone")
        ranges = corpus::FaultRanges::phone();
    else
        return fail("--faults 只能是 none、scanner 或 phone：" + faultName);

    const cv::Mat page = cv::imread(pagePath, cv::IMREAD_GRAYSCALE);
    if (page.empty())
        return fail("读不出页面图像：" + pagePath);
    std::vector<corpus::CellOrder> cells;
    std::string error;
    if (!readCells(cellsPath, page.size(), cells, error))
        return fail(error);
    const auto sheet = grading::DigitSheet::load(sheetPath);
    if (!sheet)
        return fail("读不出手写数字图（opencv-doc 的 digits.png）：" + sheetPath);

    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const corpus::CorpusPage made = corpus::ScanCorpus(*sheet).make(page, cells, ranges, random);
    // The file's extension says what it holds: JPEG when the faults include its loss, else PNG.
    output = std::filesystem::path(output)
                 .replace_extension(made.faults.jpegQuality < 100 ? ".jpg" : ".png")
                 .string();
    std::ofstream(output, std::ios::binary)
        .write(reinterpret_cast<const char*>(made.encoded.data()), std::streamsize(made.encoded.size()));
    if (truthPath.empty())
        truthPath = std::filesystem::path(output).replace_extension(".json").string();
    if (!std::ifstream(output) || !corpus::ScanCorpus::writeTruth(truthPath, made, page.size(), output))
        return fail("无法写入：" + output + " / " + truthPath);
    std::printf("%s\n%s\n", output.c_str(), truthPath.c_str());
    return 0;
}
