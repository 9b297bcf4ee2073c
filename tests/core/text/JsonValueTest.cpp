// The JSON reader of sheet files: valid JSON reads back as written, anything else is refused with
// the line and column of the problem, however it is broken.

#include <gtest/gtest.h>

#include "core/text/JsonValue.h"

using namespace pellumo::core;

// The value holds control characters, quotes, a backslash, the largest integer a double holds
// exactly, a negative fraction, nulls and empty containers. Both the indented and the compact text
// must read back equal to it.
TEST(JsonValue, writtenTextReadsBackTheSameValue) {
    JsonValue root = JsonValue::object();
    root.insert("title", JsonValue::string("三年级\t\"练习\"\\\n\x01"));
    root.insert("seed", JsonValue::number(9007199254740991.0));
    root.insert("ratio", JsonValue::number(-0.125));
    root.insert("flags",
                JsonValue::array({JsonValue::boolean(true), JsonValue::boolean(false), JsonValue()}));
    root.insert("empty", JsonValue::array());
    root.insert("nested", JsonValue::object());
    for (const std::string& text : {root.text(), root.compactText()}) {
        const JsonRead read = readJson(text);
        ASSERT_TRUE(read.value) << read.error << "\n" << text;
        EXPECT_EQ(*read.value, root) << text;
    }
}

TEST(JsonValue, escapesAndSurrogatePairsBecomeUtf8) {
    const JsonRead read = readJson(R"({"a": "\u4e09\ud83d\ude00\/\b\f\r"})");
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->find("a")->toString(), "三\xF0\x9F\x98\x80/\b\f\r");
}

TEST(JsonValue, brokenTextIsRefusedWithItsPlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Columns count characters, not bytes. In the last case the Chinese name takes three bytes,
    // yet the bad value is still reported at column 7.
    const Case cases[] = {
        {"", "第1行第1列：这里应该是一个对象"},
        {"\"text\"", "第1行第1列：这里应该是一个对象"},
        {"{\"a\": 1,\n \"b\" 2}", "第2行第6列：名称后面缺少“:”"},
        {"{\"a\": [1 2]}", "第1行第10列：两个值之间缺少“,”"},
        {"{\"a\": [1, \"x\"", "第1行第14列：数组没有以“]”结束"},
        {"{\"a\": [1, 2", "第1行第12列：文件在一个数的中间结束"},
        {"{\"a\": true", "第1行第11列：对象没有以“}”结束"},
        {"{\"a\": 01}", "第1行第9列：数写得不对"},
        {"{\"a\": 1.}", "第1行第9列：数写得不对"},
        {"{\"a\": tru}", "第1行第7列：这里的值不合规则"},
        {"{\"a\": \"\\x\"}", "第1行第10列：“\\”后面的转义写得不对"},
        {"{\"a\": \"\\ud800x\"}", "第1行第14列：“\\”后面的转义写得不对"},
        {"{\"a\": \"open}", "第1行第13列：文字缺少结尾的引号"},
        {"{\"a\": \"\xFF\"}", "第1行第8列：文字不是UTF-8编码"},
        {"{} {}", "第1行第4列：结尾后面还有多余的内容"},
        {"{\"三\": x}", "第1行第7列：这里的值不合规则"},
    };
    for (const Case& c : cases) {
        const JsonRead read = readJson(c.text);
        EXPECT_FALSE(read.value) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
    // A hundred nested arrays go past the depth limit, and the error points at the 65th opening
    // bracket.
    EXPECT_EQ(readJson(std::string(100, '[') + std::string(100, ']')).error, "第1行第65列：括号套得太深");
}
