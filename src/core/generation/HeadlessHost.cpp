/*
 * Runs a SheetRequest on the calling thread and records in plain fields what a window would show.
 * run raises the running flags and swaps the caption, then passes the progress callbacks to a
 * SheetFollower and runSheet. It finishes with the notice or rendering, the copy, the status and
 * the reset flags. heartbeat counts the attempts and lets a test act in the middle of a run.
 */
#include "core/generation/HeadlessHost.h"

#include "core/render/RtfRenderer.h"

namespace pellumo::core {

void HeadlessHost::heartbeat() {
    // Counted before onHeartbeat, so a handler sees its own beat in the count.
    ++heartbeats;
    if (onHeartbeat)
        onHeartbeat(*this);
}

MadeSheet HeadlessHost::run(const SheetRequest& request, RandomSource& rng) {
    // The generate button is the stop while the run goes on.
    m_state.flags.generationRunning = true;
    m_state.flags.generationFinished = false;
    caption = "终止";
    RunControl control;
    control.stop = &m_state.flags.generationFinished;
    control.heartbeat = [this] { heartbeat(); };
    SheetFollower follower(m_state);
    SheetProgress progress;
    // An item with empty text counts as made, but not as shown.
    progress.grown = [this, &follower](const SheetItem* item, const std::string& added, RenderStyle) {
        follower.grown(item, added);
        if (item)
            ++m_itemsMade;
        if (item && !added.empty()) {
            ++showCalls;
            if (onShown)
                onShown(added);
        }
    };
    progress.rewritten = [this, &follower](const std::string& worksheet, RenderStyle) {
        follower.rewritten(worksheet);
        ++showCalls;
    };
    MadeSheet sheet = runSheet(request, rng, control, progress);
    follower.finished(sheet);

    // A notice replaces the rendering; with neither, shownRtf keeps what the last run left.
    if (!sheet.noticeRtf.empty())
        shownRtf = sheet.noticeRtf;
    else if (renderOnShow)
        shownRtf = sheet.style == RenderStyle::Plain
                       ? renderPlain(m_state.worksheet.text(), m_state.outputFont)
                       : renderUnderline(m_state.worksheet.text(), m_state.outputFont);
    const bool copied = autoCopyChecked && copiesSheet(sheet);
    if (copied)
        clipboard = m_state.worksheet.text();
    status = finishedStatus(sheet, copied);
    m_state.flags.generationRunning = false;
    m_state.flags.generationFinished = true;
    caption = "生成";
    // Only the last of the sheet's messages is kept.
    if (!sheet.messages.empty())
        runMessage = sheet.messages.back();
    return sheet;
}

} // namespace pellumo::core
