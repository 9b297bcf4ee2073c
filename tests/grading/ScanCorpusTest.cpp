// The test corpus: held-out digits written into the cells asked for, faults within their
// ranges, the same pages for the same seed, and a ground truth that leads back to every cell
// of the faulted image (cut out there, the cells read as written).

#include <gtest/gtest.h>

#include <cstdio>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "GradingFixture.h"
#include "corpus/ScanCorpus.h"
#include "grading/BoxMark.h"

using namespace pellumo;
using namespace pellumo::grading;
using namespace pellumo::grading::testing;

namespace {

// A page of 150 dpi (A4) with printed boxes: answers of up to three digits in wide boxes,
// single digits in square ones, tick boxes; some left empty.
struct TestPage {
    cv::Mat image;
    std::vector<corpus::CellOrder> cells;
};

TestPage testPage(uint32_t seed) {
    TestPage page{cv::Mat(1754, 1240, CV_8U, cv::Scalar(250)), {}};
    std::mt19937 random(seed);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 4; ++column) {
            const cv::Point at(110 + column * 270, 120 + row * 150);
            corpus::CellOrder cell;
            switch ((row + column) % 4) {
            case 0: // a wide box for up to three digits
                cell.box = cv::Rect(at, cv::Size(180, 60));
                cell.write = std::to_string(1 + random() % 999);
                break;
            case 1:
                cell.box = cv::Rect(at, cv::Size(60, 60));
                cell.write = std::to_string(random() % 10);
                break;
            case 2:
                cell.box = cv::Rect(at, cv::Size(45, 45));
                cell.write = random() % 2 ? "tick" : "";
                break;
            default:
                cell.box = cv::Rect(at, cv::Size(60, 60));
                break;
            }
            cv::rectangle(page.image, cell.box, cv::Scalar(30), 2);
            page.cells.push_back(cell);
        }
    }
    return page;
}

const DigitSheet& sheet() {
    static const auto loaded = DigitSheet::load(DigitSheet::debianPath());
    if (!loaded)
        throw std::runtime_error("digits.png (opencv-doc) missing");
    return *loaded;
}

// The cell cut out of the faulted image through the ground truth's corners, upright again.
cv::Mat cutCell(const corpus::CorpusPage& page, const cv::Rect& box) {
    const auto corners = corpus::ScanCorpus::cellCorners(page, box);
    const cv::Point2f upright[4] = {
        {0, 0}, {float(box.width), 0}, {float(box.width), float(box.height)}, {0, float(box.height)}};
    cv::Mat cell;
    cv::warpPerspective(page.image, cell, cv::getPerspectiveTransform(corners.data(), upright), box.size(),
                        cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return cell;
}

} // namespace

TEST(ScanCorpus, theSameSeedMakesTheSamePage) {
    const TestPage page = testPage(1);
    const corpus::ScanCorpus corpus(sheet());
    std::mt19937 first(7), second(7), other(8);
    const auto a = corpus.make(page.image, page.cells, corpus::FaultRanges::phone(), first);
    const auto b = corpus.make(page.image, page.cells, corpus::FaultRanges::phone(), second);
    const auto c = corpus.make(page.image, page.cells, corpus::FaultRanges::phone(), other);
    EXPECT_EQ(a.encoded, b.encoded);
    EXPECT_NE(a.encoded, c.encoded);
}

TEST(ScanCorpus, onlyHeldOutDigitsAreWrittenAsAsked) {
    const TestPage page = testPage(2);
    std::mt19937 random(3);
    const auto made =
        corpus::ScanCorpus(sheet()).make(page.image, page.cells, corpus::FaultRanges::none(), random);
    ASSERT_EQ(made.cells.size(), page.cells.size());
    for (size_t i = 0; i < made.cells.size(); ++i) {
        const auto& cell = made.cells[i];
        EXPECT_EQ(cell.order.box, page.cells[i].box);
        EXPECT_EQ(cell.order.write, page.cells[i].write);
        const bool digits = !cell.order.write.empty() && cell.order.write != "tick";
        ASSERT_EQ(cell.samples.size(), digits ? cell.order.write.size() : 0u) << cell.order.write;
        for (size_t d = 0; d < cell.samples.size(); ++d) {
            EXPECT_EQ(cell.samples[d].digit, cell.order.write[d] - '0');
            EXPECT_EQ(cell.samples[d].row / 5, cell.samples[d].digit);
            EXPECT_EQ(DigitSheet::splitOf(cell.samples[d].column), DigitSplit::HeldOut);
        }
    }
    // Without faults the page is only moved into the image's margin: outside the cells nothing
    // changes, and the ink stays inside its cells.
    const cv::Matx33d& move = made.faults.pageToImage;
    ASSERT_NEAR(move(0, 0), 1, 1e-9);
    ASSERT_NEAR(move(1, 1), 1, 1e-9);
    for (const double other : {move(0, 1), move(1, 0), move(2, 0), move(2, 1)})
        ASSERT_NEAR(other, 0, 1e-9);
    const cv::Point shift(int(std::lround(move(0, 2))), int(std::lround(move(1, 2))));
    cv::Mat changed = made.image(cv::Rect(shift, page.image.size())) != page.image;
    int insideCells = 0;
    for (const auto& cell : made.cells) {
        insideCells += cv::countNonZero(changed(cell.order.box));
        changed(cell.order.box).setTo(0);
    }
    EXPECT_EQ(cv::countNonZero(changed), 0);
    EXPECT_GT(insideCells, 0);
}

TEST(ScanCorpus, faultsStayWithinTheirRanges) {
    const TestPage page = testPage(3);
    const cv::Mat small = page.image(cv::Rect(0, 0, 400, 300)).clone(); // faults need no cells
    const corpus::ScanCorpus corpus(sheet());
    for (const auto& ranges : {corpus::FaultRanges::scanner(), corpus::FaultRanges::phone()}) {
        int upsideDown = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            std::mt19937 random(seed);
            const auto f = corpus.make(small, {}, ranges, random).faults;
            EXPECT_LE(std::abs(f.rotation), ranges.maxRotation);
            EXPECT_LE(f.perspective, ranges.maxPerspective);
            EXPECT_GE(f.blur, ranges.minBlur);
            EXPECT_LE(f.blur, ranges.maxBlur);
            EXPECT_GE(f.noise, ranges.minNoise);
            EXPECT_LE(f.noise, ranges.maxNoise);
            EXPECT_LE(f.lightDrop, ranges.maxLightDrop);
            EXPECT_GE(f.jpegQuality, 60);
            EXPECT_LE(f.jpegQuality, 90);
            upsideDown += f.upsideDown;
        }
        EXPECT_GT(upsideDown, 0);
        EXPECT_LT(upsideDown, 40);
    }
}

// Scanner and phone pages, upright and upside down: every cell cut out where the ground truth
// says it is reads as what was written there.
TEST(ScanCorpus, theGroundTruthLeadsBackToEveryCell) {
    const auto reader = shippedReader();
    ASSERT_TRUE(reader);
    const corpus::ScanCorpus corpus(sheet());
    int digitsRight = 0, digitsTotal = 0;
    VerdictTally rightAnswers, wrongAnswers;
    for (const auto& [name, ranges] : {std::pair{"scanner", corpus::FaultRanges::scanner()},
                                       std::pair{"phone", corpus::FaultRanges::phone()}}) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            const TestPage page = testPage(seed);
            std::mt19937 random(seed * 11);
            const auto made = corpus.make(page.image, page.cells, ranges, random);
            for (const auto& cell : made.cells) {
                const cv::Mat cut = cutCell(made, cell.order.box);
                if (cell.order.write == "tick") {
                    EXPECT_EQ(readBoxMark(cut), BoxMark::Marked) << name << " seed " << seed;
                } else if (cell.order.write.empty()) {
                    EXPECT_TRUE(reader->readDigits(cut).empty()) << name << " seed " << seed;
                    if (cell.order.box.width == cell.order.box.height && cell.order.box.width == 45) {
                        EXPECT_EQ(readBoxMark(cut), BoxMark::Empty) << name << " seed " << seed;
                    }
                } else {
                    // A box of its own holds one digit; a wide one several.
                    const bool ownBox = cell.order.box.width == cell.order.box.height;
                    const auto readings =
                        ownBox ? std::vector<DigitReading>{reader->readDigit(cut)} : reader->readDigits(cut);
                    EXPECT_EQ(readings.size(), cell.order.write.size()) << name << " seed " << seed;
                    // The written answer checked as the expected one, and as a wrong one
                    // (the expected answer had another first digit).
                    std::string other = cell.order.write;
                    other[0] = char('0' + (other[0] - '0' + 1 + seed) % 10);
                    rightAnswers.add(checkAnswer(readings, cell.order.write).verdict, true, cell.order.write);
                    wrongAnswers.add(checkAnswer(readings, other).verdict, false, cell.order.write);
                    for (size_t d = 0; d < std::min(readings.size(), cell.order.write.size()); ++d) {
                        digitsRight += readings[d].best() == cell.order.write[d] - '0';
                        ++digitsTotal;
                    }
                }
            }
        }
    }
    std::printf("digits read right in cells cut from faulted pages: %d of %d\n", digitsRight, digitsTotal);
    EXPECT_GE(digitsRight, 0.9 * digitsTotal);
    rightAnswers.report("faulted pages, answers written right");
    wrongAnswers.report("faulted pages, answers written wrong");
    EXPECT_LE(rightAnswers.misjudged + wrongAnswers.misjudged,
              0.02 * (rightAnswers.total + wrongAnswers.total));
}
