#include "Classes/services/VoiceNumber.h"

namespace VoiceNumber {

int pick(long draw, int count) {
    // NOTE: single precision on purpose: large draws round up, and the voice a
    // player hears depends on it.
    float scaled = static_cast<float>(draw) * (1.0f / 2147483648.0f) * 100.0f;
    return static_cast<int>(scaled) % count + 1;
}

}  // namespace VoiceNumber
