#include "core/generation/SheetPlanRun.h"

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRequest.h"
#include "core/settings/SettingsTables.h"
#include "core/wordproblems/WordProblemSelectors.h"

namespace pellumo::core {

namespace {

// The host of one section: everything goes to the window (or headless host) that runs the sheet,
// except the auto-copy, which waits for the last section. Once a vertical form is on the sheet every later
// showing keeps its underlining.
class SectionHost : public GenerationHost {
public:
    SectionHost(GenerationHost& inner, const GenerationSettings& settings, bool lastSection, bool underline)
        : m_inner(inner), m_settings(settings), m_last(lastSection), m_underline(underline) {}

    ProgramState& state() override { return m_inner.state(); }
    void processEvents() override { m_inner.processEvents(); }
    void showWorksheet(RenderStyle style) override {
        m_inner.showWorksheet(m_underline ? RenderStyle::Underline : style);
    }
    void settleDisplay() override { m_inner.settleDisplay(); }
    void showRichText(const std::string& rtf) override { m_inner.showRichText(rtf); }
    bool autoCopy() const override { return m_last && m_inner.autoCopy(); }
    void copyAll() override { m_inner.copyAll(); }
    void setStatus(const std::string& text) override { m_inner.setStatus(text); }
    void setGenerateCaption(const std::string& text) override { m_inner.setGenerateCaption(text); }
    void focusOutput() override { m_inner.focusOutput(); }
    void showRunMessage(const std::string& text) override { m_inner.showRunMessage(text); }

private:
    GenerationHost& m_inner;
    const GenerationSettings& m_settings;
    bool m_last;
    bool m_underline;
};

// Replaces the heading line written before a section's run by the one with the count it made.
void correctHeading(Worksheet& worksheet, std::size_t at, const std::string& written,
                    const std::string& heading) {
    std::string text = worksheet.text();
    if (text.compare(at, written.size(), written) != 0)
        return;
    text.replace(at, written.size(), heading);
    worksheet.clear();
    worksheet.append(text);
}

// Where a word-problem section's problems come from: the bank's templates chosen by the
// section's grade, semester and problem type (into `selectors`), or the reason there is no bank.
WordProblemSource sectionWordProblems(const GenerationSettings& settings, const QuestionBank* bank,
                                      const std::string& bankUnavailable, WordProblemSelectors& selectors) {
    if (!bank)
        return {nullptr, nullptr, bankUnavailable};
    selectors.chooseWordProblems(*bank, settings.gradeIndex, settings.semesterIndex);
    if (settings.problemTypeIndex >= 0)
        selectors.chooseProblemType(*bank, settings.problemTypeIndex);
    return {bank, &selectors, {}};
}

// "试卷已生成：3部分，共60题", with "（要求70题）" when fewer were made than asked.
std::string sheetMadeMessage(const SheetPlanSummary& summary) {
    std::string message = "试卷已生成：" + std::to_string(summary.sectionsMade) + "部分，共" +
                          std::to_string(summary.made) + "题";
    if (summary.made < summary.asked)
        message += "（要求" + std::to_string(summary.asked) + "题）";
    return message;
}

} // namespace

std::string planProblem(const SheetPlan& plan) {
    if (plan.sections.empty())
        return "试卷里还没有题目，请先用“加入试卷”加入题目";
    if (static_cast<int>(plan.sections.size()) > kMostSections)
        return "一份试卷最多" + std::to_string(kMostSections) + "部分";
    return {};
}

SheetPlanSummary runSheetPlan(GenerationHost& host, RandomSource& rng, const SheetPlan& plan,
                              const QuestionBank* bank, const std::string& bankUnavailable,
                              std::int64_t stallLimit) {
    SheetPlanSummary summary;
    ProgramState& state = host.state();
    bool underline = false;
    bool stalled = false;
    for (std::size_t s = 0; s < plan.sections.size(); ++s) {
        const SheetSection& section = plan.sections[s];
        const GenerationSettings& settings = section.settings;
        const bool last = s + 1 == plan.sections.size();
        if (s > 0) {
            // The finishing step of the section before ended the run; the sheet goes on.
            state.flags.generationRunning = true;
            state.flags.generationFinished = false;
            host.setGenerateCaption("终止");
            state.worksheet.append("\r\n");
        }
        const std::string written = sectionHeading(s, section.name, section.count());
        const std::size_t headingAt = state.worksheet.text().size();
        state.worksheet.append(written + "\r\n");
        underline = underline || settings.formulaKind == FormulaKind::VerticalForm;

        SectionHost sectionHost(host, settings, last, underline);
        GenerationRun run(sectionHost, rng);
        run.setStallLimit(stallLimit);
        run.setStallAdvice(stallAdvice(settings));
        WordProblemSelectors selectors;
        if (settings.problemClass == ProblemClass::WordProblems)
            run.setWordProblemSource(sectionWordProblems(settings, bank, bankUnavailable, selectors));
        const std::size_t first = state.items.size();
        const RunSummary one = run.run(requestForSettings(settings));
        const std::size_t made = state.items.size() - first;
        const std::string heading = sectionHeading(s, section.name, static_cast<int>(made));
        if (heading != written) {
            correctHeading(state.worksheet, headingAt, written, heading);
            host.showWorksheet(underline ? RenderStyle::Underline : RenderStyle::Plain);
        }
        state.sections.push_back({heading, first, made, settings.exercisesPerRow});
        summary.made += static_cast<int>(made);
        summary.asked += one.asked;
        ++summary.sectionsMade;
        if (one.end == RunEnd::Stopped) {
            summary.end = RunEnd::Stopped;
            break;
        }
        stalled = stalled || one.end == RunEnd::Stalled || one.end == RunEnd::NotAvailable;
    }
    if (summary.end == RunEnd::Stopped) {
        summary.message = stoppedMessage(summary.made);
    } else {
        if (stalled)
            summary.end = RunEnd::Stalled;
        summary.message = sheetMadeMessage(summary);
    }
    host.setStatus(summary.message);
    return summary;
}

} // namespace pellumo::core
