// The web build's stand-ins for zlib's inflate and pugixml, checked against
// streams the real zlib wrote and documents as design tools write them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ParticleFixture.h"
#include "engine/particles/PlistReader.h"
#include "third_party/webcompat/zlib.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Fills a buffer with a repeatable sequence: i * 7 cycles every 256 bytes, and i >> 9 alters the
// cycle every 512. Byte 0 is 0 and byte 1 is 7, but byte 512 is 1, so a copy taken from the wrong
// place shows up in the comparison.
Bytes pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 7) ^ (i >> 9));
    return b;
}

// Inflates as the engine does: all input at once, output in 16 KiB chunks.
int inflateLikeTheEngine(const Bytes& in, int windowBits, Bytes& out) {
    // The zeroed struct leaves the allocator fields null, which in zlib's interface selects the
    // default allocator.
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) return Z_STREAM_ERROR;
    zs.next_in = in.data();
    zs.avail_in = uInt(in.size());
    unsigned char chunk[16384];
    int rc = Z_OK;
    // The loop can only end on a code other than Z_OK. Input that runs out before the stream ends
    // therefore has to come back as an error, or the loop would never finish.
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // What avail_out has lost is what this call wrote. A 300-byte result leaves 16084 of 16384
        // free, so 300 bytes are appended; 700000 bytes need at least 43 rounds. A chunk that came
        // with an error is dropped by the break above.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
    }
    inflateEnd(&zs);
    return rc;
}

// Computes the checksum that closes a zlib stream. Empty input gives 1; the single byte 97 makes
// both sums 98, so the result is 0x00620062.
uint32_t adler32(const Bytes& b) {
    uint32_t a = 1, s = 0;
    for (unsigned char c : b) {
        a = (a + c) % 65521;
        s = (s + a) % 65521;
    }
    return (s << 16) | a;
}

// The same deflate data the real zlib wrote, re-wrapped.
Bytes withGzipExtras(const Bytes& gz) {
    // The ten fixed header bytes are kept and the rest follows the new fields. This relies on the
    // input having no optional fields of its own, so that its deflate data starts at offset 10.
    Bytes out(gz.begin(), gz.begin() + 10);
    out[3] = 4 | 8 | 16 | 2;  // extra, name, comment, header crc
    // The extra field starts with its length, low byte first: 3, 0, then the three bytes "abc".
    // The fields must follow in the order extra, name, comment, header crc.
    for (int c : {3, 0, int('a'), int('b'), int('c')}) out.push_back(static_cast<unsigned char>(c));
    for (const char* s : {"braid.png", "a comment"}) {
        out.insert(out.end(), s, s + std::strlen(s));
        out.push_back(0);
    }
    // These two header crc bytes are fixed values, not computed from the header; the case that
    // uses them still expects Z_STREAM_END.
    out.push_back(0x12);
    out.push_back(0x34);
    out.insert(out.end(), gz.begin() + 10, gz.end());
    return out;
}

// Drops the 10-byte gzip header and the 8-byte trailer (crc and length), then puts a zlib header
// before the deflate data and the Adler-32 of the uncompressed bytes, high byte first, after it.
// `original` must be what `gz` was made from.
Bytes asZlib(const Bytes& gz, const Bytes& original) {
    Bytes out{0x78, 0xDA};
    out.insert(out.end(), gz.begin() + 10, gz.end() - 8);
    uint32_t a = adler32(original);
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<unsigned char>(a >> shift));
    return out;
}

// The window bits choose the wrapper: 15 + 32 detects gzip or zlib, 15 + 16 takes gzip, and plain
// 15 takes zlib.
TEST(WebCompatInflate, ReadsWhatZlibWrote) {
    const Bytes small = pattern(300);
    const Bytes large = pattern(700000);  // many output chunks
    const Bytes gzSmall = particletest::gzip(small);
    const Bytes gzLarge = particletest::gzip(large);
    struct Case {
        const char* what;
        Bytes stream;
        int windowBits;
        const Bytes* expect;
    };
    const Case cases[] = {
        {"gzip, detected", gzSmall, 15 + 32, &small},
        {"gzip, asked for", gzSmall, 15 + 16, &small},
        {"gzip with every optional header field", withGzipExtras(gzSmall), 15 + 32, &small},
        {"zlib, detected", asZlib(gzSmall, small), 15 + 32, &small},
        {"zlib, asked for", asZlib(gzSmall, small), 15, &small},
        {"gzip larger than many chunks", gzLarge, 15 + 32, &large},
    };
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_EQ(inflateLikeTheEngine(c.stream, c.windowBits, out), Z_STREAM_END) << c.what;
        EXPECT_TRUE(out == *c.expect) << c.what << ": " << out.size() << " bytes";
    }
}

TEST(WebCompatInflate, RefusesBrokenStreams) {
    const Bytes original = pattern(5000);
    const Bytes gz = particletest::gzip(original);
    // Cuts the 8-byte trailer and the last 4 bytes of deflate data.
    Bytes truncated(gz.begin(), gz.end() - 12);
    Bytes badCrc = gz;
    // The eighth byte from the end is the first of the stored crc, so the data itself still
    // inflates and the checksum alone is wrong.
    badCrc[gz.size() - 8] ^= 0xFF;
    Bytes badData = gz;
    badData[20] ^= 0x55;
    Bytes badAdler = asZlib(gz, original);
    badAdler.back() ^= 1;
    Bytes headerOnly(gz.begin(), gz.begin() + 10);
    struct Case {
        const char* what;
        Bytes stream;
        int windowBits;
    };
    const Case cases[] = {
        {"truncated", truncated, 15 + 32},
        {"wrong checksum", badCrc, 15 + 32},
        {"damaged data", badData, 15 + 32},
        {"wrong zlib checksum", badAdler, 15 + 32},
        {"header alone", headerOnly, 15 + 32},
        {"gzip where zlib is asked for", gz, 15},
        {"nothing", {}, 15 + 32},
    };
    for (const Case& c : cases) {
        Bytes out;
        int rc = inflateLikeTheEngine(c.stream, c.windowBits, out);
        EXPECT_NE(rc, Z_STREAM_END) << c.what;
        EXPECT_NE(rc, Z_OK) << c.what;
    }
}

// Property lists as design tools write them, through the engine's reader.
TEST(WebCompatXml, ReadsWhatDesignToolsWrite) {
    const std::string doc = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- written by a particle designer -->
<plist version="1.0">
<dict>
    <key>name</key><string><![CDATA[a <b> & c]]></string>
    <!-- a comment between entries -->
    <key>refs</key><string>&#65;&#x42;&lt;&gt;&quot;&apos;&amp;&#233;</string>
    <key>empty</key><string/>
    <key>spaced</key   ><real  >2.5</real  >
</dict>
</plist>
)";
    engine::PlistValue root;
    std::string error;
    ASSERT_TRUE(engine::PlistReader::parse(doc.data(), doc.size(), root, error)) << error;
    // CDATA text is taken literally, so its angle brackets and ampersand need no escapes.
    EXPECT_EQ(root.find("name")->text, "a <b> & c");
    // Decimal 65 and hex 42 give A and B; 233 lies beyond ASCII and must come out as the two UTF-8
    // bytes C3 A9.
    EXPECT_EQ(root.find("refs")->text, "AB<>\"'&\xC3\xA9");
    EXPECT_EQ(root.find("empty")->text, "");
    EXPECT_DOUBLE_EQ(root.find("spaced")->number, 2.5);
}

TEST(WebCompatXml, RefusesMalformedXml) {
    // Besides unclosed and mismatched markup, the list has an unknown entity, character numbers
    // XML does not allow (0 and one above 10FFFF), two root elements, text outside the root and an
    // empty document.
    const char* cases[] = {
        "<plist><dict></plist>",
        "<plist><string>a</strin></plist>",
        "<plist><string>a</string>",
        "<plist><string>&nope;</string></plist>",
        "<plist><string>&#0;</string></plist>",
        "<plist><string>&#x110000;</string></plist>",
        "<plist><!-- never closed </plist>",
        "<plist><string><![CDATA[never closed</string></plist>",
        "<plist/><plist/>",
        "<plist attr=\"unclosed></plist>",
        "text before <plist/>",
        "",
    };
    for (const char* doc : cases) {
        engine::PlistValue root;
        std::string error;
        EXPECT_FALSE(engine::PlistReader::parse(doc, std::strlen(doc), root, error)) << doc;
        // A refusal must also say why: false with an empty message fails here.
        EXPECT_FALSE(error.empty()) << doc;
    }
}

}  // namespace
