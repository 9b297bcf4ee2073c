/*
 * Runs one GeneratorRequest against a HeadlessHost's ProgramState and turns what happened into a
 * RunSummary. run builds a WorksheetFormatter and a RunControl. The control's itemAccepted
 * callback records each item in state.items, appends its formatted text to the worksheet and shows
 * it. std::visit then sends the request to runExpression, runSpecial, runWordProblems or runKind,
 * and each returns an Outcome. Afterwards run flushes the formatter, counts the items made from
 * the growth of state.items and words the end as a message. finish then applies the Outcome to the
 * host. The stop flag shared with every generator is state.flags.generationFinished.
 */
#include "core/generation/GenerationRun.h"

#include "core/generation/ExpressionGenerator.h"
#include "core/generation/GenerationHost.h"
#include "core/generation/RunSteps.h"
#include "core/generation/WorksheetFormatter.h"
#include "core/kinds/KindCatalog.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/GenerationSettings.h"
#include "core/settings/SettingsTables.h"
#include "core/sheet/VerticalFigure.h"
#include "core/special/SpecialTypeGenerator.h"
#include "core/wordproblems/WordProblemGenerator.h"

namespace pellumo::core {

namespace {

// Used in the stall message whenever setStallAdvice left m_advice empty.
constexpr const char* kGenericAdvice = "请放宽运算数或得数的范围";
// The status when the word-problem source lacks its bank or its selectors.
constexpr const char* kBankUnavailableStatus = "题库不可用";

// The end of a generator's run from what it reported.
RunEnd endOf(bool stalled, bool stopped, int made, int asked) {
    // Reaching the count wins over every flag: made 10 of asked 10 with stopped set still gives
    // Completed.
    if (made >= asked)
        return RunEnd::Completed;
    if (stalled)
        return RunEnd::Stalled;
    // A short run that is neither stalled nor stopped counts as Completed; runExpression catches
    // the zero-attempt case of that on its own.
    return stopped ? RunEnd::Stopped : RunEnd::Completed;
}

// The summary of a calculation generator's attempt loop (ExpressionGenerator or
// SpecialTypeGenerator).
RunSummary calculationSummary(const GeneratorRunSummary& run, const std::string& last, int asked) {
    RunSummary summary;
    summary.lastText = last;
    summary.attempts = run.attempts;
    // Hitting the attempt limit counts as a stall, so both get the stall message with its advice.
    summary.end = endOf(run.stalled || run.attemptLimitReached, run.stopped, run.accepted, asked);
    // Only a completed run keeps this note, because run overwrites the message of a stopped or
    // stalled run.
    if (!run.unavailableOperators.empty() && summary.end == RunEnd::Completed)
        summary.message = unavailableOperatorsMessage(run.unavailableOperators);
    return summary;
}

bool isVerticalRequest(const GeneratorRequest& request) {
    // True only for a special-kind request whose formula kind is the vertical form; every other
    // alternative is drawn plain unless a figure item turns up.
    const auto* special = std::get_if<SpecialTypeRequest>(&request);
    return special && special->formulaKind == FormulaKind::VerticalForm;
}

} // namespace

// A computation sheet with a positive result maximum blames the result range; anything else,
// including a result maximum of 0, blames the operand range and the step count.
std::string stallAdvice(const GenerationSettings& settings) {
    if (settings.problemClass == ProblemClass::Computation && settings.resultMaximum > 0)
        return "得数范围太窄，请放宽“得数”的范围";
    return "请放宽“运算数”的范围，或减少步数";
}

RunSummary GenerationRun::run(const GeneratorRequest& request) {
    ProgramState& state = m_host.state();
    // Cleared first so that a stop left over from an earlier run does not end this one at once.
    state.flags.generationFinished = false;
    // The sheet may already hold items from an earlier run or preset, so only the growth past this
    // size counts as made.
    const std::size_t itemsBefore = state.items.size();

    // The generators give items; the run records each, adds its text to the worksheet through the
    // one formatter and shows the growth.
    WorksheetFormatter formatter(layoutOf(request));
    // Vertical forms, and catalog items drawn as figures, carry underline markers.
    RenderStyle style = isVerticalRequest(request) ? RenderStyle::Underline : RenderStyle::Plain;
    RunControl control;
    control.stop = &state.flags.generationFinished;
    // An m_stallLimit of 0 is passed through unchanged as the budget.
    control.stallBudget = m_stallLimit;
    // Lets the host handle events between attempts, which is where a stop can set the flag above.
    control.heartbeat = [this] { m_host.processEvents(); };
    // Captures state, style and formatter by reference; the callback is only used inside this
    // call, while they live.
    control.itemAccepted = [&](const SheetItem& item) {
        state.items.push_back(item);
        // Once one figure item is seen, the rest of the run and the final show use the underline
        // style.
        if (isFigureItem(item))
            style = RenderStyle::Underline;
        const std::string added = formatter.add(item);
        if (added.empty())
            return; // a vertical block is shown whole
        state.worksheet.append(added);
        m_host.showWorksheet(style);
    };

    // Any alternative not listed here, such as UnavailableRequest, makes no items and ends
    // NotAvailable with its status text.
    Outcome outcome = std::visit(
        [this, &control, &formatter](const auto& r) -> Outcome {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, ExpressionRequest>)
                return runExpression(r, control);
            else if constexpr (std::is_same_v<R, SpecialTypeRequest>)
                return runSpecial(r, control);
            else if constexpr (std::is_same_v<R, WordProblemRequest>)
                return runWordProblems(r, control);
            else if constexpr (std::is_same_v<R, KindRequest>)
                return runKind(r, control, formatter);
            else
                return {{RunEnd::NotAvailable, 0, 0, 0, r.status, {}}, {}, {}, true};
        },
        request);
    // A last row of figures that is not full comes with the end of the run.
    const std::string rest = formatter.finish();
    state.worksheet.append(rest);
    if (!rest.empty() && style == RenderStyle::Underline)
        m_host.showWorksheet(style);
    RunSummary& summary = outcome.summary;
    summary.asked = askedCount(request);
    // For example 5 items before the run and 15 after give made = 10, whatever the generator
    // counted itself.
    summary.made = static_cast<int>(state.items.size() - itemsBefore);

    // A run that did not complete says instead what happened, and how many it made.
    switch (summary.end) {
    // A completed run keeps any message it already has, such as the unavailable-operators note,
    // and NotAvailable keeps its status text.
    case RunEnd::Completed:
    case RunEnd::NotAvailable:
        break;
    case RunEnd::Stopped:
        summary.message = stoppedMessage(summary.made);
        break;
    case RunEnd::Stalled:
        summary.message =
            stallMessage(summary.made, summary.asked, m_advice.empty() ? kGenericAdvice : m_advice);
        break;
    }
    // Called last, so the status it sets carries the final message.
    finish(outcome);
    return summary;
}

// A run without a sheet settles the host by hand: status, flags and caption. Otherwise finishRun
// does that work and only a non-empty message replaces the status. The notice, the stall message
// and the run message may all be shown in one run.
void GenerationRun::finish(const Outcome& outcome) {
    const RunSummary& summary = outcome.summary;
    if (!outcome.noticeRtf.empty())
        m_host.showRichText(outcome.noticeRtf);
    if (outcome.withoutSheet) {
        // Nothing to copy: the status says why.
        m_host.settleDisplay();
        m_host.setStatus(summary.message);
        auto& flags = m_host.state().flags;
        flags.generationRunning = false;
        flags.generationFinished = true;
        m_host.setGenerateCaption("生成");
        m_host.focusOutput();
    } else {
        finishRun(m_host);
        if (!summary.message.empty())
            m_host.setStatus(summary.message);
    }
    // A stall is shown as a run message as well as in the status.
    if (summary.end == RunEnd::Stalled)
        m_host.showRunMessage(summary.message);
    // Shown after the stall message, so the word-problem skipped notice can appear alongside it.
    if (!outcome.runMessage.empty())
        m_host.showRunMessage(outcome.runMessage);
}

GenerationRun::Outcome GenerationRun::runExpression(const ExpressionRequest& request,
                                                    const RunControl& control) {
    ExpressionGenerator generator(m_rng);
    const std::string last = generator.generate(request, control);
    Outcome outcome;
    // With exerciseCount 0, endOf already gives Completed, because made 0 >= asked 0, and the
    // check below leaves it alone.
    outcome.summary = calculationSummary(generator.lastRun(), last, request.exerciseCount);
    // No operator to draw from: the generator made no attempt.
    if (outcome.summary.attempts == 0 && outcome.summary.end == RunEnd::Completed &&
        request.exerciseCount > 0)
        outcome.summary.end = RunEnd::Stalled;
    return outcome;
}

GenerationRun::Outcome GenerationRun::runSpecial(const SpecialTypeRequest& request,
                                                 const RunControl& control) {
    // The same as runExpression, but without the zero-attempt check.
    SpecialTypeGenerator generator(m_rng);
    const std::string last = generator.generate(request, control);
    Outcome outcome;
    outcome.summary = calculationSummary(generator.lastRun(), last, request.exerciseCount);
    return outcome;
}

GenerationRun::Outcome GenerationRun::runKind(const KindRequest& request, const RunControl& control,
                                              WorksheetFormatter& formatter) {
    Outcome outcome;
    const Kind* kind = kindById(request.kind);
    // A kind id that is not in the catalog, or a kind without a draw function, makes nothing and
    // skips the sheet.
    if (!kind || !kind->draw) {
        outcome.summary.end = RunEnd::NotAvailable;
        outcome.summary.message = kKindNotAvailableStatus;
        outcome.withoutSheet = true;
        return outcome;
    }
    // Each stop check also beats the heartbeat, so a host gets its events in while the kind is
    // drawing.
    const auto shouldStop = [&control] {
        control.beat();
        return control.stopRequested();
    };
    // Every item is drawn before any is accepted, so nothing is shown until the drawing ends.
    const KindRunResult result =
        drawKindItems(*kind, request.values, request.exerciseCount, m_rng, control.stallBudget, shouldStop);
    // The cells take the width of the widest exercise, so the sheet is laid out once all are drawn.
    formatter =
        WorksheetFormatter(keptItemsLayout(result.items, request.exercisesPerRow, request.blankLineMode));
    // Each accept goes through run's itemAccepted callback. That callback captured this same
    // formatter by reference, so the items use the layout just set.
    for (const SheetItem& item : result.items)
        control.accept(item);
    outcome.summary.attempts = result.attempts;
    // Judged on the items drawn against the count asked, with the same precedence as the
    // calculation generators.
    outcome.summary.end =
        endOf(result.stalled, result.stopped, static_cast<int>(result.items.size()), request.exerciseCount);
    return outcome;
}

GenerationRun::Outcome GenerationRun::runWordProblems(const WordProblemRequest& request,
                                                      const RunControl& control) {
    Outcome outcome;
    // Without a bank or selectors, the run shows the generator's bank notice instead of a sheet.
    if (!m_words.bank || !m_words.selectors) {
        outcome.summary.end = RunEnd::NotAvailable;
        outcome.summary.message = kBankUnavailableStatus;
        outcome.noticeRtf = WordProblemGenerator::bankUnavailableRtf(m_words.unavailableReason);
        outcome.withoutSheet = true;
        return outcome;
    }
    // A copy, so the caller's request keeps its own maxDraws; a value of 0 takes the run's stall
    // limit.
    WordProblemRequest withLimit = request;
    if (withLimit.maxDraws == 0)
        withLimit.maxDraws = m_stallLimit;
    int made = 0;
    // Swaps only the accept callback, so the stop flag and the heartbeat stay those of the
    // caller's control.
    RunControl counting = control;
    counting.itemAccepted = [&made, &control](const SheetItem& item) {
        ++made;
        control.accept(item);
    };
    WordProblemGenerator generator(m_rng, *m_words.bank, *m_words.selectors);
    generator.generate(withLimit, counting);
    // Read after generate, once the generator has said why it stopped.
    const std::string& reason = generator.stopReason();
    // Taken whatever the end; finish shows it only when it is non-empty.
    outcome.runMessage = generator.skippedNotice();
    // Reaching the count wins even when the generator also gave a reason.
    if (made >= request.problemCount) {
        outcome.summary.end = RunEnd::Completed;
    } else if (!reason.empty()) {
        // The generator's reason is the status; a run that made nothing never says "出题完成".
        outcome.summary.end = RunEnd::NotAvailable;
        outcome.summary.message = reason;
        outcome.withoutSheet = true;
        // Only the no-templates reason comes with a rich-text notice.
        if (reason == kNoTemplatesStatus)
            outcome.noticeRtf = noTemplatesNoticeRtf();
    } else {
        // Short without a reason: run's switch words this as a stopped run.
        outcome.summary.end = RunEnd::Stopped;
    }
    return outcome;
}

} // namespace pellumo::core
