#pragma once
// An emitter as particle-design tools describe it, read from their plist keys.
// Units: points, seconds, degrees (angle 0 points right, 90 up), colours 0..1.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"

namespace engine {

struct PlistValue;

struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ParticleDefinition {
    enum class Mode { Gravity = 0, Radius = 1 };
    Mode mode = Mode::Gravity;

    int maxParticles = 0;
    float duration = -1;     // seconds of emission; -1 emits forever
    float emissionRate = 0;  // particles per second
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    Vec2 sourcePosition, sourcePositionVariance;

    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // -1: keeps the start size
    ParticleColor startColor, startColorVariance, finishColor, finishColorVariance;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius mode: particles spiral from maxRadius to minRadius over their life.
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    BlendFunc blend = BlendFunc::normal();

    // Asset path of the texture: textureFileName in the plist's folder, else at
    // the asset root. Empty when neither exists and an embedded picture was
    // decoded instead; left at the folder path when nothing is usable, so the
    // texture cache reports the missing picture.
    std::string texturePath;
    // The embedded picture (textureImageData), used when no texture file exists.
    Image embeddedImage;
    // Why the embedded picture could not be used; empty when fine or absent.
    std::string embeddedError;

    // Reads a definition from the document's root dict; `folder` is the plist's
    // folder relative to the asset root ("" or ending in '/'). False with a
    // reason in `error` when required keys are missing or values make no sense.
    static bool fromPlist(const PlistValue& root, const std::string& folder,
                          ParticleDefinition& out, std::string& error);
    // Reads and parses an asset; `error` also says when the file is missing.
    static bool load(const std::string& assetPath, ParticleDefinition& out, std::string& error);
};

}  // namespace engine
