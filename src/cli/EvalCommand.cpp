// pellumo-cli eval EXPR: the evaluator's answer text for an exercise in ASCII form.

#include <iostream>

#include "CliArgs.h"
#include "CliCommand.h"
#include "core/engine/ExpressionEvaluator.h"

namespace pellumo::cli {

namespace {

int runEval(const CliArgs& args) {
    const ParsedArgs parsed = parseArgs(args, {}, {});
    if (!parsed.ok() || parsed.positional.empty()) {
        std::cerr << "pellumo-cli eval: " << (parsed.ok() ? "missing expression" : parsed.error)
                  << "\nUsage: pellumo-cli eval EXPR   (for example: pellumo-cli eval \"1+2*3\")\n";
        return 2;
    }
    // Several words are one expression: blanks carry no meaning in it.
    std::string expression;
    for (const auto& word : parsed.positional)
        expression += (expression.empty() ? "" : " ") + word;
    const std::string answer = core::ExpressionEvaluator::evaluate(expression);
    std::cout << answer << '\n';
    if (answer.empty()) {
        std::cerr << "pellumo-cli eval: not an arithmetic expression: " << expression << '\n';
        return 1;
    }
    return 0;
}

const CliRegistration reg{
    "eval",
    "EXPR\n"
    "      Print the answer of an arithmetic expression (numbers, + - * /, parentheses),\n"
    "      as the generators read it: \"7/2\" gives 3.5, \"1/0\" gives Infinity.",
    runEval};

} // namespace

} // namespace pellumo::cli
