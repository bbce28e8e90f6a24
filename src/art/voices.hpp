#pragma once
// The lottery characters' little "voices": one babbled, sung phrase per character c = 1..5 and phrase
// e = 0..4 ("voice_<c>_<e>"). Each character has its own pitch and timbre; each phrase its own tune.
#include "platform/audio/audio_clip.hpp"

namespace art {

inline constexpr int kVoiceCharacters = 5;
inline constexpr int kVoicePhrases = 5;

eng::AudioClip MakeVoice(int character, int phrase);

}  // namespace art
