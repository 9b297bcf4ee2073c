// pellumo-cli eval EXPR: the evaluator's answer text for an exercise in ASCII form.

#include <iostream>

#include "CliCommand.h"
#include "CommandLine.h"
#include "core/engine/ExpressionEvaluator.h"

namespace pellumo::cli {

namespace {

int runEval(const CliArgs& args) {
    CommandLine line("pellumo-cli eval", "算式",
                     "按出题程序的读法算出算式（数、+ - * /、括号）的得数：\"7/2\" 得 3.5，\"1/0\" 得 "
                     "Infinity。\n"
                     "以 - 开头的算式照样可写（pellumo-cli eval -1+2）；几个词合成一个算式。");
    line.setNotes("退出状态：0 算出，1 不是算式，2 参数有误");
    if (const auto status = line.parseOrExit(args))
        return *status;
    if (line.positional().empty())
        return line.usageError("缺少算式（例如 pellumo-cli eval \"1+2*3\"）");
    // Several words are one expression: blanks carry no meaning in it.
    std::string expression;
    for (const auto& word : line.positional())
        expression += (expression.empty() ? "" : " ") + word;
    const std::string answer = core::ExpressionEvaluator::evaluate(expression);
    std::cout << answer << '\n';
    if (answer.empty()) {
        std::cerr << "pellumo-cli eval: 不是算式：" << expression << '\n';
        return 1;
    }
    return 0;
}

const CliRegistration reg{"eval", "算一个算式的得数（如 \"1+2*3\" 得 7）", runEval};

} // namespace

} // namespace pellumo::cli
