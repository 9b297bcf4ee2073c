#include "grading/AnswerCheck.h"

#include <algorithm>
#include <cmath>

namespace pellumo::grading {

namespace {

// Floor of a digit's share, so that a single share rounded to zero does not make an answer
// infinitely unlikely: the model is never that sure.
constexpr double kMinShare = 1e-6;

double logShare(const DigitReading& cell, int digit) {
    return std::log(std::max(cell.shares[size_t(digit)], kMinShare));
}

bool onlyDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

const char* verdictCaption(Verdict verdict) {
    switch (verdict) {
    case Verdict::Right:
        return "对";
    case Verdict::Wrong:
        return "错";
    case Verdict::Empty:
        return "空";
    case Verdict::Unsure:
        break;
    }
    return "待确认";
}

const char* verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Right:
        return "right";
    case Verdict::Wrong:
        return "wrong";
    case Verdict::Empty:
        return "empty";
    case Verdict::Unsure:
        break;
    }
    return "unsure";
}

AnswerCheck checkAnswer(const std::vector<DigitReading>& cells, std::string_view expected,
                        const CheckThresholds& thresholds) {
    std::vector<const DigitReading*> written;
    for (const DigitReading& cell : cells) {
        if (!cell.empty)
            written.push_back(&cell);
    }
    AnswerCheck check;
    if (written.empty())
        return check;
    for (const DigitReading* cell : written)
        check.read += char('0' + cell->best());
    if (!onlyDigits(expected)) {
        check.verdict = Verdict::Unsure;
        return check;
    }

    if (written.size() != expected.size()) {
        const bool sure = std::all_of(written.begin(), written.end(), [&](const DigitReading* cell) {
            return cell->shares[size_t(cell->best())] >= thresholds.lengthConfidence;
        });
        check.verdict = sure ? Verdict::Wrong : Verdict::Unsure;
        check.margin = -INFINITY;
        return check;
    }

    // Likelihood of the expected digits, and of the best answer that differs from it: the
    // most likely reading when that differs, otherwise the expected answer with the one digit
    // changed that costs least.
    double expectedLog = 0;
    double bestLog = 0;
    for (size_t i = 0; i < written.size(); ++i) {
        expectedLog += logShare(*written[i], expected[i] - '0');
        bestLog += logShare(*written[i], written[i]->best());
    }
    double otherLog = -INFINITY;
    if (check.read != expected) {
        otherLog = bestLog;
    } else {
        for (size_t i = 0; i < written.size(); ++i) {
            for (int digit = 0; digit < 10; ++digit) {
                if (digit != expected[i] - '0') {
                    otherLog = std::max(otherLog, expectedLog - logShare(*written[i], expected[i] - '0') +
                                                      logShare(*written[i], digit));
                }
            }
        }
    }
    check.margin = expectedLog - otherLog;
    if (check.margin >= thresholds.rightMargin)
        check.verdict = Verdict::Right;
    else if (check.margin <= -thresholds.wrongMargin)
        check.verdict = Verdict::Wrong;
    else
        check.verdict = Verdict::Unsure;
    return check;
}

} // namespace pellumo::grading
