/*
 * Parses a formula by recursive descent into a flat vector of nodes inside FormulaTree, then
 * evaluates that tree for each draw of numbers. FormulaTreeParser, a friend class, writes the
 * nodes and the summary flags while it parses: placeholders used, decimal places of constants,
 * percent, written shares and only-additive. Every later query is therefore a field read. Nodes
 * refer to their children by index, and each child is pushed before its parent. Evaluation
 * recurses from the root and records each operation that involves a drawn number.
 */
#include "core/wordproblems/FormulaTree.h"

#include "core/text/AsciiDigit.h"
#include <charconv>
#include <string_view>

namespace pellumo::core {

namespace {

// Deeper than any formula a template holds; it bounds the recursion on any input.
constexpr int kMaxDepth = 100;

} // namespace

class FormulaTreeParser {
public:
    FormulaTreeParser(std::string_view text, FormulaTree& tree) : m_text(text), m_tree(tree) {}

    // The expression must consume the whole text, so "<SZ1>+2)" leaves the ")" unread and fails.
    bool parse() {
        m_tree.m_root = expression(0);
        skipBlanks();
        return m_tree.m_root >= 0 && m_at == m_text.size();
    }

private:
    using Op = FormulaTree::Op;

    void skipBlanks() {
        // Only the space counts as a blank; any other whitespace stops the parse.
        while (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
    }
    bool next(char c) {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // A node is drawn when it is a placeholder or either child is drawn, so the flag is computed
    // once from children already in the vector.
    int add(Op op, double number = 0, int left = -1, int right = -1) {
        const bool drawn =
            op == Op::Placeholder || m_tree.usesPlaceholder(left) || m_tree.usesPlaceholder(right);
        m_tree.m_nodes.push_back({op, number, left, right, drawn});
        return static_cast<int>(m_tree.m_nodes.size()) - 1;
    }

    int expression(int depth) {
        int left = term(depth);
        while (left >= 0) {
            if (next('+'))
                left = binary(Op::Add, left, term(depth));
            else if (next('-'))
                left = binary(Op::Subtract, left, term(depth));
            else
                break;
        }
        return left;
    }
    int term(int depth) {
        int left = factor(depth);
        while (left >= 0) {
            if (next('*'))
                left = binary(Op::Multiply, left, factor(depth));
            else if (next('/'))
                left = binary(Op::Divide, left, factor(depth));
            else
                break;
        }
        return left;
    }
    int binary(Op op, int left, int right) {
        // A missing right operand, as in "<SZ1>+", returns -1; the loops above then stop, and -1
        // carries up until the parse fails.
        if (right < 0)
            return -1;
        if (op == Op::Multiply || op == Op::Divide)
            m_tree.m_onlyAdditive = false;
        // This is judged from the children before the node is added. In "1-<SZ2>/<SZ1>" the left 1
        // is written and the right holds a division, so the flag is set.
        if (m_tree.makesShares(op, left, right))
            m_tree.m_hasWrittenShares = true;
        return add(op, 0, left, right);
    }
    int factor(int depth) {
        // Depth grows with each nested group or sign, so a long run of signs or brackets fails
        // here instead of recursing without bound.
        if (depth > kMaxDepth)
            return -1;
        // A leading plus adds no node, so "+<SZ1>" parses as <SZ1>.
        if (next('+'))
            return factor(depth + 1);
        if (next('-')) {
            const int operand = factor(depth + 1);
            return operand < 0 ? -1 : add(Op::Negate, 0, operand);
        }
        int value = primary(depth);
        // Each percent sign divides by 100 again, so "50%%" evaluates to 0.005.
        while (value >= 0 && next('%')) {
            m_tree.m_hasPercent = true;
            m_tree.m_onlyAdditive = false;
            value = add(Op::Percent, 0, value);
        }
        return value;
    }
    int primary(int depth) {
        skipBlanks();
        if (m_at >= m_text.size())
            return -1;
        if (next('(')) {
            const int inner = expression(depth + 1);
            // A group adds no node of its own and returns its inner expression's index; a missing
            // ")" fails.
            return inner >= 0 && next(')') ? inner : -1;
        }
        const std::string_view rest = m_text.substr(m_at);
        // Only <SZ1> … <SZ6> are placeholders. "<SZ7>" falls through to the number reading, which
        // finds no digit and fails.
        if (rest.size() >= 5 && rest.starts_with("<SZ") && rest[3] >= '1' && rest[3] <= '6' &&
            rest[4] == '>') {
            const int index = rest[3] - '0';
            m_at += 5;
            // Bit i stands for <SZi>, so bit 0 is never set; <SZ3> sets the value 8.
            m_tree.m_placeholders |= 1u << index;
            return add(Op::Placeholder, index);
        }
        std::size_t end = m_at;
        while (end < m_text.size() && isDigit(m_text[end]))
            ++end;
        // A dot must be followed by at least one digit, so "3." fails.
        std::size_t places = 0;
        if (end < m_text.size() && m_text[end] == '.') {
            const std::size_t dot = end++;
            while (end < m_text.size() && isDigit(m_text[end]))
                ++end;
            places = end - dot - 1;
            if (places == 0)
                return -1;
        }
        if (end == m_at)
            return -1;
        double value = 0;
        std::from_chars(m_text.data() + m_at, m_text.data() + end, value);
        m_at = end;
        // Places add up over all constants, so "3.14*<SZ1>*0.5" gives 3.
        m_tree.m_constantPlaces += static_cast<int>(places);
        return add(Op::Number, value);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    FormulaTree& m_tree;
};

std::optional<FormulaTree> FormulaTree::parse(std::string_view expression) {
    FormulaTree tree;
    FormulaTreeParser parser(expression, tree);
    if (!parser.parse())
        return std::nullopt;
    return tree;
}

FormulaTree::Result FormulaTree::evaluate(const std::vector<double>& numbers) const {
    Result result;
    result.value = evaluateNode(m_root, numbers, result);
    return result;
}

bool FormulaTree::usesPlaceholder(int index) const {
    // A missing child (-1) counts as not drawn, so add can be called with absent operands.
    return index >= 0 && m_nodes[static_cast<std::size_t>(index)].drawn;
}

bool FormulaTree::makesShares(Op op, int left, int right) const {
    // A written side holds no drawn number, as with a constant or "(1-2/5)".
    const bool writtenLeft = !usesPlaceholder(left);
    const bool writtenRight = !usesPlaceholder(right);
    if (op == Op::Divide) {
        // "1/<SZ1>", or a divisor that is a written fraction or group: "/(1-2/5)", "/(3/4)". A
        // plain written divisor ("/2" of a triangle's area) keeps its results whole.
        const bool plainDivisor = m_nodes[static_cast<std::size_t>(right)].op == Op::Number;
        // In "<SZ1>/2" the right side is a plain Number, so there are no shares. In "<SZ1>/(3/4)"
        // the right side is written but is a Divide node, so there are shares.
        return writtenLeft || (writtenRight && !plainDivisor);
    }
    // The whole beside a share of it: "1-<SZ2>/<SZ1>".
    return (op == Op::Add || op == Op::Subtract) &&
           ((writtenLeft && containsDivision(right)) || (writtenRight && containsDivision(left)));
}

bool FormulaTree::containsDivision(int index) const {
    if (index < 0)
        return false;
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    // Walks the whole subtree, so a Divide anywhere below counts, even under a Negate or Percent.
    return node.op == Op::Divide || containsDivision(node.left) || containsDivision(node.right);
}

double FormulaTree::evaluateNode(int index, const std::vector<double>& numbers, Result& result) const {
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    switch (node.op) {
    case Op::Number:
        return node.number;
    case Op::Placeholder: {
        const auto i = static_cast<std::size_t>(node.number);
        // The placeholder index is kept in the node's number field; an index of 0 or one past the
        // drawn numbers reads 0.
        return i >= 1 && i <= numbers.size() ? numbers[i - 1] : 0.0;
    }
    case Op::Negate:
        return -evaluateNode(node.left, numbers, result);
    case Op::Percent:
        return evaluateNode(node.left, numbers, result) / 100;
    default:
        break;
    }
    // The left side is evaluated before the right, so steps are recorded in working order: in
    // "<SZ3>-<SZ1>*<SZ2>" the product is pushed before the difference.
    const double left = evaluateNode(node.left, numbers, result);
    const double right = evaluateNode(node.right, numbers, result);
    double value = 0;
    switch (node.op) {
    case Op::Add:
        value = left + right;
        break;
    case Op::Subtract:
        value = left - right;
        break;
    case Op::Multiply:
        value = left * right;
        break;
    default:
        // Only Divide reaches here; a zero divisor follows double arithmetic and gives an infinity
        // or NaN.
        value = left / right;
        break;
    }
    // Operations on written numbers alone, such as the "2/5" in "<SZ1>*(1-2/5)", are computed but
    // never recorded as steps or quotients.
    if (usesPlaceholder(index)) {
        if (node.op == Op::Divide)
            result.quotients.push_back(value);
        result.steps.push_back(value);
    }
    return value;
}

} // namespace pellumo::core
