#pragma once
// The keys of scanned answer-sheet pages, made from the code in their QR code: the sheet is made
// again from its code (the same exercises and answers), laid out again as its answer sheet was
// printed, and each page's cells and expected answers are handed to the grader. A sheet is made
// once and kept for its other pages and pupils.

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/items/SheetItem.h"
#include "core/practice/MistakeBook.h"
#include "grading/GradeResults.h"
#include "grading/PageKey.h"

namespace pellumo::grading {

class SheetKeys {
public:
    // The key of one page, or nothing with the reason (Chinese) in error.
    std::optional<PageKey> pageKey(const SheetPageCode& page, std::string* error);
    // This object as the grader's key source (it must outlive the run).
    PageKeySource source();

    // The exercises of a sheet already made (for the mistake book); null when it was not.
    const core::SheetItems* items(const std::string& code) const;

private:
    struct Sheet {
        core::SheetItems items;
        int perRow = 4;
        std::string error;
    };
    const Sheet& sheet(const std::string& code);

    mutable std::mutex m_mutex;
    std::map<std::string, Sheet> m_sheets;
};

// The name a pupil's wrong answers are kept under in the mistake book: the roster's name with the
// 学号 ("07 张三"), or "学号07" without a roster; so that 错题重练 works per pupil.
std::string mistakeBookPupil(const PupilResult& pupil);

// Records every answer judged 错 or 空 of each pupil whose 学号 was read into the mistake book,
// with the exercise's items as the sheet's code gives them. Returns how many were recorded.
int recordMistakes(core::MistakeBook& book, const std::vector<PupilResult>& pupils,
                   const std::vector<ScannedPage>& pages, const SheetKeys& keys);

} // namespace pellumo::grading
