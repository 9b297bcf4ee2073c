#include "core/generation/RunSheet.h"

#include "core/calculation/ExpressionGenerator.h"
#include "core/generation/WorksheetFormatter.h"
#include "core/items/VerticalFigure.h"
#include "core/kinds/KindCatalog.h"
#include "core/settings/GenerationSettings.h"
#include "core/settings/SettingsTables.h"
#include "core/special/SpecialTypeGenerator.h"
#include "core/wordproblems/WordProblemGenerator.h"
#include "core/wordproblems/WordProblemSelectors.h"

namespace pellumo::core {

namespace {

constexpr const char* kGenericAdvice = "请放宽运算数或得数的范围";
constexpr const char* kBankUnavailableStatus = "题库不可用";

// The end of a generator's run from what it reported.
RunEnd endOf(bool stalled, bool stopped, int made, int asked) {
    if (made >= asked)
        return RunEnd::Completed;
    if (stalled)
        return RunEnd::Stalled;
    return stopped ? RunEnd::Stopped : RunEnd::Completed;
}

// The summary of a calculation generator's attempt loop (ExpressionGenerator or
// SpecialTypeGenerator).
RunSummary calculationSummary(const GeneratorRunSummary& run, const std::string& last, int asked) {
    RunSummary summary;
    summary.lastText = last;
    summary.attempts = run.attempts;
    summary.end = endOf(run.stalled || run.attemptLimitReached, run.stopped, run.accepted, asked);
    if (!run.unavailableOperators.empty() && summary.end == RunEnd::Completed)
        summary.message = unavailableOperatorsMessage(run.unavailableOperators);
    return summary;
}

bool isVerticalRequest(const GeneratorRequest& request) {
    const auto* special = std::get_if<SpecialTypeRequest>(&request);
    return special && special->formulaKind == FormulaKind::VerticalForm;
}

// "试卷已生成：3部分，共60题", with "（要求70题）" when fewer were made than asked.
std::string sheetMadeMessage(const MadeSheet& sheet) {
    std::string message = "试卷已生成：" + std::to_string(sheet.sectionsMade) + "部分，共" +
                          std::to_string(sheet.summary.made) + "题";
    if (sheet.summary.made < sheet.summary.asked)
        message += "（要求" + std::to_string(sheet.summary.asked) + "题）";
    return message;
}

// Where a word-problem section's problems come from: the bank's templates chosen by the
// section's grade, semester and problem type (into `selectors`), or the reason there is no bank.
WordProblemSource sectionWordProblems(const GenerationSettings& settings, const WordProblemSource& plan,
                                      WordProblemSelectors& selectors) {
    if (!plan.bank)
        return {nullptr, nullptr, plan.unavailableReason};
    selectors.chooseWordProblems(*plan.bank, settings.gradeIndex, settings.semesterIndex);
    if (settings.problemTypeIndex >= 0)
        selectors.chooseProblemType(*plan.bank, settings.problemTypeIndex);
    return {plan.bank, &selectors, {}};
}

// One run of a sheet: the generators give items; the run records each, adds its text to the
// worksheet through the one formatter and tells the progress what the worksheet grew by.
class SheetRun {
public:
    SheetRun(const SheetRequest& request, RandomSource& rng, const RunControl& control,
             const SheetProgress& progress)
        : m_request(request), m_rng(rng), m_control(control), m_progress(progress) {
        m_control.stallBudget = request.stallLimit;
    }

    MadeSheet run() {
        if (const auto* plan = std::get_if<SheetPlan>(&m_request.what))
            runPlan(*plan);
        else
            runOne(std::get<GeneratorRequest>(m_request.what), m_request.stallAdvice, m_request.words);
        return std::move(m_sheet);
    }

private:
    // What a generator's run came to: its summary, a notice for the output box instead of a
    // sheet, a message beyond the status label, and whether it ended without a sheet to copy.
    struct Outcome {
        RunSummary summary;
        std::string noticeRtf;
        std::string runMessage;
        bool withoutSheet = false;
    };

    RunSummary runOne(const GeneratorRequest& request, const std::string& advice,
                      const WordProblemSource& words);
    void runPlan(const SheetPlan& plan);
    Outcome runExpression(const ExpressionRequest& request, const RunControl& control);
    Outcome runSpecial(const SpecialTypeRequest& request, const RunControl& control);
    Outcome runWordProblems(const WordProblemRequest& request, const RunControl& control,
                            const WordProblemSource& words);
    // A kind of the kind catalog: drawn whole, then laid out in cells as wide as its widest item.
    Outcome runKind(const KindRequest& request, const RunControl& control, WorksheetFormatter& formatter);

    // Tells the progress the text added since it was last told, with the item that added it.
    void reportGrowth(const SheetItem* item) {
        if (!item && m_reported == m_sheet.worksheet.size())
            return;
        if (m_progress.grown)
            m_progress.grown(item, m_sheet.worksheet.substr(m_reported), m_sheet.style);
        m_reported = m_sheet.worksheet.size();
    }

    const SheetRequest& m_request;
    RandomSource& m_rng;
    RunControl m_control;
    const SheetProgress& m_progress;
    MadeSheet m_sheet;
    std::size_t m_reported = 0;
};

RunSummary SheetRun::runOne(const GeneratorRequest& request, const std::string& advice,
                            const WordProblemSource& words) {
    const std::size_t itemsBefore = m_sheet.items.size();
    WorksheetFormatter formatter(layoutOf(request));
    // Once a vertical form (or a catalog item drawn as a figure) is on the sheet it keeps its
    // underlining.
    if (isVerticalRequest(request))
        m_sheet.style = RenderStyle::Underline;
    RunControl control = m_control;
    control.itemAccepted = [&](const SheetItem& item) {
        m_sheet.items.push_back(item);
        if (isFigureItem(item))
            m_sheet.style = RenderStyle::Underline;
        m_sheet.worksheet += formatter.add(item); // a vertical block comes whole at the finish
        reportGrowth(&item);
    };

    Outcome outcome = std::visit(
        [&](const auto& r) -> Outcome {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, ExpressionRequest>)
                return runExpression(r, control);
            else if constexpr (std::is_same_v<R, SpecialTypeRequest>)
                return runSpecial(r, control);
            else if constexpr (std::is_same_v<R, WordProblemRequest>)
                return runWordProblems(r, control, words);
            else if constexpr (std::is_same_v<R, KindRequest>)
                return runKind(r, control, formatter);
            else
                return {{RunEnd::NotAvailable, 0, 0, 0, r.status, {}}, {}, {}, true};
        },
        request);
    m_sheet.worksheet += formatter.finish();
    reportGrowth(nullptr);
    RunSummary& summary = outcome.summary;
    summary.asked = askedCount(request);
    summary.made = static_cast<int>(m_sheet.items.size() - itemsBefore);

    // A run that did not complete says instead what happened, and how many it made.
    switch (summary.end) {
    case RunEnd::Completed:
    case RunEnd::NotAvailable:
        break;
    case RunEnd::Stopped:
        summary.message = stoppedMessage(summary.made);
        break;
    case RunEnd::Stalled:
        summary.message = stallMessage(summary.made, summary.asked, advice.empty() ? kGenericAdvice : advice);
        break;
    }
    if (!outcome.noticeRtf.empty())
        m_sheet.noticeRtf = outcome.noticeRtf;
    m_sheet.withoutSheet = outcome.withoutSheet;
    if (summary.end == RunEnd::Stalled)
        m_sheet.messages.push_back(summary.message);
    if (!outcome.runMessage.empty())
        m_sheet.messages.push_back(outcome.runMessage);
    m_sheet.summary = summary;
    return summary;
}

void SheetRun::runPlan(const SheetPlan& plan) {
    RunSummary total;
    bool stalled = false;
    for (std::size_t s = 0; s < plan.sections.size(); ++s) {
        const SheetSection& section = plan.sections[s];
        const GenerationSettings& settings = section.settings;
        if (s > 0)
            m_sheet.worksheet += "\r\n";
        const std::string written = sectionHeading(s, section.name, section.count());
        const std::size_t headingAt = m_sheet.worksheet.size();
        m_sheet.worksheet += written + "\r\n";

        WordProblemSelectors selectors;
        const WordProblemSource words = settings.problemClass == ProblemClass::WordProblems
                                            ? sectionWordProblems(settings, m_request.words, selectors)
                                            : WordProblemSource{};
        const std::size_t first = m_sheet.items.size();
        const RunSummary one = runOne(requestForSettings(settings), stallAdvice(settings), words);
        const std::size_t made = m_sheet.items.size() - first;
        // The heading written before the section's run says the count it asked; it is corrected to
        // the count made.
        const std::string heading = sectionHeading(s, section.name, static_cast<int>(made));
        if (heading != written) {
            m_sheet.worksheet.replace(headingAt, written.size(), heading);
            if (m_progress.rewritten)
                m_progress.rewritten(m_sheet.worksheet, m_sheet.style);
            m_reported = m_sheet.worksheet.size();
        }
        m_sheet.sections.push_back({heading, first, made, settings.exercisesPerRow});
        total.made += static_cast<int>(made);
        total.asked += one.asked;
        total.attempts += one.attempts;
        ++m_sheet.sectionsMade;
        if (one.end == RunEnd::Stopped) {
            total.end = RunEnd::Stopped;
            break;
        }
        stalled = stalled || one.end == RunEnd::Stalled || one.end == RunEnd::NotAvailable;
    }
    // A notice of one section is not the sheet's: the sheet is shown.
    m_sheet.noticeRtf.clear();
    m_sheet.summary = total;
    if (total.end == RunEnd::Stopped) {
        m_sheet.summary.message = stoppedMessage(total.made);
    } else {
        if (stalled)
            m_sheet.summary.end = RunEnd::Stalled;
        m_sheet.summary.message = sheetMadeMessage(m_sheet);
    }
}

SheetRun::Outcome SheetRun::runExpression(const ExpressionRequest& request, const RunControl& control) {
    ExpressionGenerator generator(m_rng);
    const std::string last = generator.generate(request, control);
    Outcome outcome;
    outcome.summary = calculationSummary(generator.lastRun(), last, request.exerciseCount);
    // No operator to draw from: the generator made no attempt.
    if (outcome.summary.attempts == 0 && outcome.summary.end == RunEnd::Completed &&
        request.exerciseCount > 0)
        outcome.summary.end = RunEnd::Stalled;
    return outcome;
}

SheetRun::Outcome SheetRun::runSpecial(const SpecialTypeRequest& request, const RunControl& control) {
    SpecialTypeGenerator generator(m_rng);
    const std::string last = generator.generate(request, control);
    Outcome outcome;
    outcome.summary = calculationSummary(generator.lastRun(), last, request.exerciseCount);
    return outcome;
}

SheetRun::Outcome SheetRun::runKind(const KindRequest& request, const RunControl& control,
                                    WorksheetFormatter& formatter) {
    Outcome outcome;
    const Kind* kind = kindById(request.kind);
    if (!kind || !kind->draw) {
        outcome.summary.end = RunEnd::NotAvailable;
        outcome.summary.message = kKindNotAvailableStatus;
        outcome.withoutSheet = true;
        return outcome;
    }
    const auto shouldStop = [&control] {
        control.beat();
        return control.stopRequested();
    };
    const KindRunResult result =
        drawKindItems(*kind, request.values, request.exerciseCount, m_rng, control.stallBudget, shouldStop);
    // The cells take the width of the widest exercise, so the sheet is laid out once all are drawn.
    formatter =
        WorksheetFormatter(keptItemsLayout(result.items, request.exercisesPerRow, request.blankLineMode));
    for (const SheetItem& item : result.items)
        control.accept(item);
    outcome.summary.attempts = result.attempts;
    outcome.summary.end =
        endOf(result.stalled, result.stopped, static_cast<int>(result.items.size()), request.exerciseCount);
    return outcome;
}

SheetRun::Outcome SheetRun::runWordProblems(const WordProblemRequest& request, const RunControl& control,
                                            const WordProblemSource& words) {
    Outcome outcome;
    if (!words.bank || !words.selectors) {
        outcome.summary.end = RunEnd::NotAvailable;
        outcome.summary.message = kBankUnavailableStatus;
        outcome.noticeRtf = WordProblemGenerator::bankUnavailableRtf(words.unavailableReason);
        outcome.withoutSheet = true;
        return outcome;
    }
    WordProblemRequest withLimit = request;
    if (withLimit.maxDraws == 0)
        withLimit.maxDraws = m_request.stallLimit;
    int made = 0;
    RunControl counting = control;
    counting.itemAccepted = [&made, &control](const SheetItem& item) {
        ++made;
        control.accept(item);
    };
    WordProblemGenerator generator(m_rng, *words.bank, *words.selectors);
    generator.generate(withLimit, counting);
    const std::string& reason = generator.stopReason();
    outcome.runMessage = generator.skippedNotice();
    if (made >= request.problemCount) {
        outcome.summary.end = RunEnd::Completed;
    } else if (!reason.empty()) {
        // The generator's reason is the status; a run that made nothing never says "出题完成".
        outcome.summary.end = RunEnd::NotAvailable;
        outcome.summary.message = reason;
        outcome.withoutSheet = true;
        if (reason == kNoTemplatesStatus)
            outcome.noticeRtf = noTemplatesNoticeRtf();
    } else {
        outcome.summary.end = RunEnd::Stopped;
    }
    return outcome;
}

} // namespace

std::string stallAdvice(const GenerationSettings& settings) {
    if (settings.problemClass == ProblemClass::Computation && settings.resultMaximum > 0)
        return "得数范围太窄，请放宽“得数”的范围";
    return "请放宽“运算数”的范围，或减少步数";
}

std::string planProblem(const SheetPlan& plan) {
    if (plan.sections.empty())
        return "试卷里还没有题目，请先用“加入试卷”加入题目";
    if (static_cast<int>(plan.sections.size()) > kMostSections)
        return "一份试卷最多" + std::to_string(kMostSections) + "部分";
    return {};
}

MadeSheet runSheet(const SheetRequest& request, RandomSource& rng, const RunControl& control,
                   const SheetProgress& progress) {
    return SheetRun(request, rng, control, progress).run();
}

std::string finishedStatus(const MadeSheet& sheet, bool copied) {
    if (!sheet.summary.message.empty())
        return sheet.summary.message;
    return copied ? "出题完成，已复制到剪辑板" : "出题完成";
}

void SheetFollower::grown(const SheetItem* item, const std::string& added) {
    if (item)
        m_state.items.push_back(*item);
    m_state.worksheet.append(added);
}

void SheetFollower::rewritten(const std::string& worksheet) {
    m_state.worksheet.clear();
    m_state.worksheet.append(m_before + worksheet);
}

void SheetFollower::finished(const MadeSheet& sheet) {
    for (SectionSpan span : sheet.sections) {
        span.first += m_itemsBefore;
        m_state.sections.push_back(span);
    }
}

} // namespace pellumo::core
