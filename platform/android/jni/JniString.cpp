/*
 * Makes Java strings from UTF-8 by decoding to UTF-16 first, because JNI's own byte-string
 * constructor expects modified UTF-8, which encodes characters beyond U+FFFF differently.
 * Malformed input becomes U+FFFD instead of failing.
 */
#include "platform/android/jni/JniString.h"

namespace jnihost {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

bool inRange(unsigned char c, unsigned char lo, unsigned char hi) {
    return c >= lo && c <= hi;
}

void appendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(char16_t(cp));
        return;
    }
    // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, whose top bits 0x3D give D83D
    // and low ten bits 0x200 give DE00.
    cp -= 0x10000;
    out.push_back(char16_t(0xD800 + (cp >> 10)));
    out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
}
}  // namespace

std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = s[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The length and the allowed range of the second byte follow from the
        // lead; the ranges exclude overlong forms, surrogates and values past U+10FFFF.
        int length = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp = 0;
        if (inRange(lead, 0xC2, 0xDF)) {
            length = 2;
            cp = lead & 0x1F;
        } else if (inRange(lead, 0xE0, 0xEF)) {
            length = 3;
            cp = lead & 0x0F;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (inRange(lead, 0xF0, 0xF4)) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        }
        size_t used = 1;
        // Length is still 0 for a lead of 80 to C1 or F5 to FF, so that byte alone is replaced.
        bool ok = length > 0;
        for (int k = 1; ok && k < length; ++k) {
            if (i + k >= n || !inRange(s[i + k], k == 1 ? lo : 0x80, k == 1 ? hi : 0xBF)) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
            ++used;
        }
        if (ok) {
            appendCodePoint(out, cp);
        } else {
            out.push_back(kReplacement);
        }
        // Skips only the bytes accepted, so the offending one is read again as a lead: E2 82 41
        // gives one U+FFFD, then "A".
        i += used;
    }
    return out;
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 code unit");
    // The explicit length keeps embedded NULs. On failure the result is null with an exception
    // pending, which the caller must clear.
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
}

}  // namespace jnihost
