#pragma once
// A JSON document read into values (objects keep their keys in file order), and JSON text
// written from them. Small files of the program's own (sheet files) are read with it; the reader
// refuses anything that is not complete, valid JSON and says where and why, in Chinese.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellumo::core {

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue boolean(bool value);
    static JsonValue number(double value);
    static JsonValue string(std::string value);
    static JsonValue array(std::vector<JsonValue> items = {});
    static JsonValue object();

    Type type() const { return m_type; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }

    bool toBool() const { return m_bool; }
    double toNumber() const { return m_number; }
    const std::string& toString() const { return m_string; }
    const std::vector<JsonValue>& items() const { return m_items; }
    // Object members; insert replaces a member of the same key.
    const std::map<std::string, JsonValue>& members() const { return m_members; }
    const JsonValue* find(std::string_view key) const;
    void insert(const std::string& key, JsonValue value);
    void append(JsonValue value);

    // Indented text: four spaces a level, members in key order, one array item a line.
    std::string text() const;
    // One line: {"a": 1, "b": [true, false]}, members in key order.
    std::string compactText() const;

    bool operator==(const JsonValue&) const = default;

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    std::vector<JsonValue> m_items;
    std::map<std::string, JsonValue> m_members;
};

struct JsonRead {
    std::optional<JsonValue> value;
    // Why the text is not JSON: "第3行第7列：两个值之间缺少“,”" (empty with a value).
    std::string error;
};

JsonRead readJson(std::string_view text);

} // namespace pellumo::core
