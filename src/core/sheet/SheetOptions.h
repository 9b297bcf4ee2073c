#pragma once
// What a teacher chooses for the printed sheet beyond the exercises: the title, the line for the
// pupil's name, where the answer key goes, whether the rows spread over the page, and the sheet's
// code for the footer. A sheet with no title, no name line and no key is the plain worksheet:
// its TXT, RTF and Word files are the worksheet's bytes as always.

#include <string>

namespace pellumo::core {

enum class AnswerMode {
    None,  // "无"
    Pages, // "附在后面": the key on pages after the sheet
    File,  // "单独文件": the key in a file of its own
};

struct SheetOptions {
    std::string title;   // empty: no title
    bool header = false; // the line "姓名：______ 班级：______ …"
    AnswerMode answers = AnswerMode::None;
    bool fillPage = true; // "铺满整页": spread the rows so the sheet leaves room to write
    std::string code;     // the sheet code shown in the footer; empty: none
    // "答题卡": the sheet's pages give every exercise boxes for its answer, with corner markers, a
    // QR code and the 学号 cells, so that a scan can be graded (see AnswerSheetLayout.h). Pages only.
    bool answerBoxes = false;
    int variant = 0; // the answer sheet's QR code: 0 for a single sheet, 1..N for a class set's variant

    // Whether a file is to hold the composed sheet instead of the worksheet's own bytes.
    bool composed() const { return !title.empty() || header || answers != AnswerMode::None; }

    bool operator==(const SheetOptions&) const = default;
};

// The name line under the title.
inline constexpr const char* kNameLine = "姓名：______ 班级：______ 日期：______ 用时：______ 得分：______";
// Added to the title of an answer key.
inline constexpr const char* kKeyTitleSuffix = "（答案）";

} // namespace pellumo::core
