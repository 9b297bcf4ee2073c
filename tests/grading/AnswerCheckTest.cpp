// Checking a written answer against the expected one: the verdict rules on readings made by
// hand, then answers composed of held-out digits, right and wrong, read from a row of boxes
// and from one wide cell.

#include <gtest/gtest.h>

#include <string>

#include "GradingFixture.h"
#include "grading/AnswerCheck.h"

using namespace pellumo::grading;
using namespace pellumo::grading::testing;

namespace {

// A reading whose best digit has the given share, the rest spread over the other digits.
DigitReading reading(int digit, double share = 0.999) {
    DigitReading r;
    r.empty = false;
    r.shares.fill((1 - share) / 9);
    r.shares[size_t(digit)] = share;
    return r;
}

// A reading torn between two digits.
DigitReading torn(int first, int second) {
    DigitReading r;
    r.empty = false;
    r.shares.fill(0.02 / 8);
    r.shares[size_t(first)] = 0.55;
    r.shares[size_t(second)] = 0.43;
    return r;
}

const DigitReading blank{};

struct VerdictCase {
    const char* name;
    std::vector<DigitReading> cells;
    const char* expected;
    Verdict verdict;
    const char* read;
};

} // namespace

TEST(AnswerCheck, verdictsFollowTheEvidence) {
    const VerdictCase cases[] = {
        {"clear right", {reading(4), reading(2)}, "42", Verdict::Right, "42"},
        {"clear wrong", {reading(4), reading(7)}, "42", Verdict::Wrong, "47"},
        {"nothing written", {blank, blank, blank}, "42", Verdict::Empty, ""},
        {"no cells", {}, "5", Verdict::Empty, ""},
        {"starts in a later cell", {blank, reading(4), reading(2)}, "42", Verdict::Right, "42"},
        {"torn between expected and other", {reading(4), torn(2, 7)}, "42", Verdict::Unsure, "42"},
        {"torn, expected second", {reading(4), torn(7, 2)}, "42", Verdict::Unsure, "47"},
        {"torn between two wrong digits", {reading(4), torn(7, 1)}, "42", Verdict::Wrong, "47"},
        {"weak single digit", {reading(3, 0.6)}, "3", Verdict::Unsure, "3"},
        {"digit missing, read surely", {reading(4)}, "42", Verdict::Wrong, "4"},
        {"extra digit, read surely", {reading(4), reading(2), reading(1)}, "42", Verdict::Wrong, "421"},
        {"other length, read weakly", {reading(4), torn(2, 3), reading(1)}, "42", Verdict::Unsure, "421"},
        {"expected not digits", {reading(1), reading(2)}, "1/2", Verdict::Unsure, "12"},
    };
    for (const VerdictCase& c : cases) {
        const AnswerCheck check = checkAnswer(c.cells, c.expected);
        EXPECT_EQ(check.verdict, c.verdict) << c.name << " (margin " << check.margin << ")";
        EXPECT_EQ(check.read, c.read) << c.name;
    }
}

TEST(AnswerCheck, captionsAndNames) {
    EXPECT_STREQ(verdictCaption(Verdict::Right), "对");
    EXPECT_STREQ(verdictCaption(Verdict::Wrong), "错");
    EXPECT_STREQ(verdictCaption(Verdict::Empty), "空");
    EXPECT_STREQ(verdictCaption(Verdict::Unsure), "待确认");
    EXPECT_STREQ(verdictName(Verdict::Right), "right");
    EXPECT_STREQ(verdictName(Verdict::Wrong), "wrong");
    EXPECT_STREQ(verdictName(Verdict::Empty), "empty");
    EXPECT_STREQ(verdictName(Verdict::Unsure), "unsure");
}

namespace {

// Answers of 1–3 digits, each digit a held-out sample; half of them written right, half with
// one digit changed (the slip a pupil makes). A seeded generator picks numbers, samples and
// placement, so the run is the same every time.
VerdictTally checkComposedAnswers(const DigitReader& reader, bool oneWideCell, uint32_t seed) {
    const auto byDigit = heldOutByDigit();
    std::mt19937 random(seed);
    const auto draw = [&](int below) { return int(random() % uint32_t(below)); };
    VerdictTally tally;
    constexpr int kCells = 4; // a fixed number of boxes per answer, as on the sheet
    for (int n = 0; n < 400; ++n) {
        const int length = 1 + draw(3);
        std::string expected;
        for (int i = 0; i < length; ++i)
            expected += char('0' + (i == 0 && length > 1 ? 1 + draw(9) : draw(10)));
        std::string written = expected;
        const bool writtenRight = n % 2 == 0;
        if (!writtenRight) {
            const int at = draw(length);
            written[size_t(at)] = char('0' + (written[size_t(at)] - '0' + 1 + draw(9)) % 10);
        }
        CellLook look{.side = 60,
                      .line = 2,
                      .paper = double(225 + draw(25)),
                      .light = double(draw(50)),
                      .noise = double(draw(9)),
                      .seed = uint32_t(n + 1)};
        const int start = draw(kCells - length + 1);
        std::vector<DigitReading> readings;
        if (oneWideCell) {
            cv::Mat cell = printedBox(look, look.side * kCells);
            for (int i = 0; i < length; ++i) {
                const auto& samples = byDigit[size_t(written[size_t(i)] - '0')];
                writeDigit(cell, samples[size_t(draw(int(samples.size())))],
                           cv::Point((start + i) * look.side + 6 + draw(8), 4 + draw(10)),
                           1.6 + 0.1 * draw(4));
            }
            readings = reader.readDigits(scanned(cell, look));
        } else {
            for (int box = 0; box < kCells; ++box) {
                look.seed = uint32_t(n * kCells + box + 1);
                cv::Mat cell = printedBox(look);
                const int i = box - start;
                if (i >= 0 && i < length) {
                    const auto& samples = byDigit[size_t(written[size_t(i)] - '0')];
                    writeDigit(cell, samples[size_t(draw(int(samples.size())))],
                               cv::Point(4 + draw(12), 4 + draw(12)), 1.5 + 0.1 * draw(5));
                }
                readings.push_back(reader.readDigit(scanned(cell, look)));
            }
        }
        tally.add(checkAnswer(readings, expected).verdict, writtenRight, written);
    }
    return tally;
}

} // namespace

// Most answers are decided, and a decided verdict is almost never the wrong one: a right
// answer judged 错 or a wrong one judged 对 is what a teacher must not meet.
TEST(AnswerCheck, composedHeldOutAnswersInARowOfBoxes) {
    const auto reader = shippedReader();
    ASSERT_TRUE(reader);
    const VerdictTally tally = checkComposedAnswers(*reader, false, 30);
    tally.report("row of boxes");
    EXPECT_GE(tally.decided(), 0.85);
    EXPECT_LE(tally.wrongVerdicts(), 0.01);
}

TEST(AnswerCheck, composedHeldOutAnswersInOneWideCell) {
    const auto reader = shippedReader();
    ASSERT_TRUE(reader);
    const VerdictTally tally = checkComposedAnswers(*reader, true, 31);
    tally.report("one wide cell");
    EXPECT_GE(tally.decided(), 0.85);
    EXPECT_LE(tally.wrongVerdicts(), 0.01);
}
