#pragma once
// The headless client of the command line: a HeadlessHost that lets Ctrl-C stop a run (the run
// then ends as a stop and what it made is still written) and that, while a run has made nothing
// new for a second or more, says so on standard error once a second.

#include <chrono>
#include <cstdint>
#include <string>

#include "core/generation/HeadlessHost.h"

namespace pellumo::cli {

class CliHost : public core::HeadlessHost {
public:
    // Installs the Ctrl-C handler for the life of the host.
    CliHost();
    ~CliHost() override;
    CliHost(const CliHost&) = delete;
    CliHost& operator=(const CliHost&) = delete;

    void heartbeat() override;

    // The count the run asks for, named in the progress lines.
    void setAskedCount(int count) { m_asked = count; }
    // Whether Ctrl-C stopped the run.
    bool interrupted() const;

private:
    using Clock = std::chrono::steady_clock;

    int m_asked = 0;
    std::size_t m_itemsSeen = 0;
    std::int64_t m_callsSinceNew = 0;
    Clock::time_point m_lastNew = Clock::now();
    Clock::time_point m_lastReport = Clock::now();
};

} // namespace pellumo::cli
