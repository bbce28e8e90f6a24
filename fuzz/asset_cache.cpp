// A kept picture or sound (a file of the data folder's cache/) as the game reads it: the input as an
// entry, and the input with the checksum it would need appended, so that the fuzzer reaches the
// fields behind the check. Whatever decodes must encode back to the same bytes.
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "platform/store/asset_cache.hpp"

namespace {

constexpr const char* kKey = "0.1.0 art 1";
constexpr const char* kName = "enemy_1";

void Check(const std::string& entry) {
  if (auto s = eng::DecodeCachedSprite(entry, kKey, kName)) {
    if (s->rgba.size() != static_cast<std::size_t>(s->width) * s->height * 4) std::abort();
    if (eng::EncodeCachedSprite(kKey, kName, *s) != entry) std::abort();
  }
  if (auto c = eng::DecodeCachedClip(entry, kKey, kName)) {
    if (c->sampleRate <= 0) std::abort();
    if (eng::EncodeCachedClip(kKey, kName, *c) != entry) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(fuzz::Text(data, size));
  Check(body);
  std::string sealed = body;
  const std::uint64_t sum = eng::CachedEntryChecksum(body);
  for (int i = 0; i < 8; ++i) sealed.push_back(static_cast<char>((sum >> (8 * i)) & 255));
  Check(sealed);
  return 0;
}
