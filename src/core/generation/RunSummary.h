#pragma once
// What one run of the generation path did: how it ended, how many exercises it made of how many
// asked, and the attempts it took. Every caller (window, presets, training ground, CLI, tests)
// reads the same summary and shows the same texts for it.

#include <cstdint>
#include <string>

namespace pellumo::core {

enum class RunEnd {
    Completed,    // the count was reached
    Stopped,      // the user stopped the run ("终止", Ctrl-C)
    Stalled,      // the stall rule ended it: no new exercise within the attempt budget
    NotAvailable, // nothing to run (a word-problem method without a generator, the bank missing …)
};

struct RunSummary {
    RunEnd end = RunEnd::Completed;
    int made = 0;  // exercises recorded by this run
    int asked = 0; // exercises asked for
    std::int64_t attempts = 0;
    // The status text that the run ended with when it did not simply complete; empty otherwise.
    std::string message;
    // The candidate text of the last attempt (the training ground keeps it as its exercise).
    std::string lastText;

    bool madeNothing() const { return made == 0; }
};

// "这些设置下只能出43道不同的题（要求50道）", or with nothing made "这些设置出不了题目：" and the advice.
std::string stallMessage(int made, int asked, const std::string& advice);

// "这些设置下“÷”的题出不够，已用其他运算的题补足": the operators (ASCII signs) that the settings
// admit too few exercises with (none, or fewer than their share), named in their display signs.
std::string unavailableOperatorsMessage(const std::string& signs);

// "强行终止，已出12道题" ("强行终止，还没有出题" when none was made).
std::string stoppedMessage(int made);

} // namespace pellumo::core
