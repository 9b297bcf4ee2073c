// Ticks are found by the ink inside a printed box, not by its lines or the scan's noise.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "GradingFixture.h"
#include "grading/BoxMark.h"

using namespace pellumo::grading;
using namespace pellumo::grading::testing;

namespace {

// Each case pairs a drawing made inside the printed box with the mark readBoxMark must report once
// that box has been scanned.
struct MarkCase {
    const char* name;
    void (*draw)(cv::Mat& box);
    BoxMark expected;
};

void nothing(cv::Mat&) {}
void tick(cv::Mat& box) {
    cv::line(box, {12, 30}, {24, 44}, cv::Scalar(30), 3, cv::LINE_AA);
    cv::line(box, {24, 44}, {48, 12}, cv::Scalar(30), 3, cv::LINE_AA);
}
// The ink is grey 150, far lighter than the box lines' 40 and thinner than the tick's strokes, yet
// it must still read as Marked.
void faintPencilTick(cv::Mat& box) {
    cv::line(box, {14, 32}, {24, 42}, cv::Scalar(150), 2, cv::LINE_AA);
    cv::line(box, {24, 42}, {46, 16}, cv::Scalar(150), 2, cv::LINE_AA);
}
void cross(cv::Mat& box) {
    cv::line(box, {14, 14}, {46, 46}, cv::Scalar(20), 3);
    cv::line(box, {46, 14}, {14, 46}, cv::Scalar(20), 3);
}
void filled(cv::Mat& box) {
    cv::circle(box, {30, 30}, 14, cv::Scalar(25), cv::FILLED);
}
// A filled circle of radius 4 leaves too little ink to call marked and too much to call empty, so
// Unsure is expected.
void dot(cv::Mat& box) {
    cv::circle(box, {30, 30}, 4, cv::Scalar(40), cv::FILLED);
}
// Three 2 × 2 specks give 12 dark pixels in all, which must count as Empty rather than as a mark.
void dustSpecks(cv::Mat& box) {
    for (cv::Point at : {cv::Point(15, 20), cv::Point(40, 35), cv::Point(25, 48)})
        cv::rectangle(box, cv::Rect(at, cv::Size(2, 2)), cv::Scalar(60), cv::FILLED);
}

} // namespace

TEST(BoxMark, inkInTheBoxDecides) {
    const MarkCase cases[] = {
        {"empty", nothing, BoxMark::Empty},
        {"tick", tick, BoxMark::Marked},
        {"faint pencil tick", faintPencilTick, BoxMark::Marked},
        {"cross", cross, BoxMark::Marked},
        {"filled", filled, BoxMark::Marked},
        {"a dot", dot, BoxMark::Unsure},
        {"dust", dustSpecks, BoxMark::Empty},
    };
    // The first look is the CellLook defaults with no light falloff or noise; the second uses
    // darker paper, thicker lines, light falling off by 40 grey levels and noise 8, and every case
    // runs under both.
    const CellLook looks[] = {{}, {.side = 60, .line = 3, .paper = 215, .light = 40, .noise = 8}};
    for (const CellLook& look : looks) {
        for (const MarkCase& c : cases) {
            // Each case starts from a fresh box, so no drawing carries over into the next case.
            cv::Mat box = printedBox(look);
            c.draw(box);
            EXPECT_EQ(readBoxMark(scanned(box, look)), c.expected) << c.name << ", light " << look.light;
        }
    }
}
