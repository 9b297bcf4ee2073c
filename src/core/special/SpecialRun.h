#pragma once
// The state of one run of the special kinds, shared by the frame (SpecialTypeGenerator) and the
// builders of each kind. A builder is a small function from the run to a candidate text.
// The frame owns the duplicate set, the result check and the attempt count; kind 10, which has
// its own loop, uses the same helpers below so that both loops judge candidates alike.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/calculation/RunControl.h"
#include "core/special/RoundPair.h"
#include "core/special/SpecialTypeRequest.h"

namespace pellumo::core {

class RandomSource;

// The run-long round pair that the simplified addition and subtraction forms share.
struct SimplifiedAddSubState {
    bool drawn = false;
    std::int64_t roundNumber = 0;
    std::int64_t partner = 0;
};

struct SpecialRun {
    SpecialRun(const SpecialTypeRequest& request, RandomSource& rng, const RunControl& control)
        : request(request), rng(rng), control(control) {}

    const SpecialTypeRequest& request;
    RandomSource& rng;
    const RunControl& control;

    // The round number X and its partner Y of the last drawRoundPair; they keep their values
    // between attempts.
    std::int64_t roundX = 0;
    std::int64_t roundY = 0;

    SimplifiedAddSubState simplifiedAddSub;

    // Candidate texts already offered in this run (exact, byte for byte).
    std::unordered_set<std::string> seenTexts;
    // The vertical form's columns already on the sheet (operator and numbers), with fair draws.
    std::unordered_set<std::string> seenColumns;
    // How many accepted columns each operator of the vertical form has, with fair draws.
    std::map<std::string, std::int64_t> columnOperatorUses;
    // Attempts made so far, and the most the caller allows (0: no limit).
    std::int64_t attempts = 0;
    std::int64_t attemptLimit = 0;
    // Attempts since the last accepted exercise, and how many the stall rule allows (0: never
    // give up). The vertical form counts every column it draws as an attempt.
    std::int64_t sinceAcceptance = 0;
    std::int64_t stallLimit = 0;
    // Exercises accepted so far; set by whichever loop runs.
    int exercisesAccepted = 0;
    // Set when a loop ended because the attempt limit was reached, or by the stall rule.
    bool limitReached = false;
    bool stalled = false;
};

// Adds the candidate to the seen texts; false when it was already there (a duplicate).
bool isNewCandidate(SpecialRun& run, const std::string& candidate);

// The strict result check of the special kinds: with a result maximum above 0, a value must lie
// strictly inside the result range (a value equal to a bound within 1e-7 fails). Always true
// otherwise.
bool meetsResultRange(const SpecialTypeRequest& request, double value);

// The strict result check on the value of a candidate text.
bool passesResultCheck(const SpecialRun& run, const std::string& candidate);

// A calculation in ASCII signs ("37*99+37", "326-(126+48)") read as its numbers, operators and
// the numbers the one pair of brackets encloses (open, close: their positions, -1 without
// brackets). False for any other text.
bool readCalculation(std::string_view text, std::vector<double>& numbers, std::vector<char>& operators,
                     int& open, int& close);

// With fair draws, a calculation of the law and simplified-calculation kinds meets the settings as
// any calculation does: every number inside the operand range, no easy step where they are left
// out, and every value met on the way inside the result range (or not below zero without one).
// With the older draws (legacy, first fair) only the value is checked, against the result range
// (passesResultCheck).
bool calculationMeetsSettings(const SpecialRun& run, std::string_view candidate);

// The lowest number a kind draws freely: the operand minimum, not below zero, and above the
// numbers that make an easy step (0 for sums, 0 and 1 for products) where easy steps are left out.
std::int64_t lowestFreeNumber(const SpecialTypeRequest& request, std::int64_t easyBelow);

// Counts one attempt. False (and limitReached or stalled set) once the attempt limit or the stall
// budget has been used up, so a loop calls it at the top of every attempt and leaves when it says no.
bool takeAttempt(SpecialRun& run);

// Counts further candidates drawn within one attempt (the vertical form's redrawn columns).
void countExtraDraws(SpecialRun& run, std::int64_t draws);

// An exercise was accepted: the stall budget starts again.
void noteAcceptance(SpecialRun& run);

// Draws a round pair with n up to 9 in the request's operand range (drawRoundPair) and keeps it
// as the run's roundX and roundY.
RoundPair drawRunRoundPair(SpecialRun& run, const RoundMargins& margins);

// Builders: one per kind, each in its own file.
std::string buildAdditionLaw(SpecialRun& run);       // kind 3
std::string buildMultiplicationLaw(SpecialRun& run); // kind 4
std::string buildDistributiveLaw(SpecialRun& run);   // kind 5
std::string buildSimplifiedAddSub(SpecialRun& run);  // kind 6
std::string buildSimplifiedFourOps(SpecialRun& run); // kind 7
std::string buildComparison(SpecialRun& run);        // kind 9

// A comparison a pupil can answer: both sides of the "○" have a value (no division by zero).
bool hasComparableSides(std::string_view candidate);

// With fair draws, both sides of the comparison meet the settings as a calculation does: the easy
// steps left out, quotients within the decimal places, every value of a chain inside the result
// range (or not below zero without one). Always true with the legacy draws.
bool comparisonMeetsSettings(const SpecialTypeRequest& request, std::string_view candidate);

// The vertical form lays out whole blocks and has its own loop (set-up and finishing step are the
// frame's); it uses takeAttempt, isNewCandidate and passesResultCheck, keeps exercisesAccepted,
// and returns the last candidate.
std::string runVerticalForm(SpecialRun& run); // kind 10

} // namespace pellumo::core
