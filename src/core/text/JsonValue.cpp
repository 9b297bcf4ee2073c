#include "core/text/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pellumo::core {

JsonValue JsonValue::boolean(bool value) {
    JsonValue v;
    v.m_type = Type::Bool;
    v.m_bool = value;
    return v;
}

JsonValue JsonValue::number(double value) {
    JsonValue v;
    v.m_type = Type::Number;
    v.m_number = value;
    return v;
}

JsonValue JsonValue::string(std::string value) {
    JsonValue v;
    v.m_type = Type::String;
    v.m_string = std::move(value);
    return v;
}

JsonValue JsonValue::array(std::vector<JsonValue> items) {
    JsonValue v;
    v.m_type = Type::Array;
    v.m_items = std::move(items);
    return v;
}

JsonValue JsonValue::object() {
    JsonValue v;
    v.m_type = Type::Object;
    return v;
}

const JsonValue* JsonValue::find(std::string_view key) const {
    // The key is copied into a std::string for each lookup; a missing key gives nullptr.
    const auto at = m_members.find(std::string(key));
    return at == m_members.end() ? nullptr : &at->second;
}

void JsonValue::insert(const std::string& key, JsonValue value) {
    // Assigned by key, so a key inserted twice keeps the later value, as when a read object
    // repeats a name.
    m_members[key] = std::move(value);
}

void JsonValue::append(JsonValue value) {
    m_items.push_back(std::move(value));
}

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string numberText(double value) {
    // Whole values under 1e17 in size print as integers, so 3.0 gives "3" and -0.0 gives "0".
    // Other values use 17 significant digits, so 0.1 prints as 0.10000000000000001 and reads back
    // as the same double.
    if (std::floor(value) == value && std::fabs(value) < 1e17)
        return std::to_string(static_cast<long long>(value));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

void write(const JsonValue& value, int depth, std::string& out) {
    // Items sit four spaces per level deeper than the bracket that closes them: at depth 0 the
    // items get four spaces and the closing bracket none.
    const std::string indent(static_cast<std::size_t>(4 * (depth + 1)), ' ');
    const std::string closing(static_cast<std::size_t>(4 * depth), ' ');
    switch (value.type()) {
    case JsonValue::Type::Null:
        out += "null";
        return;
    case JsonValue::Type::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    case JsonValue::Type::Number:
        out += numberText(value.toNumber());
        return;
    case JsonValue::Type::String:
        out += quoted(value.toString());
        return;
    case JsonValue::Type::Array: {
        // An empty array or object still spans two lines; at depth 0 it is "[\n]".
        if (value.items().empty()) {
            out += "[\n" + closing + "]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < value.items().size(); ++i) {
            out += indent;
            write(value.items()[i], depth + 1, out);
            out += i + 1 < value.items().size() ? ",\n" : "\n";
        }
        out += closing + "]";
        return;
    }
    case JsonValue::Type::Object: {
        if (value.members().empty()) {
            out += "{\n" + closing + "}";
            return;
        }
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, member] : value.members()) {
            out += indent + quoted(key) + ": ";
            write(member, depth + 1, out);
            // i counts the members written so far, so no comma follows the last one.
            out += ++i < value.members().size() ? ",\n" : "\n";
        }
        out += closing + "}";
        return;
    }
    }
}

void writeCompact(const JsonValue& value, std::string& out) {
    switch (value.type()) {
    case JsonValue::Type::Array: {
        out += "[";
        for (std::size_t i = 0; i < value.items().size(); ++i) {
            out += i ? ", " : "";
            writeCompact(value.items()[i], out);
        }
        out += "]";
        return;
    }
    case JsonValue::Type::Object: {
        out += "{";
        bool first = true;
        for (const auto& [key, member] : value.members()) {
            out += first ? "" : ", ";
            first = false;
            out += quoted(key) + ": ";
            writeCompact(member, out);
        }
        out += "}";
        return;
    }
    default:
        // Scalars print the same either way; depth 0 only matters to containers.
        write(value, 0, out);
    }
}

// Containers may nest at most this deep. The top-level container has depth 1, so a 65th level is
// refused, which bounds the recursion of readValue.
constexpr int kDeepestNesting = 64;

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    JsonRead read() {
        JsonRead result;
        skipSpace();
        // Only an object or an array is accepted at the top; a bare number, string or literal is
        // refused here.
        if (m_at >= m_text.size() || (m_text[m_at] != '{' && m_text[m_at] != '['))
            return failed("这里应该是一个对象");
        JsonValue value;
        if (!readValue(value, 0))
            return failed(m_problem);
        skipSpace();
        // Anything but whitespace after the value is refused.
        if (m_at < m_text.size())
            return failed("结尾后面还有多余的内容");
        result.value = std::move(value);
        return result;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_problem;

    JsonRead failed(const std::string& problem) {
        int line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < m_at && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        // Characters, not bytes, from the start of the line.
        int column = 1;
        for (std::size_t i = lineStart; i < m_at && i < m_text.size(); ++i) {
            if ((static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80)
                ++column;
        }
        JsonRead result;
        result.error = "第" + std::to_string(line) + "行第" + std::to_string(column) + "列：" + problem;
        return result;
    }

    // Keeps only the first problem, so the message matches the earliest failure. It always returns
    // false, so callers can return its result directly.
    bool fail(const char* problem) {
        if (m_problem.empty())
            m_problem = problem;
        return false;
    }

    void skipSpace() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    bool word(std::string_view expected) {
        // "tru]" fails here. Text after a complete word, as in "truex", is left for the caller,
        // which then finds no comma or closing bracket.
        if (m_text.substr(m_at, expected.size()) != expected)
            return fail("这里的值不合规则");
        m_at += expected.size();
        return true;
    }

    bool readValue(JsonValue& out, int depth) {
        skipSpace();
        if (m_at >= m_text.size())
            return fail("这里的值不合规则");
        switch (m_text[m_at]) {
        case '{':
            return readObject(out, depth + 1);
        case '[':
            return readArray(out, depth + 1);
        case '"': {
            std::string text;
            if (!readString(text))
                return false;
            out = JsonValue::string(std::move(text));
            return true;
        }
        case 't':
            // The value is set before the word is checked; if the word fails, the whole read fails
            // anyway.
            out = JsonValue::boolean(true);
            return word("true");
        case 'f':
            out = JsonValue::boolean(false);
            return word("false");
        case 'n':
            out = JsonValue();
            return word("null");
        default:
            // Any other character is tried as a number, so a stray letter is reported by
            // readNumber.
            return readNumber(out);
        }
    }

    bool readNumber(JsonValue& out) {
        const std::size_t start = m_at;
        if (m_at < m_text.size() && m_text[m_at] == '-')
            ++m_at;
        auto digits = [this] {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            return m_at - from;
        };
        const std::size_t whole = digits();
        if (whole == 0)
            return fail(m_at >= m_text.size() ? "文件在一个数的中间结束" : "这里的值不合规则");
        // A leading zero may only stand alone: "0" and "0.5" pass, while "01" and "-01" fail.
        if (whole > 1 && m_text[m_at - whole] == '0')
            return fail("数写得不对");
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            if (digits() == 0)
                return fail("数写得不对");
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (digits() == 0)
                return fail("数写得不对");
        }
        // The top level is always an object or an array, so a number that runs to the end of the
        // text can never be closed.
        if (m_at >= m_text.size())
            return fail("文件在一个数的中间结束");
        // Copied so that strtod sees a terminated string and stops at the number's end.
        const std::string text(m_text.substr(start, m_at - start));
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // Rejects values too large for a double, such as 1e400, which strtod gives as infinity.
        if (!std::isfinite(value))
            return fail("数写得不对");
        out = JsonValue::number(value);
        return true;
    }

    // Handles code points up to 0x10FFFF from escapes: 0xE9 gives C3 A9, and a surrogate pair's
    // combined value takes four bytes.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool hex4(std::uint32_t& code) {
        if (m_at + 4 > m_text.size())
            return fail("“\\”后面的转义写得不对");
        code = 0;
        // Base 16 in either letter case. All four characters must be hex digits, so "00g1" fails.
        const auto [end, error] = std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, code, 16);
        if (error != std::errc() || end != m_text.data() + m_at + 4)
            return fail("“\\”后面的转义写得不对");
        m_at += 4;
        return true;
    }

    // One UTF-8 character of a string, checked.
    bool takeUtf8(std::string& out) {
        // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3 and 11110xxx 4.
        // Each following byte must be 10xxxxxx.
        const auto lead = static_cast<unsigned char>(m_text[m_at]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || m_at + static_cast<std::size_t>(length) > m_text.size())
            return fail("文字不是UTF-8编码");
        for (int i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(m_text[m_at + static_cast<std::size_t>(i)]) & 0xC0) != 0x80)
                return fail("文字不是UTF-8编码");
        }
        out.append(m_text.substr(m_at, static_cast<std::size_t>(length)));
        m_at += static_cast<std::size_t>(length);
        return true;
    }

    bool readString(std::string& out) {
        ++m_at; // the opening quote
        while (true) {
            if (m_at >= m_text.size())
                return fail("文字缺少结尾的引号");
            const char c = m_text[m_at];
            if (c == '"') {
                ++m_at;
                return true;
            }
            // A raw control character, such as a line break, is not allowed inside a string and is
            // reported as an unclosed string.
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("文字缺少结尾的引号");
            if (c != '\\') {
                if (!takeUtf8(out))
                    return false;
                continue;
            }
            ++m_at;
            if (m_at >= m_text.size())
                return fail("文字缺少结尾的引号");
            const char escape = m_text[m_at++];
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                out += escape;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00) {
                    std::uint32_t low = 0;
                    if (m_text.substr(m_at, 2) != "\\u")
                        return fail("“\\”后面的转义写得不对");
                    m_at += 2;
                    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return fail("“\\”后面的转义写得不对");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    return fail("“\\”后面的转义写得不对");
                }
                appendUtf8(out, code);
                break;
            }
            default:
                return fail("“\\”后面的转义写得不对");
            }
        }
    }

    bool readArray(JsonValue& out, int depth) {
        // depth already counts this array, since readValue passed depth + 1.
        if (depth > kDeepestNesting)
            return fail("括号套得太深");
        ++m_at;
        out = JsonValue::array();
        skipSpace();
        // Checked only right after the bracket, so "[]" is empty, while "[1,]" sends ']' to
        // readValue, which fails in readNumber.
        if (m_at < m_text.size() && m_text[m_at] == ']') {
            ++m_at;
            return true;
        }
        while (true) {
            JsonValue item;
            if (!readValue(item, depth))
                return false;
            out.append(std::move(item));
            skipSpace();
            if (m_at >= m_text.size())
                return fail("数组没有以“]”结束");
            if (m_text[m_at] == ']') {
                ++m_at;
                return true;
            }
            if (m_text[m_at] != ',')
                return fail("两个值之间缺少“,”");
            ++m_at;
        }
    }

    bool readObject(JsonValue& out, int depth) {
        if (depth > kDeepestNesting)
            return fail("括号套得太深");
        ++m_at;
        out = JsonValue::object();
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == '}') {
            ++m_at;
            return true;
        }
        while (true) {
            skipSpace();
            if (m_at >= m_text.size())
                return fail("对象没有以“}”结束");
            // Names must be strings; this also catches a trailing comma, as in {"a": 1,}.
            if (m_text[m_at] != '"')
                return fail("这里的值不合规则");
            std::string key;
            if (!readString(key))
                return false;
            skipSpace();
            if (m_at >= m_text.size() || m_text[m_at] != ':')
                return fail("名称后面缺少“:”");
            ++m_at;
            JsonValue member;
            // Members pass the object's depth on; readValue adds one only for a nested container.
            if (!readValue(member, depth))
                return false;
            out.insert(key, std::move(member));
            skipSpace();
            if (m_at >= m_text.size())
                return fail("对象没有以“}”结束");
            if (m_text[m_at] == '}') {
                ++m_at;
                return true;
            }
            if (m_text[m_at] != ',')
                return fail("两个值之间缺少“,”");
            ++m_at;
        }
    }
};

} // namespace

std::string JsonValue::text() const {
    std::string out;
    write(*this, 0, out);
    // The indented text ends with a line feed; compactText adds none.
    return out + "\n";
}

std::string JsonValue::compactText() const {
    std::string out;
    writeCompact(*this, out);
    return out;
}

JsonRead readJson(std::string_view text) {
    // A fresh Reader per call, so no position or problem carries over.
    return Reader(text).read();
}

} // namespace pellumo::core
