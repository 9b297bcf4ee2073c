#pragma once
// Grades scan files: every page of every file is found (QR code, markers), straightened, read
// against the key its code gives, and kept with what was read, so that a teacher can review the
// doubtful answers and the results can be drawn up. Runs without a display; a window calls it
// off its GUI thread and shows the progress it reports.

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "grading/DigitReader.h"
#include "grading/PageGrader.h"
#include "grading/PageKey.h"

namespace pellumo::grading {

struct ScannedPage {
    std::string file; // as given
    int page = 1;     // in the file, from 1
    bool found = false;
    std::string problem; // why the page was not graded (Chinese): no code, too blurred, …
    SheetPageCode code;  // when its QR code was read
    bool codeRead = false;
    std::optional<std::string> seat;
    std::vector<GradedAnswer> answers;
    // The straightened page (kPagePixelsPerMm), kept for the review's crops and the marked PDF.
    cv::Mat image;
    PageKey key;
};

// Told before each page is read: how many pages are done and which file is being read.
using GradeProgress = std::function<void(int filesDone, int files, const std::string& file)>;

struct GradeRequest {
    std::vector<std::filesystem::path> files;
    PageKeySource keys;
    const DigitReader* reader = nullptr;
    GradeProgress progress;
    const std::atomic_bool* stop = nullptr; // set from another thread: the run ends after the page
};

// The pages in the order of the files and of their pages; a file that cannot be read gives one
// page that tells why.
std::vector<ScannedPage> gradeScans(const GradeRequest& request);

// One picture or rendered page, graded on its own.
ScannedPage gradePicture(const cv::Mat& grey, const PageKeySource& keys, const DigitReader& reader);

// A 学号 read on the first pages of two sheets is a misread on at least one of them (the reader
// now and then takes a digit surely for another): both are left "未读出" for the teacher to
// type, rather than one pupil's page given to another. gradeScans does this for its pages.
void doubtSharedSeats(std::vector<ScannedPage>& pages);

} // namespace pellumo::grading
