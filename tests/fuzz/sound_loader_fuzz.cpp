// Sounds as the desktop host loads them: any bytes under an effect's or the
// music's name, through SDL_mixer on a silent (dummy) device. A file that is no
// sound is one log line and silence.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "platform/desktop/MixerAudio.h"

namespace {
std::string dir() {
    static std::string d = [] {
        char tmpl[] = "/tmp/sound-fuzz-XXXXXX";
        return std::string(mkdtemp(tmpl) ? tmpl : "/tmp");
    }();
    return d;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::setLogSink([](const std::string&) {});
    engine::FileSystem::setAssetRoot(dir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the kind of name, so both loaders see every input.
    const char* names[] = {"effect.wav", "effect.mp3", "music.mp3"};
    int kind = size ? data[0] % 3 : 0;
    std::string path = dir() + "/" + names[kind];
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 1) std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    // A fresh mixer each time: it keeps what it decoded by name.
    std::unique_ptr<desktop::MixerAudio> audio = desktop::MixerAudio::open();
    if (!audio) return 0;
    if (kind == 2) {
        audio->playBackgroundMusic(names[kind], true);
    } else {
        audio->playEffect(names[kind]);
        audio->stopAllEffects();
    }
    return 0;
}
