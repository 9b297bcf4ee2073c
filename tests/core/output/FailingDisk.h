#pragma once
// A write failure that even the superuser meets: while a FailingDisk exists, files of this process
// cannot grow beyond a few bytes (as on a full disk); SIGXFSZ is ignored so the write just fails.

#include <csignal>
#include <sys/resource.h>

class FailingDisk {
public:
    explicit FailingDisk(rlim_t limit = 8) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FailingDisk() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = SIG_DFL;
};
