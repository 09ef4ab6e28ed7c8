/*
 * Turns a plist asset into a checked ParticleDefinition. load() reads and parses the file and
 * works out its folder, fromPlist() copies the keys over the defaults and then checks ranges, and
 * resolveTexture() chooses between a texture file and the embedded picture. A bad number or range
 * stops the load with a reason in `error`. Texture trouble does not: the definition is still
 * accepted, and the problem is left in embeddedError or in a path that leads to no file.
 */
#include "engine/particles/ParticleDefinition.h"

#include <zlib.h>

#include <cmath>
#include <limits>

#include "engine/base/FileSystem.h"
#include "engine/particles/PlistReader.h"

namespace engine {

namespace {

// Bad files must not make us allocate without bound.
constexpr int kMaxParticlesLimit = 100000;
// 64 MiB. The size is checked after each chunk is appended, so the buffer can pass the limit by at
// most one 16 KiB chunk before inflation stops.
constexpr size_t kMaxInflatedBytes = 64u << 20;
// Every GL blend factor is a small enum; anything larger is a broken file.
constexpr float kMaxBlendFactor = 65535;

// Typed access to the root dict. It stores references only, so the dict and the error string must
// outlive it.
class Keys {
public:
    Keys(const PlistValue& dict, std::string& error) : dict_(dict), error_(error) {}

    // Absent keys leave `out` unchanged. Designers sometimes write numbers as
    // strings, so numeric text is accepted too.
    bool number(const char* key, float& out) {
        const PlistValue* v = dict_.find(key);
        if (!v) return true;
        double d = 0;
        if (v->isNumber()) {
            d = v->number;
        } else if (v->type == PlistValue::Type::String && !v->text.empty()) {
            char* end = nullptr;
            // The whole text must be consumed: "1.5" is accepted, while "1.5x" leaves `end` on the
            // x and fails.
            d = std::strtod(v->text.c_str(), &end);
            if (*end != '\0') return fail(key, "is not a number");
        } else {
            return fail(key, "is not a number");
        }
        // strtod also accepts words such as "nan" and "inf", so finiteness has to be tested after
        // parsing.
        if (!std::isfinite(d)) return fail(key, "is not finite");
        // Tested before the cast, because converting a double outside float's range is undefined.
        if (std::fabs(d) > std::numeric_limits<float>::max()) return fail(key, "is out of range");
        out = static_cast<float>(d);
        return true;
    }
    bool has(const char* key) const { return dict_.find(key) != nullptr; }
    std::string string(const char* key) const {
        const PlistValue* v = dict_.find(key);
        return v && v->type == PlistValue::Type::String ? v->text : std::string();
    }
    // Returns false in every case, so a caller can record the reason and leave in one statement.
    bool fail(const std::string& key, const char* what) {
        error_ = key + " " + what;
        return false;
    }

private:
    const PlistValue& dict_;
    std::string& error_;
};

// Key names are built as prefix, infix and channel: "startColor" with "Variance" reads
// "startColorVarianceRed" and its three siblings. An empty infix reads the base colour.
bool color(Keys& k, const std::string& prefix, const char* infix, ParticleColor& c) {
    std::string base = prefix + infix;
    return k.number((base + "Red").c_str(), c.r) && k.number((base + "Green").c_str(), c.g) &&
           k.number((base + "Blue").c_str(), c.b) && k.number((base + "Alpha").c_str(), c.a);
}

// gzip or zlib streams inflate; anything else is taken as the picture itself.
bool inflateIfCompressed(const std::vector<unsigned char>& in, std::vector<unsigned char>& out,
                         std::string& error) {
    bool gzip = in.size() >= 2 && in[0] == 0x1f && in[1] == 0x8b;
    // A zlib header has 8 (deflate) in its low nibble and, read as a big-endian 16-bit number, is
    // a multiple of 31. For example 0x78 0x9C is 30876, or 31 * 996. A PNG starts with 0x89, whose
    // low nibble is 9, so it passes through as a picture.
    bool zlib = in.size() >= 2 && (in[0] & 0x0f) == 8 && ((in[0] << 8) | in[1]) % 31 == 0;
    if (!gzip && !zlib) {
        out = in;
        return true;
    }
    z_stream zs{};
    // 15 selects the largest window (32 KiB), and adding 32 makes zlib detect a gzip or zlib
    // header by itself, so one call serves both formats.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        error = "cannot start inflating";
        return false;
    }
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    out.clear();
    unsigned char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Any other code ends the loop with rc unchanged, and the check after inflateEnd() turns
        // it into a failure.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        if (out.size() > kMaxInflatedBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Space left in the chunk with no input remaining means inflate wanted more data. A
        // completely filled chunk proves nothing, since output may still be pending, so that case
        // takes another pass.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_DATA_ERROR;  // truncated stream
            break;
        }
    }
    // Reached from every exit of the loop, so zlib's internal state is freed on failure as well.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        error = "compressed texture data is broken";
        return false;
    }
    return true;
}

// Tries the named file first, then the embedded data. With folder "fx/" and name "spark.png" it
// looks for "fx/spark.png", then "spark.png". It returns nothing because a definition without a
// usable picture is still valid.
void resolveTexture(const PlistValue& root, const std::string& folder, ParticleDefinition& out) {
    std::string name;
    if (const PlistValue* v = root.find("textureFileName");
        v && v->type == PlistValue::Type::String)
        name = v->text;
    if (!name.empty()) {
        if (FileSystem::exists(FileSystem::fullPath(folder + name))) {
            out.texturePath = folder + name;
            return;
        }
        // With an empty folder this would repeat the check just made.
        if (!folder.empty() && FileSystem::exists(FileSystem::fullPath(name))) {
            out.texturePath = name;
            return;
        }
    }
    const PlistValue* data = root.find("textureImageData");
    std::vector<unsigned char> packed;
    if (data && data->type == PlistValue::Type::Data) {
        packed = data->bytes;
    } else if (data && data->type == PlistValue::Type::String) {
        if (!PlistReader::decodeBase64(data->text, packed)) {
            // texturePath stays empty here and on the inflate and decode failures below, so
            // embeddedError is the only trace of the problem.
            out.embeddedError = "textureImageData is not base64";
            return;
        }
    }
    if (packed.empty()) {
        // Nothing usable: keep the path so the picture's absence is reported.
        if (!name.empty()) out.texturePath = folder + name;
        return;
    }
    std::vector<unsigned char> picture;
    if (!inflateIfCompressed(packed, picture, out.embeddedError)) return;
    std::string error;
    if (!Image::decode(picture.data(), picture.size(), out.embeddedImage, &error))
        out.embeddedError = "embedded picture cannot be decoded (" + error + ")";
}

}  // namespace

// `out` is reset first and filled as keys are read, so after a false return it may be half filled
// and should not be used.
bool ParticleDefinition::fromPlist(const PlistValue& root, const std::string& folder,
                                   ParticleDefinition& out, std::string& error) {
    out = ParticleDefinition{};
    if (root.type != PlistValue::Type::Dict) {
        error = "top level is not a dict";
        return false;
    }
    Keys k(root, error);
    // The one key that must be present; the others fall back to the defaults in the struct.
    if (!k.has("maxParticles")) return k.fail("maxParticles", "is missing");
    float mode = 0, maxParticles = 0;
    ParticleDefinition& d = out;
    // The chain stops at the first bad value, so `error` names that key. Absent keys count as
    // success and leave the default in place.
    bool ok =
        k.number("emitterType", mode) && k.number("maxParticles", maxParticles) &&
        k.number("duration", d.duration) && k.number("particleLifespan", d.life) &&
        k.number("particleLifespanVariance", d.lifeVariance) && k.number("angle", d.angle) &&
        k.number("angleVariance", d.angleVariance) && k.number("speed", d.speed) &&
        k.number("speedVariance", d.speedVariance) && k.number("gravityx", d.gravity.x) &&
        k.number("gravityy", d.gravity.y) && k.number("radialAcceleration", d.radialAcceleration) &&
        k.number("tangentialAcceleration", d.tangentialAcceleration) &&
        k.number("sourcePositionx", d.sourcePosition.x) &&
        k.number("sourcePositiony", d.sourcePosition.y) &&
        k.number("sourcePositionVariancex", d.sourcePositionVariance.x) &&
        k.number("sourcePositionVariancey", d.sourcePositionVariance.y) &&
        k.number("startParticleSize", d.startSize) &&
        k.number("startParticleSizeVariance", d.startSizeVariance) &&
        k.number("finishParticleSize", d.finishSize) &&
        k.number("finishParticleSizeVariance", d.finishSizeVariance) &&
        color(k, "startColor", "", d.startColor) &&
        color(k, "startColor", "Variance", d.startColorVariance) &&
        color(k, "finishColor", "", d.finishColor) &&
        color(k, "finishColor", "Variance", d.finishColorVariance) &&
        k.number("rotationStart", d.rotationStart) &&
        k.number("rotationStartVariance", d.rotationStartVariance) &&
        k.number("rotationEnd", d.rotationEnd) &&
        k.number("rotationEndVariance", d.rotationEndVariance) &&
        k.number("maxRadius", d.maxRadius) && k.number("maxRadiusVariance", d.maxRadiusVariance) &&
        k.number("minRadius", d.minRadius) && k.number("rotatePerSecond", d.rotatePerSecond) &&
        k.number("rotatePerSecondVariance", d.rotatePerSecondVariance);
    // Both spellings of the acceleration variances are in circulation.
    ok = ok && k.number("radialAccelVariance", d.radialAccelerationVariance) &&
         k.number("radialAccelerationVariance", d.radialAccelerationVariance) &&
         k.number("tangentialAccelVariance", d.tangentialAccelerationVariance) &&
         k.number("tangentialAccelerationVariance", d.tangentialAccelerationVariance);
    // Starting from the default blend keeps it when the keys are absent. They are read as floats
    // because number() writes nothing else.
    float src = float(d.blend.src), dst = float(d.blend.dst);
    ok = ok && k.number("blendFuncSource", src) && k.number("blendFuncDestination", dst);
    if (!ok) return false;

    if (mode != 0 && mode != 1) return k.fail("emitterType", "is neither 0 nor 1");
    d.mode = mode == 0 ? Mode::Gravity : Mode::Radius;
    if (maxParticles < 0 || maxParticles > kMaxParticlesLimit)
        return k.fail("maxParticles", "is out of range");
    // The fraction is dropped: 12.7 gives 12. The range check above keeps the cast within int.
    d.maxParticles = static_cast<int>(maxParticles);
    if (d.life < 0) return k.fail("particleLifespan", "is negative");
    // Must come before the casts below, since converting a negative float to an unsigned type is
    // undefined.
    if (!(src >= 0 && src <= kMaxBlendFactor && dst >= 0 && dst <= kMaxBlendFactor))
        return k.fail("blendFuncSource", "or blendFuncDestination is not a blend factor");
    d.blend = BlendFunc{static_cast<uint32_t>(src), static_cast<uint32_t>(dst)};
    // An explicit rate wins. Otherwise 200 particles living 2 s give 100 per second, which keeps
    // the pool about full; a lifespan of 0 uses maxParticles itself as the rate and avoids
    // dividing by zero.
    if (k.has("emissionRate")) {
        if (!k.number("emissionRate", d.emissionRate)) return false;
        if (d.emissionRate < 0) return k.fail("emissionRate", "is negative");
    } else {
        // The whole pool is spent once per lifespan.
        d.emissionRate = d.life > 0 ? float(d.maxParticles) / d.life : float(d.maxParticles);
    }
    // Left until every value has been accepted, so a rejected definition costs no file checks or
    // decoding.
    resolveTexture(root, folder, out);
    return true;
}

bool ParticleDefinition::load(const std::string& assetPath, ParticleDefinition& out,
                              std::string& error) {
    std::vector<unsigned char> bytes;
    if (!FileSystem::readFile(FileSystem::fullPath(assetPath), bytes)) {
        // ParticleSystem::create() compares against this exact text to choose its log line, so
        // change both together.
        error = "file missing";
        return false;
    }
    if (bytes.empty()) {
        error = "file is empty";
        return false;
    }
    PlistValue root;
    if (!PlistReader::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), root, error))
        return false;
    // The slash is kept so that names can simply be appended: "fx/fire.plist" gives "fx/", and
    // "fire.plist" gives an empty folder.
    size_t slash = assetPath.rfind('/');
    std::string folder = slash == std::string::npos ? "" : assetPath.substr(0, slash + 1);
    return fromPlist(root, folder, out, error);
}

}  // namespace engine
