#include "core/generation/GenerationRun.h"

#include "core/generation/ExpressionGenerator.h"
#include "core/generation/GenerationHost.h"
#include "core/generation/RunSteps.h"
#include "core/generation/SheetRecording.h"
#include "core/kinds/KindCatalog.h"
#include "core/settings/GenerationSettings.h"
#include "core/settings/SettingsTables.h"
#include "core/special/SpecialTypeGenerator.h"
#include "core/wordproblems/WordProblemGenerator.h"

namespace pellumo::core {

namespace {

constexpr const char* kGenericAdvice = "请放宽运算数或得数的范围";

// The end of a generator's run from what it reported.
RunEnd endOf(bool stalled, bool stopped, int made, int asked) {
    if (made >= asked)
        return RunEnd::Completed;
    if (stalled)
        return RunEnd::Stalled;
    return stopped ? RunEnd::Stopped : RunEnd::Completed;
}

// Runs a calculation generator (ExpressionGenerator or SpecialTypeGenerator) under the stall
// budget and reads how its attempt loop ended.
template <class Generator, class Request>
RunSummary runCalculationGenerator(GenerationHost& host, RandomSource& rng, const Request& request,
                                   std::int64_t stallLimit) {
    Request withStall = request;
    withStall.stallLimit = stallLimit;
    Generator generator(host, rng);
    RunSummary summary;
    summary.lastText = generator.generate(withStall);
    const GeneratorRunSummary& run = generator.lastRun();
    summary.attempts = run.attempts;
    summary.end =
        endOf(run.stalled || run.attemptLimitReached, run.stopped, run.accepted, request.exerciseCount);
    if (!run.unavailableOperators.empty() && summary.end == RunEnd::Completed)
        summary.message = unavailableOperatorsMessage(run.unavailableOperators);
    return summary;
}

} // namespace

std::string stallAdvice(const GenerationSettings& settings) {
    if (settings.problemClass == ProblemClass::Computation && settings.resultMaximum > 0)
        return "得数范围太窄，请放宽“得数”的范围";
    return "请放宽“运算数”的范围，或减少步数";
}

RunSummary GenerationRun::run(const GeneratorRequest& request) {
    const std::size_t itemsBefore = m_host.state().items.size();
    RunSummary summary = std::visit(
        [this](const auto& r) -> RunSummary {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, ExpressionRequest>)
                return runExpression(r);
            else if constexpr (std::is_same_v<R, SpecialTypeRequest>)
                return runSpecial(r);
            else if constexpr (std::is_same_v<R, WordProblemRequest>)
                return runWordProblems(r);
            else if constexpr (std::is_same_v<R, KindRequest>)
                return runKind(r);
            else
                return runUnavailable(r);
        },
        request);
    summary.asked = askedCount(request);
    summary.made = static_cast<int>(m_host.state().items.size() - itemsBefore);

    // The generators' finishing step has written "出题完成"; a run that did not complete says
    // instead what happened, and how many it made.
    switch (summary.end) {
    case RunEnd::Completed:
        break;
    case RunEnd::Stopped:
        summary.message = stoppedMessage(summary.made);
        break;
    case RunEnd::Stalled:
        summary.message =
            stallMessage(summary.made, summary.asked, m_advice.empty() ? kGenericAdvice : m_advice);
        break;
    case RunEnd::NotAvailable:
        break;
    }
    if (!summary.message.empty())
        m_host.setStatus(summary.message);
    if (summary.end == RunEnd::Stalled)
        m_host.showRunMessage(summary.message);
    return summary;
}

RunSummary GenerationRun::runExpression(const ExpressionRequest& request) {
    RunSummary summary = runCalculationGenerator<ExpressionGenerator>(m_host, m_rng, request, m_stallLimit);
    if (summary.attempts == 0 && summary.end == RunEnd::Completed && request.exerciseCount > 0) {
        // No operator to draw from: the generator made no attempt and ran no finishing step.
        summary.end = RunEnd::Stalled;
        finishRun(m_host);
    }
    return summary;
}

RunSummary GenerationRun::runSpecial(const SpecialTypeRequest& request) {
    return runCalculationGenerator<SpecialTypeGenerator>(m_host, m_rng, request, m_stallLimit);
}

RunSummary GenerationRun::runKind(const KindRequest& request) {
    RunSummary summary;
    const Kind* kind = kindById(request.kind);
    if (!kind || !kind->draw) {
        summary.end = RunEnd::NotAvailable;
        summary.message = kKindNotAvailableStatus;
        return summary;
    }
    ProgramState& state = m_host.state();
    state.flags.generationFinished = false;
    const auto stop = [this] {
        m_host.processEvents();
        return m_host.state().flags.generationFinished;
    };
    const KindRunResult result =
        drawKindItems(*kind, request.values, request.exerciseCount, m_rng, m_stallLimit, stop);
    recordItemsAsSheet(state, result.items, request.exercisesPerRow, request.blankLineMode);
    m_host.showWorksheet(RenderStyle::Plain);
    summary.attempts = result.attempts;
    summary.end =
        endOf(result.stalled, result.stopped, static_cast<int>(result.items.size()), request.exerciseCount);
    finishRun(m_host);
    return summary;
}

RunSummary GenerationRun::runWordProblems(const WordProblemRequest& request) {
    RunSummary summary;
    if (!m_words.bank || !m_words.selectors) {
        WordProblemGenerator::reportBankUnavailable(m_host, m_words.unavailableReason);
        summary.end = RunEnd::NotAvailable;
        return summary;
    }
    const std::size_t itemsBefore = m_host.state().items.size();
    WordProblemRequest withLimit = request;
    if (withLimit.maxDraws == 0)
        withLimit.maxDraws = m_stallLimit;
    WordProblemGenerator generator(m_host, m_rng, *m_words.bank, *m_words.selectors);
    generator.generate(withLimit);
    const int made = static_cast<int>(m_host.state().items.size() - itemsBefore);
    const std::string& reason = generator.stopReason();
    if (made >= request.problemCount)
        summary.end = RunEnd::Completed;
    else if (!reason.empty())
        summary.end = RunEnd::NotAvailable; // the generator's status says why
    else
        summary.end = RunEnd::Stopped;
    return summary;
}

RunSummary GenerationRun::runUnavailable(const UnavailableRequest& request) {
    RunSummary summary;
    summary.end = RunEnd::NotAvailable;
    summary.message = request.status;
    auto& flags = m_host.state().flags;
    flags.generationRunning = false;
    flags.generationFinished = true;
    m_host.setGenerateCaption("生成");
    return summary;
}

} // namespace pellumo::core
