// ZXing gives its texts as UTF-8 strings, as the grading library reads them.
#define ZX_USE_UTF8

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <ZXing/ReadBarcode.h>

#include <opencv2/core.hpp>

#include "answersheet/AnswerSheetPainter.h"
#include "grading/CellInk.h"

using namespace pellumo;

namespace {

// Builds one SheetItem from its text, answer and answer placement, so the list below reads as one
// call per exercise.
core::SheetItem item(std::string text, std::string answer, core::AnswerPlacement placement) {
    core::SheetItem made;
    made.text = std::move(text);
    made.answer = std::move(answer);
    made.placement = placement;
    return made;
}

// Twenty-four sums "40+i ＋ 3i=" with answer 40+4i (for i = 2: "42＋6=", answer "48"), then one
// comparison, one division with a remainder, one fraction sum and one word problem. That makes 28
// items, with every placement this test needs.
core::SheetItems sheetItems() {
    core::SheetItems items;
    for (int i = 0; i < 24; ++i)
        items.push_back(item(std::to_string(40 + i) + "＋" + std::to_string(i * 3) + "=",
                             std::to_string(40 + 4 * i), core::AnswerPlacement::AfterEquals));
    items.push_back(item("45○54", "<", core::AnswerPlacement::ComparisonSign));
    items.push_back(item("17÷5=", "3……2", core::AnswerPlacement::AfterEquals));
    items.push_back(item("1/4＋2/4=", "3/4", core::AnswerPlacement::AfterEquals));
    items.push_back(
        item("小明有12本书，小红比小明多3本，小红有多少本书？", "15", core::AnswerPlacement::WordProblem));
    return items;
}

// Wraps the grey image's bytes as a one-channel Mat, using the image's own row stride because
// QImage rows can be padded past the width. It then clones them so the Mat owns its pixels and
// stays valid after the QImage is gone.
cv::Mat matOf(const QImage& grey) {
    return cv::Mat(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                   static_cast<std::size_t>(grey.bytesPerLine()))
        .clone();
}

// Converts millimetres to pixels at k = dpi / 25.4 per millimetre, rounding each corner to the
// nearest pixel by adding 0.5 before truncating. For example, x = 10 mm at 300 dpi gives 118.1,
// which becomes 118.
cv::Rect pixels(const core::RectMm& rect, double dpi) {
    const double k = dpi / 25.4;
    return cv::Rect(cv::Point(int(rect.x * k + 0.5), int(rect.y * k + 0.5)),
                    cv::Point(int(rect.right() * k + 0.5), int(rect.bottom() * k + 0.5)));
}

class AnswerSheetPainterTest : public ::testing::Test {
protected:
    // Painting text needs a QGuiApplication, so one is made once for the suite, and only if none
    // exists yet. argc and argv are static because Qt requires them to stay valid for the
    // application's whole lifetime.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            application = new QGuiApplication(argc, argv);
    }
    static inline QGuiApplication* application = nullptr;
};

} // namespace

// At the lowest resolution a scan has, the page's QR code reads back as the contract's text
// with error correction M, the markers are solid, and every printed box is empty inside: no
// text, line or label runs into a cell where a pupil writes.
TEST_F(AnswerSheetPainterTest, qrReadsBackAndEveryCellIsEmptyOnThePrintedPage) {
    const core::SheetItems items = sheetItems();
    core::AnswerSheetRequest request;
    request.title = "20以内加法练习";
    const core::AnswerSheetLayout layout = core::answerSheetLayout(items, request);
    const std::string code = "R26V-E0DD-7K3Q";
    const answersheet::AnswerSheetPrint print{
        layout, items, QStringLiteral("20以内加法练习"), QStringLiteral("姓名：______ 班级：______"), code,
        3,      {}};
    // Each page is painted and checked at both resolutions, and a failure is traced with the dpi
    // it happened at.
    for (const double dpi : {150.0, 300.0}) {
        SCOPED_TRACE(dpi);
        const QImage image = answersheet::answerSheetImage(print, 1, dpi);
        const cv::Mat page = matOf(image);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        // The painted page is handed to ZXing as one byte per pixel (Lum) with the image's row
        // stride, and only QR codes are searched for.
        const ZXing::Result result =
            ZXing::ReadBarcode({image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine())},
                               hints);
        ASSERT_TRUE(result.isValid());
        // The grading library reads ZXing's texts as UTF-8 (ZX_USE_UTF8).
        EXPECT_EQ(result.text(), core::answerSheetQrText(code, 3, 1, layout.pageCount));
        EXPECT_EQ(result.ecLevel(), "M");
        for (const core::RectMm& marker : layout.markers) {
            // Each marker is shrunk by 0.5 mm on every side so its antialiased edge is left out. A
            // mean below 10 out of 255 then means the inside is solid black.
            const cv::Rect inner = pixels({marker.x + 0.5, marker.y + 0.5, marker.w - 1, marker.h - 1}, dpi);
            EXPECT_LT(cv::mean(page(inner))[0], 10);
        }
        // The seat cells and every item's cells are checked together.
        std::vector<core::AnswerCell> cells = layout.seat;
        for (const core::AnswerArea& area : layout.items)
            cells.insert(cells.end(), area.cells.begin(), area.cells.end());
        for (const core::AnswerCell& cell : cells) {
            // Cells on page 1 reuse the page already painted; a cell on any other page gets its
            // own page painted.
            const cv::Mat& on =
                cell.page == 1 ? page : matOf(answersheet::answerSheetImage(print, cell.page, dpi));
            const grading::CellInk ink = grading::findCellInk(on(pixels(cell.rect, dpi)));
            EXPECT_TRUE(ink.empty()) << core::answerCellRoleName(cell.role) << " at " << cell.rect.x << ","
                                     << cell.rect.y;
        }
        // And the exercises' text is there, beside its cells.
        EXPECT_LT(cv::mean(page(pixels(layout.items[0].text, dpi)))[0], 250);
    }
}
