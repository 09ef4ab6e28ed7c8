// UTF-8 to UTF-16 for Java strings; bridge_test checks the same text through Java.

#include <gtest/gtest.h>

#include <string>

#include "platform/android/jni/JniString.h"

namespace {

TEST(JniString, Utf8BecomesUtf16WithOneReplacementPerIllFormedSequence) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"plain ascii ~", u"plain ascii ~"},
        {"\xc3\xa9", u"\u00e9"},
        {"\xe2\x82\xac\xe6\x97\xa5", u"\u20ac\u65e5"},
        {"\xf0\x9f\x91\xa7", u"\xd83d\xdc67"},  // U+1F467 as a surrogate pair
        {"\xf4\x8f\xbf\xbf", u"\xdbff\xdfff"},  // U+10FFFF, the last code point
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xed\xa0\x80", u"\xfffd\xfffd\xfffd"},  // an encoded surrogate: ED cannot take A0
        {"\xe2\x82", u"\xfffd"},                  // cut short: one sequence
        {"\xe2\x82z", u"\xfffdz"},
        {"\xc0\xaf", u"\xfffd\xfffd"},                      // overlong
        {"\xe0\x80\xaf", u"\xfffd\xfffd\xfffd"},            // overlong, three bytes
        {"\xf4\x90\x80\x80", u"\xfffd\xfffd\xfffd\xfffd"},  // past U+10FFFF
        {"\xf8\x88\x80\x80\x80", u"\xfffd\xfffd\xfffd\xfffd\xfffd"},
        {"\x80\xbf", u"\xfffd\xfffd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.utf8));
        EXPECT_EQ(jnihost::utf8ToUtf16(c.utf8), c.utf16);
    }
}

}  // namespace
