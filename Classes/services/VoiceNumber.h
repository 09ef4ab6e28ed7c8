#pragma once
// The number 1..count that one lrand48 draw picks: which voice, which star look.
// Shared by every screen that cheers, so the same draw always picks the same.

namespace VoiceNumber {

int pick(long draw, int count);

}  // namespace VoiceNumber
