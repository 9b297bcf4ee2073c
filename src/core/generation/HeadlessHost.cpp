#include "core/generation/HeadlessHost.h"

#include "core/render/RtfRenderer.h"

namespace pellumo::core {

void HeadlessHost::processEvents() {
    ++processEventsCalls;
    if (onProcessEvents)
        onProcessEvents(*this);
}

void HeadlessHost::showWorksheet(RenderStyle style) {
    ++showCalls;
    if (!renderOnShow)
        return;
    const auto& text = m_state.worksheet.text();
    shownRtf = style == RenderStyle::Plain ? renderPlain(text, m_state.outputFont)
                                           : renderUnderline(text, m_state.outputFont);
}

void HeadlessHost::showRichText(const std::string& rtf) {
    ++showCalls;
    shownRtf = rtf;
}

void HeadlessHost::copyAll() {
    clipboard = m_state.worksheet.text();
}

} // namespace pellumo::core
