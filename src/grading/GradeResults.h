#pragma once
// The results of graded pages: per pupil (学号, 姓名 from the roster) the score and the wrong
// items, per exercise class the class's error rate, the most-missed exercises, and the files
// a teacher keeps: JSON, a CSV that a spreadsheet opens (UTF-8 with BOM) and a PDF of every
// pupil's page marked ✓/✗ with the score.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "grading/GradeRun.h"

namespace pellumo::grading {

// 学号 → 姓名, read from a CSV of two columns (学号, 姓名; a header row is allowed).
struct Roster {
    std::map<std::string, std::string> names;
    std::vector<std::string> problems; // rows left out, and why (Chinese)
};

// A file that cannot be read gives an empty roster with the reason in problems.
Roster readRoster(const std::filesystem::path& file);
Roster parseRoster(const std::string& text);

struct PupilAnswer {
    GradedAnswer answer;
    size_t page = 0; // index into the pages
};

struct PupilResult {
    std::string seat; // "" when it could not be read
    std::string name;
    std::vector<size_t> pages; // indices into the pages, page 1 first
    std::vector<PupilAnswer> answers;
    int score() const;  // answers judged right
    int unsure() const; // answers still to confirm
    std::vector<int> wrongItems() const;
};

// The pupils of the pages found: a page with a 学号 starts a pupil; a later page of the same
// sheet without one (page 2 …) belongs to the pupil whose page 1 of that sheet came last
// before it in the scan order, else the first after it. Pupils by 学号.
std::vector<PupilResult> collectPupils(const std::vector<ScannedPage>& pages, const Roster& roster);

struct ClassRate {
    std::string exerciseClass;
    int answers = 0, wrong = 0; // wrong counts 错 and 空
    double rate() const { return answers ? double(wrong) / answers : 0; }
};
std::vector<ClassRate> classRates(const std::vector<PupilResult>& pupils);

struct MissedExercise {
    int item = 0;
    std::string exercise, expected;
    int answers = 0, wrong = 0;
};
// The exercises most often wrong or left empty, most first (at most `count`).
std::vector<MissedExercise> mostMissed(const std::vector<PupilResult>& pupils, size_t count = 10);

std::string resultsJson(const std::vector<ScannedPage>& pages, const std::vector<PupilResult>& pupils);
std::string resultsCsv(const std::vector<PupilResult>& pupils);
// The bytes of the marked PDF: each pupil's pages, every answer marked ✓ (right), ✗ (wrong or
// empty) or ? (to confirm), the score on the first. Needs a QGuiApplication (fonts).
std::string markedPdf(const std::vector<ScannedPage>& pages, const std::vector<PupilResult>& pupils);

} // namespace pellumo::grading
