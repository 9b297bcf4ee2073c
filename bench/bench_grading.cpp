// Grading a class's scans: 40 pupils' answer sheets of 40 exercises each (sums, comparisons,
// divisions with a remainder, decimals and fractions in turn; 1,600 answers; some sheets take
// two pages), written with held-out digits only, printed at 150, 200 and 300 dpi with no faults,
// a scanner's or a phone's.
//
//   BM_MakeClassPages       composing, printing, writing and faulting the 40 pages
//   BM_CheckKnownCells      every answer of the sums, comparisons and divisions checked from
//                           cells cut where the ground truth says they
//                           are (the page found perfectly): the verdicts of the digit reader and
//                           the tick boxes against what each pupil wrote. Counters: answers,
//                           decided (share decided automatically), wrongVerdicts (share of decided
//                           verdicts that differ from the truth), per dpi and per fault.
//   BM_GradeClassPages      the whole path of the grader on every scanned page: the QR code, the
//                           markers, the page straightened, the key made again from the code, the
//                           seat and every answer checked. Counters: pagesFound (share of pages
//                           whose code and page were found), seatsRead (share of first pages whose
//                           学号 was read right), seatsWrong (学号 read as another number: the
//                           page would go to another pupil), decided and wrongVerdicts
//                           as above, per dpi, fault and kind of sheet.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <opencv2/imgproc.hpp>

#include "core/engine/RemainderAnswer.h"
#include "corpus/ClassCorpus.h"
#include "grading/AnswerCheck.h"
#include "grading/BoxMark.h"
#include "grading/DigitReader.h"
#include "grading/GradeRun.h"
#include "grading/keys/SheetKeys.h"

using namespace pellumo;

namespace {

constexpr int kPupils = 40;
const char* const kFaultNames[] = {"none", "scanner", "phone"};
const char* const kKindNames[] = {"sums", "comparisons", "remainders", "decimals", "fractions"};
constexpr int kKinds = 5;
const double kDpis[] = {150, 200, 300};

struct ClassPages {
    std::vector<corpus::PupilSheet> sheets;
    std::vector<corpus::PupilTruth> truths;
    std::vector<std::vector<corpus::ScannedPage>> pages; // by pupil, every page of the sheet
    std::vector<int> faults;                             // by pupil: index in kFaultNames
};

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "bench_grading";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(argc, argv);
    return app;
}

const grading::DigitSheet& digitSheet() {
    static const auto sheet = grading::DigitSheet::load(grading::DigitSheet::debianPath());
    if (!sheet)
        std::abort(); // opencv-doc's digits.png is needed (scripts/setup.sh --tests)
    return *sheet;
}

// Pupil k: a sheet of kind k % 5 (its class set's next variant), the dpi changing every 3
// pupils, the faults every 9.
ClassPages makeClassPages(std::uint32_t seed) {
    application();
    const corpus::ScanCorpus scanCorpus(digitSheet());
    ClassPages made;
    std::mt19937 random(seed);
    const corpus::CorpusSheetKind kinds[kKinds] = {
        corpus::CorpusSheetKind::Sums, corpus::CorpusSheetKind::Comparisons,
        corpus::CorpusSheetKind::Remainders, corpus::CorpusSheetKind::Decimals,
        corpus::CorpusSheetKind::Fractions};
    std::vector<std::vector<corpus::PupilSheet>> byKind;
    for (const auto kind : kinds) {
        std::string error;
        byKind.push_back(corpus::classSheets(kind, (kPupils + kKinds - 1) / kKinds, seed, error));
    }
    for (int k = 0; k < kPupils; ++k) {
        corpus::PupilSheet sheet = byKind[std::size_t(k % kKinds)][std::size_t(k / kKinds)];
        sheet.seat = k + 1;
        const double dpi = kDpis[(k / 3) % 3];
        const int fault = (k / 9) % 3;
        made.truths.push_back(corpus::fillSheet(sheet, {}, random));
        const corpus::FaultRanges ranges = fault == 0   ? corpus::FaultRanges::none()
                                           : fault == 1 ? corpus::FaultRanges::scanner()
                                                        : corpus::FaultRanges::phone();
        made.pages.emplace_back();
        for (int page = 1; page <= sheet.layout.pageCount; ++page)
            made.pages.back().push_back(
                corpus::scanPage(scanCorpus, sheet, made.truths.back(), page, dpi, ranges, random));
        made.faults.push_back(fault);
        made.sheets.push_back(std::move(sheet));
    }
    return made;
}

// The class's seed: 2026, or BENCH_GRADING_SEED to measure another class.
const ClassPages& classPages() {
    static const ClassPages pages = makeClassPages(
        std::getenv("BENCH_GRADING_SEED") ? std::uint32_t(std::atol(std::getenv("BENCH_GRADING_SEED")))
                                          : 2026u);
    return pages;
}

// The verdict of one group of digit cells against its expected digits.
grading::Verdict checkGroup(const grading::DigitReader& reader, const corpus::ScannedPage& page,
                            const core::AnswerArea& area, core::AnswerCellRole role,
                            const std::string& expected) {
    std::vector<grading::DigitReading> readings;
    for (const core::AnswerCell& cell : area.cells)
        if (cell.role == role)
            readings.push_back(reader.readDigit(corpus::cutCell(page, cell.rect)));
    return grading::checkAnswer(readings, expected).verdict;
}

// Every answer of a page: its verdict (right, wrong, empty, unsure) from the cells.
grading::Verdict checkAnswerArea(const grading::DigitReader& reader, const corpus::ScannedPage& page,
                                 const core::AnswerArea& area, const std::string& expected) {
    using grading::Verdict;
    if (!area.cells.empty() && area.cells.front().role == core::AnswerCellRole::Sign) {
        std::string marked;
        bool unsure = false;
        for (const core::AnswerCell& cell : area.cells) {
            const grading::BoxMark mark = grading::readBoxMark(corpus::cutCell(page, cell.rect));
            unsure = unsure || mark == grading::BoxMark::Unsure;
            if (mark == grading::BoxMark::Marked)
                marked += cell.sign;
        }
        if (unsure || marked.size() > 1)
            return Verdict::Unsure;
        return marked.empty() ? Verdict::Empty : marked == expected ? Verdict::Right : Verdict::Wrong;
    }
    const std::size_t mark = expected.find(core::kRemainderMark);
    if (mark == std::string::npos)
        return checkGroup(reader, page, area, core::AnswerCellRole::Digit, expected);
    const Verdict quotient =
        checkGroup(reader, page, area, core::AnswerCellRole::Quotient, expected.substr(0, mark));
    const Verdict remainder = checkGroup(reader, page, area, core::AnswerCellRole::Remainder,
                                         expected.substr(mark + core::kRemainderMark.size()));
    if (quotient == remainder)
        return quotient;
    if (quotient == Verdict::Unsure || remainder == Verdict::Unsure)
        return Verdict::Unsure;
    return Verdict::Wrong; // one part right or empty, the other wrong or empty
}

struct Tally {
    int answers = 0, decided = 0, wrongVerdicts = 0;
};

void BM_MakeClassPages(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(makeClassPages(7).pages.size());
    int pages = 0;
    for (const auto& pupil : classPages().pages)
        pages += static_cast<int>(pupil.size());
    state.counters["pupils"] = kPupils;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_MakeClassPages)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CheckKnownCells(benchmark::State& state) {
    const ClassPages& made = classPages();
    const auto reader = grading::DigitReader::load(std::string(PELLUMO_SOURCE_DATA) + "/digit_model.yml.gz");
    if (!reader) {
        state.SkipWithError("the digit model is missing");
        return;
    }
    std::map<std::string, Tally> tallies;
    for (auto _ : state) {
        tallies.clear();
        for (std::size_t p = 0; p < made.pages.size(); ++p) {
            const corpus::PupilSheet& sheet = made.sheets[p];
            const std::string dpi = std::to_string(int(made.pages[p].front().dpi)) + "dpi";
            const std::string fault = kFaultNames[made.faults[p]];
            const std::string kind = kKindNames[p % kKinds];
            if (p % kKinds >= 3)
                continue; // decimals and fractions are checked on the whole path only
            for (const corpus::WrittenAnswer& answer : made.truths[p].answers) {
                const core::AnswerArea& area = sheet.layout.items[answer.item];
                const grading::Verdict verdict = checkAnswerArea(
                    *reader, made.pages[p][std::size_t(area.page - 1)], area, answer.expected);
                const grading::Verdict truth = answer.written.empty()              ? grading::Verdict::Empty
                                               : answer.written == answer.expected ? grading::Verdict::Right
                                                                                   : grading::Verdict::Wrong;
                if (std::getenv("BENCH_GRADING_SHOW") && verdict != grading::Verdict::Unsure &&
                    verdict != truth)
                    std::fprintf(stderr, "%s page %zu item %zu expected %s written %s verdict %s\n",
                                 kind.c_str(), p, answer.item, answer.expected.c_str(),
                                 answer.written.c_str(), grading::verdictName(verdict));
                for (const std::string& key : {std::string("all"), dpi, fault, kind}) {
                    Tally& tally = tallies[key];
                    ++tally.answers;
                    if (verdict != grading::Verdict::Unsure) {
                        ++tally.decided;
                        tally.wrongVerdicts += verdict != truth;
                    }
                }
            }
        }
    }
    for (const auto& [key, tally] : tallies) {
        state.counters[key + "_answers"] = tally.answers;
        state.counters[key + "_decided"] = double(tally.decided) / std::max(1, tally.answers);
        state.counters[key + "_wrongVerdicts"] = double(tally.wrongVerdicts) / std::max(1, tally.decided);
    }
}
BENCHMARK(BM_CheckKnownCells)->Unit(benchmark::kSecond)->Iterations(1);

void BM_GradeClassPages(benchmark::State& state) {
    const ClassPages& made = classPages();
    const auto reader = grading::DigitReader::load(std::string(PELLUMO_SOURCE_DATA) + "/digit_model.yml.gz");
    if (!reader) {
        state.SkipWithError("the digit model is missing");
        return;
    }
    std::map<std::string, Tally> tallies;
    std::map<std::string, int> pages, found, seats, seatsWrong, firstPages;
    for (auto _ : state) {
        tallies.clear();
        pages.clear();
        found.clear();
        seats.clear();
        seatsWrong.clear();
        firstPages.clear();
        grading::SheetKeys keys; // each run makes its sheets again from their codes
        std::vector<grading::ScannedPage> firstPageSeats;
        std::vector<std::pair<std::size_t, std::vector<std::string>>> firstPageGroups;
        for (std::size_t p = 0; p < made.pages.size(); ++p) {
            const std::vector<std::string> groups{"all",
                                                  std::to_string(int(made.pages[p].front().dpi)) + "dpi",
                                                  kFaultNames[made.faults[p]], kKindNames[p % kKinds]};
            for (const corpus::ScannedPage& scan : made.pages[p]) {
                const grading::ScannedPage graded =
                    grading::gradePicture(scan.scan.image, keys.source(), *reader);
                const bool pageFound = graded.found && graded.codeRead && graded.code.page == scan.page;
                if (!pageFound && std::getenv("BENCH_GRADING_SHOW"))
                    std::fprintf(stderr, "pupil %zu page %d not found: %s\n", p, scan.page,
                                 graded.problem.c_str());
                if (scan.page == 1) {
                    firstPageSeats.push_back(graded);
                    firstPageSeats.back().answers.clear();
                    firstPageSeats.back().image.release();
                    firstPageGroups.emplace_back(p, groups);
                }
                for (const std::string& key : groups) {
                    ++pages[key];
                    found[key] += pageFound;
                }
                for (const grading::GradedAnswer& answer : graded.answers) {
                    const corpus::WrittenAnswer& written =
                        made.truths[p].answers.at(std::size_t(answer.item - 1));
                    const grading::Verdict truth = written.written.empty() ? grading::Verdict::Empty
                                                   : written.written == written.expected
                                                       ? grading::Verdict::Right
                                                       : grading::Verdict::Wrong;
                    if (std::getenv("BENCH_GRADING_SHOW") && answer.verdict != grading::Verdict::Unsure &&
                        answer.verdict != truth)
                        std::fprintf(stderr,
                                     "%s pupil %zu item %d expected %s written %s read %s verdict %s\n",
                                     groups[3].c_str(), p, answer.item, written.expected.c_str(),
                                     written.written.c_str(), answer.read.c_str(),
                                     grading::verdictName(answer.verdict));
                    for (const std::string& key : groups) {
                        Tally& tally = tallies[key];
                        ++tally.answers;
                        if (answer.verdict != grading::Verdict::Unsure) {
                            ++tally.decided;
                            tally.wrongVerdicts += answer.verdict != truth;
                        }
                    }
                }
            }
        }
        // The 学号 as the whole run settles them: one read on two first pages is left for the teacher.
        grading::doubtSharedSeats(firstPageSeats);
        for (std::size_t f = 0; f < firstPageSeats.size(); ++f) {
            const auto& [p, groups] = firstPageGroups[f];
            const std::optional<std::string>& seat = firstPageSeats[f].seat;
            const bool seatRead = seat && *seat == made.truths[p].written;
            const bool seatWrong = seat && *seat != made.truths[p].written;
            if (!seat && std::getenv("BENCH_GRADING_SHOW"))
                std::fprintf(stderr, "pupil %zu 学号 %s not read\n", p, made.truths[p].written.c_str());
            if (seatWrong && std::getenv("BENCH_GRADING_SHOW"))
                std::fprintf(stderr, "pupil %zu 学号 %s read as %s\n", p, made.truths[p].written.c_str(),
                             seat->c_str());
            for (const std::string& key : groups) {
                ++firstPages[key];
                seats[key] += seatRead;
                seatsWrong[key] += seatWrong;
            }
        }
    }
    for (const auto& [key, tally] : tallies) {
        state.counters[key + "_answers"] = tally.answers;
        state.counters[key + "_decided"] = double(tally.decided) / std::max(1, tally.answers);
        state.counters[key + "_wrongVerdicts"] = double(tally.wrongVerdicts) / std::max(1, tally.decided);
    }
    for (const auto& [key, count] : pages) {
        state.counters[key + "_pagesFound"] = double(found[key]) / std::max(1, count);
        state.counters[key + "_seatsRead"] = double(seats[key]) / std::max(1, firstPages[key]);
        state.counters[key + "_seatsWrong"] = seatsWrong[key];
    }
}
BENCHMARK(BM_GradeClassPages)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
