/*
 * Ties Ctrl-C to a headless run: the signal handler only sets a flag, and heartbeat turns that
 * flag into a finished run. Heartbeat also counts calls since the last new item and writes a
 * progress line when no item has come for a while.
 */
#include "CliHost.h"

#include <csignal>
#include <iostream>

namespace pellumo::cli {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void onInterrupt(int) {
    g_interrupted = 1;
}

// The clock is read only every so many calls: a call costs far less than reading it.
constexpr std::int64_t kCallsPerClockRead = 4096;
constexpr auto kReportInterval = std::chrono::seconds(1);

} // namespace

CliHost::CliHost() {
    // Reset so that an earlier host's Ctrl-C does not stop this run.
    g_interrupted = 0;
    std::signal(SIGINT, onInterrupt);
}

CliHost::~CliHost() {
    std::signal(SIGINT, SIG_DFL);
}

bool CliHost::interrupted() const {
    return g_interrupted != 0;
}

void CliHost::heartbeat() {
    HeadlessHost::heartbeat();
    if (g_interrupted)
        state().flags.generationFinished = true;

    const std::size_t items = itemsMade();
    // A new item resets the call count and both times, so a report needs another full second
    // without new items.
    if (items != m_itemsSeen) {
        m_itemsSeen = items;
        m_callsSinceNew = 0;
        m_lastNew = m_lastReport = Clock::now();
        return;
    }
    if (++m_callsSinceNew % kCallsPerClockRead != 0)
        return;
    const auto now = Clock::now();
    // A line is written only if both a second has passed without new items and a second has passed
    // since the last line.
    if (now - m_lastNew < kReportInterval || now - m_lastReport < kReportInterval)
        return;
    m_lastReport = now;
    std::cerr << "pellumo-cli generate: 已出" << items << "道（要求" << m_asked << "道），最近"
              << m_callsSinceNew << "次尝试没有出到新题，仍在尝试（Ctrl-C 停止并写出已出的题）\n";
}

} // namespace pellumo::cli
