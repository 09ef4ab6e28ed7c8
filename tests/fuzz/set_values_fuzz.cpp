// Shared statics written by name, as `--set NAME=VALUE` and the `set` command
// do: any name, any value. A value is taken whole or refused; one that is taken
// reads back in the dump.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/app/SharedStatics.h"
#include "engine/base/JsonWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t eq = text.find('=');
    if (eq == std::string::npos) return 0;
    std::string name = text.substr(0, eq), value = text.substr(eq + 1);
    // Names the fuzzer is unlikely to spell: the first byte may pick a real one.
    if (!name.empty() && name.size() == 1) {
        const char* known[] = {"CharacterSelectionScene::charSelected", "HairStyleScene::diamonds",
                               "LoadingScene::currentTime", "LoadingScene::sceneNum"};
        name = known[static_cast<unsigned char>(name[0]) % 4];
    }
    if (SharedStatics::set(name, value)) {
        engine::JsonWriter json;
        SharedStatics::dump(json);
        if (json.str().find("nan") != std::string::npos ||
            json.str().find("inf") != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
