#pragma once
// A template's formula read once into a tree, so that a draw of numbers can be judged quickly and
// by every result a pupil works out: each operation of the formula is one such result (in
// "<SZ3>-<SZ1>*<SZ2>" the product, then the difference). Grammar: expression = term {(+|-) term};
// term = factor {(*|/) factor}; factor = {+|-} primary {%}; primary = number | <SZ1> … <SZ6> |
// "(" expression ")". The arithmetic is that of the expression evaluator (doubles, left to right,
// "x%" is x / 100), so a value here equals the value the answer key shows.

#include <optional>
#include <string_view>
#include <vector>

namespace pellumo::core {

class FormulaTree {
public:
    // Empty when the expression is incomplete or holds anything else (a unit must be split off).
    static std::optional<FormulaTree> parse(std::string_view expression);

    struct Result {
        double value = 0;
        // The value of every + - * / of the formula that works with a drawn number, the last one
        // included. A group of written numbers alone, such as the "1-2/5" of "<SZ1>*(1-2/5)", is a
        // given fraction or share, not a result the pupil works out, and is no step.
        std::vector<double> steps;
        std::vector<double> quotients; // the value of every such division
    };
    // numbers[i - 1] stands for <SZi>; an index beyond them counts as 0.
    Result evaluate(const std::vector<double>& numbers) const;

    // The placeholder indexes the formula uses, as a bit set (bit i for <SZi>).
    unsigned placeholders() const { return m_placeholders; }
    // Decimal places of the numbers written in the formula, added up (π as 3.14 gives 2).
    int constantPlaces() const { return m_constantPlaces; }
    bool hasPercent() const { return m_hasPercent; }
    // Whether the formula works with shares: a written number is divided ("1/<SZ1>" is a day's
    // share of the whole work), a written fraction or group divides ("<SZ1>/(1-2/5)"), or a
    // written whole stands beside a quotient ("1-<SZ2>/<SZ1>"). Its results may then be fractions
    // or decimals even when every drawn number is whole.
    bool hasWrittenShares() const { return m_hasWrittenShares; }
    // Whether the formula only adds and subtracts.
    bool onlyAddsAndSubtracts() const { return m_onlyAdditive; }

private:
    enum class Op { Number, Placeholder, Add, Subtract, Multiply, Divide, Negate, Percent };
    struct Node {
        Op op = Op::Number;
        double number = 0; // Number: its value; Placeholder: its index
        int left = -1;
        int right = -1;
        bool drawn = false; // whether a drawn number (<SZi>) is part of it, set once when parsed
    };
    friend class FormulaTreeParser;

    double evaluateNode(int node, const std::vector<double>& numbers, Result& result) const;
    bool usesPlaceholder(int node) const;
    bool containsDivision(int node) const;
    bool makesShares(Op op, int left, int right) const;

    std::vector<Node> m_nodes;
    int m_root = -1;
    unsigned m_placeholders = 0;
    int m_constantPlaces = 0;
    bool m_hasPercent = false;
    bool m_hasWrittenShares = false;
    bool m_onlyAdditive = true;
};

} // namespace pellumo::core
