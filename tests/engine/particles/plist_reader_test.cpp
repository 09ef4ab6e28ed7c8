/*
 * Feeds small property-list documents, held as text, to the reader and checks the value tree it
 * fills in, or the refusal and its message. One test walks a document holding each kind of value,
 * one goes through a table of broken documents, and one calls the base64 decoder directly. The
 * tests share no state: each one, and each table row, starts from a fresh output value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/particles/PlistReader.h"

using engine::PlistValue;
namespace PlistReader = engine::PlistReader;

namespace {

// Wraps `body` in the XML declaration and a plist element, so a caller writes just the value under
// test. The malformed cases below call the reader directly, because some of them break this very
// wrapper.
bool parse(const std::string& body, PlistValue& out, std::string& error) {
    std::string doc = "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
    return PlistReader::parse(doc.data(), doc.size(), out, error);
}

TEST(PlistReader, ReadsEveryValueKindNested) {
    PlistValue root;
    std::string error;
    // The real has spaces around its number and the base64 is split over two indented lines, so
    // this one document also checks that white space inside both is accepted.
    ASSERT_TRUE(parse(R"(<dict>
        <key>name</key><string>flower &amp; shine</string>
        <key>rate</key><real> 12.5 </real>
        <key>count</key><integer>-3</integer>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>blob</key><data>
            aGVs
            bG8=
        </data>
        <key>list</key><array><integer>1</integer><dict><key>k</key><string></string></dict></array>
        </dict>)",
                      root, error))
        << error;
    ASSERT_EQ(root.type, PlistValue::Type::Dict);
    EXPECT_EQ(root.find("name")->text, "flower & shine");
    EXPECT_EQ(root.find("rate")->type, PlistValue::Type::Real);
    EXPECT_DOUBLE_EQ(root.find("rate")->number, 12.5);
    EXPECT_EQ(root.find("count")->type, PlistValue::Type::Integer);
    EXPECT_DOUBLE_EQ(root.find("count")->number, -3);
    EXPECT_DOUBLE_EQ(root.find("on")->number, 1);
    EXPECT_DOUBLE_EQ(root.find("off")->number, 0);
    // `aGVs` gives "hel" and `bG8=` gives "lo", so the bytes must join across the line break.
    EXPECT_EQ(std::string(root.find("blob")->bytes.begin(), root.find("blob")->bytes.end()),
              "hello");
    const PlistValue* list = root.find("list");
    // An assertion that ends the test, because the next lines index both items.
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_DOUBLE_EQ(list->items[0].number, 1);
    ASSERT_NE(list->items[1].find("k"), nullptr);
    // An empty string element is a present value with empty text; a missing key is a null pointer,
    // as the last check shows.
    EXPECT_EQ(list->items[1].find("k")->text, "");
    EXPECT_EQ(root.find("absent"), nullptr);
}

TEST(PlistReader, RejectsMalformedDocuments) {
    struct Case {
        const char* what;
        std::string doc;  // whole document
    };
    const std::string head = "<plist version=\"1.0\">";
    // These 100 arrays are properly closed, so the XML itself is sound and the refusal has to come
    // from the depth of nesting.
    std::string deep = head;
    for (int i = 0; i < 100; ++i) deep += "<array>";
    for (int i = 0; i < 100; ++i) deep += "</array>";
    deep += "</plist>";
    const Case cases[] = {
        {"not XML", "this is not xml"},
        {"unclosed element", head + "<dict><key>a</key><real>1</real>"},
        {"other root", "<html><dict/></html>"},
        {"empty plist", head + "</plist>"},
        {"two values", head + "<dict/><dict/></plist>"},
        {"key without value", head + "<dict><key>a</key></dict></plist>"},
        {"two keys in a row", head + "<dict><key>a</key><key>b</key><real>1</real></dict></plist>"},
        {"value without key", head + "<dict><real>1</real></dict></plist>"},
        {"bad real", head + "<dict><key>a</key><real>1.5x</real></dict></plist>"},
        {"empty integer", head + "<dict><key>a</key><integer/></dict></plist>"},
        {"unknown element", head + "<dict><key>a</key><float>1</float></dict></plist>"},
        {"bad base64", head + "<dict><key>a</key><data>ab$d</data></dict></plist>"},
        {"deep nesting", deep},
    };
    for (const Case& c : cases) {
        PlistValue out;
        // Declared inside the loop, so a message from an earlier case cannot satisfy the check
        // that this one gave a reason.
        std::string error;
        EXPECT_FALSE(PlistReader::parse(c.doc.data(), c.doc.size(), out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PlistReader, Base64RoundTripsEveryTailLength) {
    // Covers no padding, two signs and one; the last row puts a line break and a space inside the
    // groups: `YWJj` is "abc" and `ZA==` adds "d".
    const struct {
        const char* encoded;
        const char* decoded;
    } cases[] = {{"", ""}, {"YQ==", "a"}, {"YWI=", "ab"}, {"YWJj", "abc"}, {"YW\nJj ZA==", "abcd"}};
    for (const auto& c : cases) {
        std::vector<unsigned char> out;
        ASSERT_TRUE(PlistReader::decodeBase64(c.encoded, out)) << c.encoded;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.decoded);
    }
    std::vector<unsigned char> out;
    EXPECT_FALSE(PlistReader::decodeBase64("YQ==YQ==", out)) << "data after padding";
}

}  // namespace
