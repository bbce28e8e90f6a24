// Every sound is the same, sample for sample, as the synthesis made it when these sums were taken:
// each registered sound (effects, voices, and the music loops in full) against the checksum of its
// samples' bits. The sums are exact, so a faster synthesis must make the very same floats; one that
// cannot must say so here, with its bound, and raise art::kRecipeVersion.
// Set PB_PRINT_SOUND_SUMS=1 to print the table for the current synthesis (after a deliberate change
// to a sound, paste it into art/sound_sums.inc).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "art/reference_sums.hpp"
#include "platform/store/asset_library.hpp"

namespace {

std::uint64_t SoundFnv(const eng::AudioClip& c) {
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) h = (h ^ ((v >> (8 * i)) & 255)) * 1099511628211ull;
  };
  const std::vector<float> samples = c.AllSamples();
  add(static_cast<std::uint32_t>(c.sampleRate));
  add(static_cast<std::uint32_t>(samples.size()));
  for (float f : samples) {
    std::uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    add(v);
  }
  return h;
}

const std::map<std::string, std::uint64_t> kSoundSums = {
#include "art/sound_sums.inc"
};

}  // namespace

TEST(SoundReference, EveryRegisteredSoundIsTheSameSampleForSample) {
  arttest::ExpectReferenceSums(
      kSoundSums, "PB_PRINT_SOUND_SUMS", [](eng::AssetLibrary& lib, const std::string& n) { return lib.HasClip(n); },
      [](eng::AssetLibrary& lib, const std::string& n) { return SoundFnv(*lib.GetClip(n)); }, "sound",
      " differs from the synthesis the sums were taken of (if meant: new sums, and raise art::kRecipeVersion "
      "so that kept sounds are made again)");
}
