/*
 * Grades scans: gradeScans loads each file's pages, grades each with gradePicture, then clears 学号
 * shared by first pages. gradePicture goes from QR code to key, corner markers, straightened page,
 * blur check and gradePage, stopping at the first failing step with a Chinese reason. codeRead is
 * set once the code is read; found only when every step succeeded.
 */
#include "grading/GradeRun.h"

#include <map>

#include "grading/PageFinder.h"
#include "grading/ScanSource.h"

namespace pellumo::grading {

ScannedPage gradePicture(const cv::Mat& grey, const PageKeySource& keys, const DigitReader& reader) {
    ScannedPage page;
    const auto mark = readPageCode(grey);
    // With no code, the picture's blur picks the reason, so a blurred picture asks for a new photo
    // instead of reporting a missing code.
    if (!mark) {
        page.problem = blurOfPicture(grey) > kMostBlurMm ? "图片太模糊，读不出二维码和答案，请重新拍照或扫描"
                                                         : "这一页没有找到答题卡的二维码，没有批改";
        return page;
    }
    page.code = mark->code;
    page.codeRead = true;
    std::string error;
    // An empty key source gives no key and no error, so the generic message is used.
    const auto key = keys ? keys(mark->code, &error) : std::nullopt;
    if (!key) {
        page.problem = error.empty() ? "二维码里的编号不能重出这份答题卡" : error;
        return page;
    }
    const auto markers = findCornerMarkers(grey, *mark, *key);
    if (!markers) {
        page.problem = "找不到页面四角的定位方块，请把整页拍全";
        return page;
    }
    cv::Mat straight = straightenPage(grey, *markers, *key);
    // A page whose code and markers were found may still be too blurred for handwritten digits,
    // measured at the markers' edges.
    if (blurOfPage(straight, *key) > kMostBlurMm) {
        page.problem = "图片太模糊，读不出手写的数字，请重新拍照或扫描";
        return page;
    }
    GradedPage graded = gradePage(straight, *key, reader);
    page.found = true;
    page.seat = std::move(graded.seat);
    page.answers = std::move(graded.answers);
    page.image = std::move(straight);
    page.key = *key;
    return page;
}

std::vector<ScannedPage> gradeScans(const GradeRequest& request) {
    std::vector<ScannedPage> pages;
    const int files = int(request.files.size());
    for (int i = 0; i < files; ++i) {
        // Checked before each file and each page, so a stop ends the run after the page in hand;
        // request.reader must not be null.
        if (request.stop && request.stop->load())
            break;
        const std::filesystem::path& file = request.files[size_t(i)];
        const std::u8string name8 = file.u8string();
        const std::string name(name8.begin(), name8.end());
        if (request.progress)
            request.progress(i, files, name);
        const ScanPages scan = loadScanPages(file);
        if (!scan.error.empty()) {
            ScannedPage page;
            page.file = name;
            page.problem = scan.error;
            pages.push_back(std::move(page));
            continue;
        }
        for (size_t p = 0; p < scan.pages.size(); ++p) {
            if (request.stop && request.stop->load())
                break;
            ScannedPage page = gradePicture(scan.pages[p], request.keys, *request.reader);
            page.file = name;
            page.page = int(p) + 1;
            pages.push_back(std::move(page));
        }
    }
    // Runs even after a stop, over the pages graded so far.
    doubtSharedSeats(pages);
    if (request.progress)
        request.progress(files, files, {});
    return pages;
}

// Counts only found first pages; seats 07, 07, 12 leave 12 and two unread pages.
void doubtSharedSeats(std::vector<ScannedPage>& pages) {
    std::map<std::string, int> firstPages;
    for (const ScannedPage& page : pages)
        if (page.found && page.code.page == 1 && page.seat)
            ++firstPages[*page.seat];
    for (ScannedPage& page : pages)
        if (page.found && page.code.page == 1 && page.seat && firstPages[*page.seat] > 1)
            page.seat.reset();
}

} // namespace pellumo::grading
