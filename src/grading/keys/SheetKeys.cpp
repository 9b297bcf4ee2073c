/*
 * Makes grading keys from sheet codes. The first page seen with a code decodes it, reruns its
 * recipe headlessly and caches the result, a failure included, per code. pageKey then holds the
 * mutex, lays the sheet out again and copies the cells and answers of the requested page into a
 * PageKey. items() exposes the cached exercises, so recordMistakes can only find sheets that
 * pageKey has already made. recordMistakes turns each 错 or 空 answer into a mistake-book entry.
 */
#include "grading/keys/SheetKeys.h"

#include <QDateTime>
#include <algorithm>

#include "core/generation/HeadlessHost.h"
#include "core/generation/RecipeRun.h"
#include "core/settings/SettingsTables.h"
#include "core/sheet/AnswerSheetLayout.h"
#include "core/sheet/SheetCode.h"
#include "core/sheet/SheetOptions.h"

namespace pellumo::grading {

namespace {

// Every core role maps to the grading role of the same name. Digit ends up at the final return.
CellRole roleOf(core::AnswerCellRole role) {
    switch (role) {
    case core::AnswerCellRole::Sign:
        return CellRole::Sign;
    case core::AnswerCellRole::Quotient:
        return CellRole::Quotient;
    case core::AnswerCellRole::Remainder:
        return CellRole::Remainder;
    case core::AnswerCellRole::Numerator:
        return CellRole::Numerator;
    case core::AnswerCellRole::Denominator:
        return CellRole::Denominator;
    case core::AnswerCellRole::Whole:
        return CellRole::Whole;
    case core::AnswerCellRole::Decimal:
        return CellRole::Decimal;
    case core::AnswerCellRole::Minus:
        return CellRole::Minus;
    case core::AnswerCellRole::Digit:
        break;
    }
    return CellRole::Digit;
}

KeyCell keyCell(const core::AnswerCell& cell) {
    return {cell.rect.x, cell.rect.y, cell.rect.w, cell.rect.h, roleOf(cell.role), cell.sign};
}

// Word problems get their own class. Otherwise formulaKind indexes formulaKindEntries, and a
// negative or too large index gives the fallback class.
std::string exerciseClassOf(const core::SheetItem& item) {
    if (item.formulaKind == core::kWordProblemKind)
        return "应用题";
    const auto& kinds = core::formulaKindEntries();
    return item.formulaKind >= 0 && size_t(item.formulaKind) < kinds.size()
               ? std::string(kinds[size_t(item.formulaKind)])
               : std::string("其他");
}

} // namespace

// This must be called with m_mutex held, as pageKey does. Failures are cached with their message,
// so later pages of a bad code fail quickly without running the recipe again. The returned
// reference stays valid because std::map nodes do not move when others are inserted.
const SheetKeys::Sheet& SheetKeys::sheet(const std::string& code) {
    const auto known = m_sheets.find(code);
    if (known != m_sheets.end())
        return known->second;
    Sheet made;
    const auto recipe = core::decodeSheetCode(code);
    if (!recipe) {
        made.error = "二维码里的编号“" + code + "”不是有效的题目编号，这一页没有批改";
    } else {
        core::HeadlessHost host;
        // Only the run's message is kept from the summary. It is used when the run produced no
        // exercises.
        const core::RunSummary summary = core::runRecipe(host, *recipe);
        made.items = host.state().items;
        made.perRow = recipe->settings.exercisesPerRow;
        if (made.items.empty())
            made.error = "按编号“" + code + "”重出题目没有成功：" + summary.message;
    }
    return m_sheets.emplace(code, std::move(made)).first->second;
}

std::optional<PageKey> SheetKeys::pageKey(const SheetPageCode& page, std::string* error) {
    const std::lock_guard lock(m_mutex);
    const Sheet& made = sheet(page.code);
    if (!made.error.empty()) {
        if (error)
            *error = made.error;
        return std::nullopt;
    }
    // The sheet's options (title, name line) move no cell, the 学号 cells included, so the
    // defaults rebuild the cells exactly as they were printed.
    const core::AnswerSheetLayout layout =
        core::answerSheetLayout(made.items, core::answerSheetRequest(core::SheetOptions{}, made.perRow, {}));
    // parseSheetPageCode already guarantees that page is at least 1, so only the upper bound is
    // checked here against the rebuilt layout.
    if (page.page > layout.pageCount) {
        if (error)
            *error = "编号“" + page.code + "”的答题卡只有 " + std::to_string(layout.pageCount) +
                     " 页，没有第 " + std::to_string(page.page) + " 页";
        return std::nullopt;
    }
    PageKey key;
    key.widthMm = layout.paperWidth;
    key.heightMm = layout.paperHeight;
    key.markerMm = core::kMarkerSide;
    key.markerInsetMm = core::kMarkerInset;
    // The 学号 cells are only carried on page 1.
    if (page.page == 1)
        for (const core::AnswerCell& cell : layout.seat)
            key.seatCells.push_back(keyCell(cell));
    // The layout's areas and the sheet's items are parallel by index. item is i + 1, so an
    // exercise keeps its number across the whole sheet: the fifth exercise is item 5 even when it
    // is printed on page 2.
    for (size_t i = 0; i < layout.items.size() && i < made.items.size(); ++i) {
        const core::AnswerArea& area = layout.items[i];
        if (area.page != page.page || area.cells.empty())
            continue;
        KeyItem item;
        item.item = int(i) + 1;
        item.exercise = made.items[i].text;
        item.expected = made.items[i].answer;
        item.exerciseClass = exerciseClassOf(made.items[i]);
        for (const core::AnswerCell& cell : area.cells)
            item.cells.push_back(keyCell(cell));
        key.items.push_back(std::move(item));
    }
    return key;
}

PageKeySource SheetKeys::source() {
    // Each call goes through pageKey and its lock, so the source may be called from more than one
    // thread.
    return [this](const SheetPageCode& page, std::string* error) { return pageKey(page, error); };
}

const core::SheetItems* SheetKeys::items(const std::string& code) const {
    const std::lock_guard lock(m_mutex);
    const auto known = m_sheets.find(code);
    // The pointer outlives the lock because map nodes stay put and no shown code removes an entry.
    // A cached failure reads as not made.
    return known == m_sheets.end() || !known->second.error.empty() ? nullptr : &known->second.items;
}

} // namespace pellumo::grading

namespace pellumo::grading {

std::string mistakeBookPupil(const PupilResult& pupil) {
    return pupil.name.empty() ? "学号" + pupil.seat : pupil.seat + " " + pupil.name;
}

int recordMistakes(core::MistakeBook& book, const std::vector<PupilResult>& pupils,
                   const std::vector<ScannedPage>& pages, const SheetKeys& keys) {
    int recorded = 0;
    for (const PupilResult& pupil : pupils) {
        // Without a 学号 the entries could not be tied to a pupil, so the pupil is skipped.
        if (pupil.seat.empty())
            continue;
        for (const PupilAnswer& a : pupil.answers) {
            if (a.answer.verdict != Verdict::Wrong && a.answer.verdict != Verdict::Empty)
                continue;
            // The page the answer came from gives the sheet code. A sheet that was never made, or
            // an item number outside 1 to the number of exercises, is skipped silently. Item n
            // maps to index n − 1.
            const core::SheetItems* items = keys.items(pages[a.page].code.code);
            if (!items || a.answer.item < 1 || size_t(a.answer.item) > items->size())
                continue;
            core::MistakeEntry entry = core::mistakeFor(mistakeBookPupil(pupil),
                                                        {(*items)[size_t(a.answer.item - 1)]}, a.answer.read);
            // The time stamp is the time of recording, not of the scan, so every entry from one
            // call gets nearly the same time.
            entry.answeredAt =
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
            book.record(entry);
            ++recorded;
        }
    }
    return recorded;
}

} // namespace pellumo::grading
