// Particle files as the engine reads them: the property list, then the
// definition with its embedded (base64, gzip) picture, then a system made from
// it and run for a while.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PlistReader.h"
#include "engine/render/NullRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PlistValue root;
    std::string error;
    if (!engine::PlistReader::parse(reinterpret_cast<const char*>(data), size, root, error))
        return 0;
    engine::ParticleDefinition def;
    if (!engine::ParticleDefinition::fromPlist(root, "", def, error)) return 0;
    engine::RefPtr<engine::ParticleSystem> ps(
        engine::ParticleSystem::createWithDefinition(def, "fuzz.plist"));
    engine::NullRenderer renderer;
    for (int i = 0; i < 30; ++i) {
        ps->update(1.0f / 60.0f);
        ps->draw(renderer, engine::Affine::identity(), 1.0f);
    }
    engine::ReleasePool::drain();
    return 0;
}
