/*
 * Gives each particle test its own temporary asset folder and a list of the lines logged while it
 * runs, and builds the files the tests load. SetUp points the engine's file system and log at the
 * fixture, and TearDown undoes this after the scene and the cached textures are dropped. The
 * writers all end in writeFile, while pngBytes, gzip and base64 can be chained to make a picture
 * embedded in a plist.
 */
#include "ParticleFixture.h"

#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace particletest {

void AssetDirTest::SetUp() {
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tressoria-particles-XXXXXX";
    dir = ::mkdtemp(pattern);
    engine::FileSystem::setAssetRoot(dir);
    // The sink captures this, so it must be taken out before the fixture is destroyed; TearDown
    // does that.
    engine::setLogSink([this](const std::string& l) { lines.push_back(l); });
    engine::Director::instance().reset();
}

void AssetDirTest::TearDown() {
    engine::Director::instance().reset();
    // Tests reuse relative names such as dot.png for their own pictures, so cached textures must
    // not carry over to the next test.
    engine::TextureCache::instance().removeAll();
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(dir);
}

// The relative path must not begin with a slash, because joining an absolute path would discard
// dir. The temporary stream closes at the end of its statement, so the file is complete on return.
void AssetDirTest::writeFile(const std::string& relative, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(dir) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void AssetDirTest::writePng(const std::string& relative, int w, int h) {
    std::vector<unsigned char> bytes = pngBytes(w, h);
    writeFile(relative, std::string(bytes.begin(), bytes.end()));
}

// The map puts the keys in alphabetical order, and extra follows them inside the same dict.
// Nothing is escaped, so keys and extra must already be valid XML.
void AssetDirTest::writePlist(const std::string& relative,
                              const std::map<std::string, double>& keys, const std::string& extra) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict>\n";
    for (const auto& [k, v] : keys) {
        char buf[64];
        // Nine significant digits are enough to bring a float back unchanged, and short values
        // stay short: 0.5 is written as 0.5.
        std::snprintf(buf, sizeof buf, "%.9g", v);
        xml += "<key>" + k + "</key><real>" + buf + "</real>\n";
    }
    xml += extra + "</dict></plist>\n";
    writeFile(relative, xml);
}

// Counts matching lines, not matches: a line holding the fragment twice adds one.
int AssetDirTest::countLogged(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

// Encodes through a temporary file, since the picture is saved by path; the process id in its name
// keeps test processes running side by side apart. The picture is opaque white.
std::vector<unsigned char> pngBytes(int w, int h) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 255);
    std::string path = std::filesystem::temp_directory_path() /
                       ("tressoria-png-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(img.savePng(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// The output buffer is sized from deflateBound plus a margin, so a single deflate call with
// Z_FINISH can reach the end of the stream. The buffer is then cut to the bytes really produced.
std::vector<unsigned char> gzip(const std::vector<unsigned char>& in) {
    z_stream zs{};
    // 15 + 16: a gzip header, as design tools write it.
    EXPECT_EQ(deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY),
              Z_OK);
    std::vector<unsigned char> out(deflateBound(&zs, uLong(in.size())) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Packs three bytes into 24 bits and emits four 6-bit digits, highest first: "hi!" becomes aGkh. A
// leftover byte gives two digits and two pads, so "h" becomes aA==, and two leftover bytes give
// three digits and one pad, so "hi" becomes aGk=. Empty input gives an empty string.
std::string base64(const std::vector<unsigned char>& in) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size, not i < size - 2, because the unsigned subtraction would wrap for
    // inputs shorter than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += digits[(v >> s) & 63];
    }
    if (i + 1 == in.size()) {
        unsigned v = in[i] << 16;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        unsigned v = (in[i] << 16) | (in[i + 1] << 8);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

}  // namespace particletest
