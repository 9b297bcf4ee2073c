#include "core/calculation/RunSteps.h"

#include <algorithm>

#include "core/generation/GenerationHost.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

int cellPadding(int columnWidth, int length) {
    return std::max(columnWidth - length, 0);
}

std::string gapBefore(int paddingBefore) {
    return blankText(kMinimumCellGap - std::min(paddingBefore, kMinimumCellGap));
}

std::string rowEndText(int blankLineMode) {
    std::string text = "\r\n";
    if (blankLineMode >= 2 && blankLineMode <= 5) {
        for (int i = 1; i < blankLineMode; ++i)
            text += "\r\n";
    }
    return text;
}

void finishRun(GenerationHost& host) {
    host.settleDisplay();
    if (host.autoCopy()) {
        host.focusOutput();
        host.copyAll();
        host.setStatus("出题完成，已复制到剪辑板");
    } else {
        host.setStatus("出题完成");
    }
    auto& flags = host.state().flags;
    flags.generationRunning = false;
    flags.generationFinished = true;
    host.setGenerateCaption("生成");
    host.focusOutput();
}

} // namespace pellumo::core
