// Scanned answer sheets graded end to end: synthetic pages (markers, QR code, cells) filled with
// held-out digits and ticks by the test corpus, given a scanner's or a phone's faults, found,
// straightened and checked against their key. Every verdict must be the truth or 待确认.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "GradingFixture.h"
#include "SyntheticSheet.h"
#include "corpus/ScanCorpus.h"
#include "grading/GradeRun.h"
#include "grading/PageFinder.h"
#include "grading/ScanSource.h"

using namespace pellumo;
using namespace pellumo::grading;
using namespace pellumo::grading::testing;

namespace {

// Fixture shared by the scan tests. SetUp loads the shipped digit reader and the digit sheet, then
// builds the corpus from that sheet. filledPage stores each sheet it makes in `sheets` under its
// formatted code, and keys() reads from that map. So a key is found only for pages made through
// filledPage in the same test.
class ScanGrading : public ::testing::Test {
protected:
    void SetUp() override {
        reader = shippedReader();
        sheet = DigitSheet::load(DigitSheet::debianPath());
        // This fails the test before corpus.emplace dereferences the sheet, so a missing reader or
        // digits file stops here rather than crashing.
        ASSERT_TRUE(reader && sheet);
        corpus.emplace(*sheet);
    }

    // A page of the sheet with the code, filled in and faulted; its key is kept for the lookup.
    corpus::CorpusPage filledPage(const SheetPageCode& code, const std::string& seat, uint32_t seed,
                                  const corpus::FaultRanges& faults, double pxPerMm = 8,
                                  bool withCode = true) {
        // One generator drives both the sheet's content and the corpus faults. The same seed
        // therefore gives the same written answers and the same faulted image.
        std::mt19937 random(seed);
        SyntheticSheet made = syntheticSheet(code, seat, 24, random, pxPerMm, withCode);
        // Sheets are stored by formatted code, so making a second page with the same code replaces
        // the earlier key.
        sheets[formatSheetPageCode(code)] = made;
        return corpus->make(made.page, made.orders, faults, random);
    }

    // The returned lambda captures `this`, so it must not be called after the fixture is gone. An
    // unknown code sets the error text and yields no key.
    PageKeySource keys() {
        return [this](const SheetPageCode& code, std::string* error) -> std::optional<PageKey> {
            const auto found = sheets.find(formatSheetPageCode(code));
            if (found == sheets.end()) {
                *error = "no such sheet";
                return std::nullopt;
            }
            return found->second.key;
        };
    }

    std::optional<DigitReader> reader;
    std::optional<DigitSheet> sheet;
    std::optional<corpus::ScanCorpus> corpus;
    std::map<std::string, SyntheticSheet> sheets;
};

// An empty answer counts as Empty whatever was expected. Otherwise an exact string match decides:
// "57" against "57" is Right, "58" against "57" is Wrong.
Verdict truthOf(const std::string& written, const std::string& expected) {
    return written.empty() ? Verdict::Empty : written == expected ? Verdict::Right : Verdict::Wrong;
}

// pxPerMm is dots per inch over 25.4. For example, 200 dpi gives about 7.87 pixels per millimetre.
struct FaultCase {
    const char* name;
    corpus::FaultRanges faults;
    double pxPerMm;
};

TEST_F(ScanGrading, filledPages_verdictsAreTheTruthOrUnsure) {
    // These are the scanner ranges with upsideDownShare raised to 1, used by the case named upside
    // down.
    corpus::FaultRanges upsideDown = corpus::FaultRanges::scanner();
    upsideDown.upsideDownShare = 1;
    const FaultCase cases[] = {
        {"clean 200 dpi", corpus::FaultRanges::none(), 200 / 25.4},
        {"scanner 150 dpi", corpus::FaultRanges::scanner(), 150 / 25.4},
        {"scanner 300 dpi", corpus::FaultRanges::scanner(), 300 / 25.4},
        {"upside down 200 dpi", upsideDown, 200 / 25.4},
        {"phone 200 dpi", corpus::FaultRanges::phone(), 200 / 25.4},
        {"phone 300 dpi", corpus::FaultRanges::phone(), 300 / 25.4},
    };
    VerdictTally all;
    // The seed goes up once per copy, so the six cases with two copies each use seeds 11 to 22.
    // Seed 11 gives code "CODE-11" and seat "21" (10 + 11 % 80).
    uint32_t seed = 11;
    for (const FaultCase& c : cases) {
        VerdictTally tally;
        for (int copy = 0; copy < 2; ++copy, ++seed) {
            const SheetPageCode code{"CODE-" + std::to_string(seed), 0, 1, 1};
            const std::string seat = std::to_string(10 + seed % 80);
            const corpus::CorpusPage scan = filledPage(code, seat, seed, c.faults, c.pxPerMm);
            const ScannedPage page = gradePicture(scan.image, keys(), *reader);
            ASSERT_TRUE(page.found) << c.name << " seed " << seed << ": " << page.problem;
            EXPECT_EQ(page.code, code) << c.name;
            // A seat may be left unread but must never be read as another value. The streamed
            // *page.seat is evaluated only when the check fails, and that happens only when a seat
            // is set.
            EXPECT_TRUE(!page.seat || *page.seat == seat)
                << c.name << ": seat " << *page.seat << " for " << seat;
            const SyntheticSheet& made = sheets[formatSheetPageCode(code)];
            // Graded answers line up by index with the sheet's written list, one per exercise.
            ASSERT_EQ(page.answers.size(), made.written.size());
            for (size_t i = 0; i < page.answers.size(); ++i) {
                const GradedAnswer& answer = page.answers[i];
                const Verdict truth = truthOf(made.written[i], answer.expected);
                // A blank cell may be judged Empty or Unsure, but never Right or Wrong. Such cells
                // are kept out of both tallies.
                if (truth == Verdict::Empty) {
                    EXPECT_TRUE(answer.verdict == Verdict::Empty || answer.verdict == Verdict::Unsure)
                        << c.name << " item " << answer.item << " read " << answer.read;
                    continue;
                }
                // The digit reader is sometimes sure of a wrong digit; such misjudgements are
                // counted (and bounded below) rather than failing the page.
                if (answer.verdict != truth && answer.verdict != Verdict::Unsure)
                    std::printf("misjudged: %s seed %u item %d: wrote %s, expected %s, read %s, judged %s\n",
                                c.name, seed, answer.item, made.written[i].c_str(), answer.expected.c_str(),
                                answer.read.c_str(), verdictName(answer.verdict));
                // The second argument records whether the written answer really is right, so each
                // tally can count misjudgements against the truth.
                tally.add(answer.verdict, truth == Verdict::Right, made.written[i]);
                all.add(answer.verdict, truth == Verdict::Right, made.written[i]);
            }
        }
        tally.report(c.name);
    }
    all.report("all faults");
    // Over all cases, at least 80 % of verdicts must be decided, and at most 1 % may be wrong.
    EXPECT_GE(all.decided(), 0.8);
    EXPECT_LE(all.wrongVerdicts(), 0.01);
}

// Files given in any order, one of them a page without a code and one a photo too blurred to
// read: each page is graded by its own code, and the two others are told, not guessed.
TEST_F(ScanGrading, filesInAnyOrder_eachPageByItsCode_missingCodeAndBlurTold) {
    // A fixed temp folder is cleared first so files left by an earlier run are not picked up.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pellumo_scan_order";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const SheetPageCode first{"AAAA-BBBB", 1, 1, 2}, second{"AAAA-BBBB", 1, 2, 2},
        other{"CCCC-DDDD", 2, 1, 1};
    const auto save = [&](const std::string& name, const cv::Mat& image) {
        cv::imwrite((folder / name).string(), image);
        return folder / name;
    };
    const auto scan = corpus::FaultRanges::scanner();
    // Files are named a to e on disk but handed to gradeScans in a different order. The checks
    // below expect results in request order: pages[i] belongs to files[i].
    const auto pageTwo = save("a.png", filledPage(second, "", 31, scan).image);
    // With withCode false, this page carries no QR code, so its stored key is never reached.
    const auto noCode = save("b.png", filledPage({"EEEE", 0, 1, 1}, "05", 32, scan, 8, false).image);
    const auto pageOne = save("c.jpg", filledPage(first, "07", 33, scan).image);
    cv::Mat blurred;
    // A Gaussian blur with sigma 12 is applied to a page of code `other`. The next filledPage call
    // with the same code replaces that key, which does not matter because the blurred page must be
    // reported and not graded.
    cv::GaussianBlur(filledPage(other, "12", 34, scan).image, blurred, cv::Size(), 12);
    const auto blurredPhoto = save("d.jpg", blurred);
    const auto otherPage = save("e.png", filledPage(other, "12", 35, scan).image);

    GradeRequest request;
    request.files = {pageTwo, noCode, blurredPhoto, otherPage, pageOne};
    request.keys = keys();
    request.reader = &*reader;
    std::vector<int> progress;
    // Only the done count is kept. The expected 0 to 5 means one call before the first file and
    // one after each of the five.
    request.progress = [&](int done, int, const std::string&) { progress.push_back(done); };
    const std::vector<ScannedPage> pages = gradeScans(request);

    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(progress, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(pages[0].found);
    EXPECT_EQ(pages[0].code, second);
    EXPECT_FALSE(pages[0].seat);
    EXPECT_FALSE(pages[1].found);
    EXPECT_FALSE(pages[1].codeRead);
    EXPECT_NE(pages[1].problem.find("没有找到答题卡的二维码"), std::string::npos) << pages[1].problem;
    EXPECT_FALSE(pages[2].found);
    EXPECT_NE(pages[2].problem.find("太模糊"), std::string::npos) << pages[2].problem;
    EXPECT_TRUE(pages[3].found);
    EXPECT_EQ(pages[3].code, other);
    EXPECT_TRUE(pages[4].found);
    EXPECT_EQ(pages[4].code, first);
    EXPECT_EQ(pages[4].seat.value_or(""), "07");
    // Only the three found pages are checked. Each must have as many answers as its sheet has
    // exercises.
    for (const size_t i : {0u, 3u, 4u})
        EXPECT_EQ(pages[i].answers.size(), sheets[formatSheetPageCode(pages[i].code)].written.size());
    std::filesystem::remove_all(folder);
}

// Three files hold the wrong content for their extension and one does not exist. Each must give no
// pages and an error naming that file.
TEST(ScanSource, unreadableFilesAreToldByName) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pellumo_scan_source";
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    };
    for (const auto& file : {write("坏.pdf", "not a pdf"), write("坏.png", "not a png"),
                             write("名单.txt", "x"), folder / "不存在.jpg"}) {
        const ScanPages scan = loadScanPages(file);
        EXPECT_TRUE(scan.pages.empty());
        // The UTF-8 filename is copied byte for byte into a std::string, so the Chinese names can
        // be searched for in the error text.
        const std::u8string name = file.filename().u8string();
        EXPECT_NE(scan.error.find(std::string(name.begin(), name.end())), std::string::npos) << scan.error;
    }
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// A 学号 read on the first pages of two sheets is left for the teacher on both; a 学号 on one
// first page only, and the later pages, keep theirs.
TEST(GradeRun, aSeatReadOnTwoFirstPagesIsLeftForTheTeacher) {
    // The builder sets only found, the sheet page number and, when given, the seat.
    const auto page = [](const char* seat, int sheetPage) {
        ScannedPage made;
        made.found = true;
        made.code.page = sheetPage;
        if (seat)
            made.seat = seat;
        return made;
    };
    // "12" is read on two first pages, so both lose it. "17" is on one first page and on a page 2,
    // so both keep it. The page with no seat stays unread.
    std::vector<ScannedPage> pages{page("12", 1), page("17", 1), page("12", 1), page(nullptr, 1),
                                   page("17", 2)};
    doubtSharedSeats(pages);
    EXPECT_FALSE(pages[0].seat);
    EXPECT_EQ(pages[1].seat.value_or(""), "17");
    EXPECT_FALSE(pages[2].seat);
    EXPECT_FALSE(pages[3].seat);
    EXPECT_EQ(pages[4].seat.value_or(""), "17");
}

} // namespace
