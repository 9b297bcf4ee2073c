#pragma once
// A synthetic answer-sheet page for the grading tests, drawn as the answer sheet prints one:
// four corner markers, the page's QR code, two 学号 cells and, for each exercise, three digit
// cells or three comparison boxes. It comes with its key and with what a pupil is to write
// into each cell, drawn from a seeded generator: mostly right answers, some wrong, some left
// empty.

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <random>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "corpus/ScanCorpus.h"
#include "grading/PageKey.h"
#include "grading/SheetPageCode.h"

namespace pellumo::grading::testing {

struct SyntheticSheet {
    PageKey key;
    cv::Mat page;                          // white paper, printed, nothing written
    std::vector<corpus::CellOrder> orders; // what the pupil writes (page pixels)
    std::vector<std::string> written;      // per exercise, in the expected answer's form; "" empty
};

inline cv::Rect pixelsOf(double x, double y, double w, double h, double pxPerMm) {
    return cv::Rect(int(x * pxPerMm), int(y * pxPerMm), int(w * pxPerMm), int(h * pxPerMm));
}

// The QR code's picture, one pixel per module, with its quiet zone.
inline cv::Mat qrPicture(const std::string& text) {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setEccLevel(4).setMargin(4);
    const ZXing::BitMatrix bits = writer.encode(text, 0, 0);
    cv::Mat picture(bits.height(), bits.width(), CV_8U);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            picture.at<uchar>(y, x) = bits.get(x, y) ? 0 : 255;
    return picture;
}

// items: how many exercises (every fifth a comparison); withCode false leaves the QR code out.
inline SyntheticSheet syntheticSheet(const SheetPageCode& code, const std::string& seat, int items,
                                     std::mt19937& random, double pxPerMm = 8, bool withCode = true) {
    SyntheticSheet sheet;
    PageKey& key = sheet.key;
    sheet.page = cv::Mat(int(key.heightMm * pxPerMm), int(key.widthMm * pxPerMm), CV_8U, cv::Scalar(250));
    cv::Mat& page = sheet.page;
    const double m = key.markerInsetMm;
    for (const cv::Point2d corner :
         {cv::Point2d(m, m), cv::Point2d(key.widthMm - m - key.markerMm, m),
          cv::Point2d(m, key.heightMm - m - key.markerMm),
          cv::Point2d(key.widthMm - m - key.markerMm, key.heightMm - m - key.markerMm)})
        cv::rectangle(page, pixelsOf(corner.x, corner.y, key.markerMm, key.markerMm, pxPerMm), cv::Scalar(0),
                      cv::FILLED);
    if (withCode) {
        const cv::Mat qr = qrPicture(formatSheetPageCode(code));
        cv::Mat scaled;
        const cv::Rect place = pixelsOf(key.widthMm - 42, 18, 22, 22, pxPerMm);
        cv::resize(qr, scaled, place.size(), 0, 0, cv::INTER_NEAREST);
        scaled.copyTo(page(place));
    }
    const int line = std::max(1, int(0.3 * pxPerMm));
    const auto box = [&](const KeyCell& cell) {
        cv::rectangle(page, pixelsOf(cell.x, cell.y, cell.w, cell.h, pxPerMm), cv::Scalar(60), line);
    };
    for (int i = 0; i < 2; ++i) {
        key.seatCells.push_back({30.0 + i * 9, 24, 8, 9, CellRole::Digit, {}});
        box(key.seatCells.back());
        if (i < int(seat.size()))
            sheet.orders.push_back({pixelsOf(30.0 + i * 9, 24, 8, 9, pxPerMm), seat.substr(size_t(i), 1)});
    }
    const char* signs[] = {">", "=", "<"};
    for (int n = 0; n < items; ++n) {
        const double x = 20 + (n % 3) * 60, y = 55 + (n / 3) * 22;
        KeyItem item;
        item.item = n + 1;
        const int fate = int(random() % 20); // 0–2 wrong, 3 empty, else right
        std::string written;
        if (n % 5 == 4) {
            item.exerciseClass = "比大小";
            item.expected = signs[random() % 3];
            item.exercise = "a○b";
            written = fate < 3    ? signs[(std::string(">=<").find(item.expected) + 1 + fate % 2) % 3]
                      : fate == 3 ? std::string()
                                  : item.expected;
            for (int s = 0; s < 3; ++s) {
                KeyCell cell{x + s * 14, y, 8, 8, CellRole::Sign, signs[s]};
                item.cells.push_back(cell);
                box(cell);
                cv::putText(page,
                            s == 0   ? ">"
                            : s == 1 ? "="
                                     : "<",
                            cv::Point(int((x + s * 14 + 8.5) * pxPerMm), int((y + 7) * pxPerMm)),
                            cv::FONT_HERSHEY_SIMPLEX, 0.05 * pxPerMm, cv::Scalar(60), 2);
                if (written == signs[s])
                    sheet.orders.push_back({pixelsOf(cell.x, cell.y, cell.w, cell.h, pxPerMm), "tick"});
            }
        } else {
            item.exerciseClass = "加减法";
            item.expected = std::to_string(10 + random() % 190);
            item.exercise = "?";
            std::string wrong;
            do
                wrong = std::to_string(10 + random() % 190);
            while (wrong == item.expected);
            written = fate < 3 ? wrong : fate == 3 ? std::string() : item.expected;
            for (int c = 0; c < 3; ++c) {
                KeyCell cell{x + c * 13, y, 10, 11, CellRole::Digit, {}};
                item.cells.push_back(cell);
                box(cell);
                if (c < int(written.size()))
                    sheet.orders.push_back(
                        {pixelsOf(cell.x, cell.y, cell.w, cell.h, pxPerMm), written.substr(size_t(c), 1)});
            }
        }
        sheet.written.push_back(written);
        key.items.push_back(std::move(item));
    }
    return sheet;
}

} // namespace pellumo::grading::testing
