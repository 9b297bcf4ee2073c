#pragma once
// Checks a written answer against the answer the sheet expects. The expected answer is known,
// so the question is not "what was written?" but "is the expected answer clearly the most
// likely reading, clearly not, or can the digits not tell?": the likelihood of the expected
// digits is compared with that of the most likely other answer.
//   对     the expected answer is far more likely than any other
//   错     another answer is far more likely (with what was read)
//   空     nothing was written
//   待确认 the evidence is too weak either way: a person decides

#include <string>
#include <string_view>
#include <vector>

#include "grading/DigitReader.h"

namespace pellumo::grading {

enum class Verdict { Right, Wrong, Empty, Unsure };

// The caption a teacher sees ("对", "错", "空", "待确认") and the name in JSON ("right", …).
const char* verdictCaption(Verdict verdict);
const char* verdictName(Verdict verdict);

struct AnswerCheck {
    Verdict verdict = Verdict::Empty;
    std::string read; // the most likely digits written, left to right; empty when nothing was
    // Natural log of (likelihood of the expected answer / of the best other answer); −∞ when
    // the number of digits written differs from the expected one's, 0 when nothing was checked.
    double margin = 0;
};

struct CheckThresholds {
    // The expected answer is right when it is this many times more likely than any other
    // answer (as a natural log), wrong when another is this many times more likely.
    double rightMargin = 3.0;
    double wrongMargin = 3.0;
    // An answer of another length than the expected one is wrong only when every digit read
    // has at least this share; otherwise a person decides.
    double lengthConfidence = 0.6;
};

// Checks the digits read from an answer's cells (in writing order; empty cells are skipped,
// so an answer may start in any cell) against the expected digits. An expected answer that
// is not made of digits 0–9 cannot be checked here and is 待确认 unless nothing was written.
AnswerCheck checkAnswer(const std::vector<DigitReading>& cells, std::string_view expected,
                        const CheckThresholds& thresholds = {});

} // namespace pellumo::grading
