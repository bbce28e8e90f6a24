/*
 * Copies a plain clip's samples, or reads one whole pass from a stream's fresh reader.
 */
#include "platform/audio/audio_clip.hpp"

namespace eng {

std::vector<float> AudioClip::AllSamples() const {
  if (!stream) return samples;
  std::vector<float> out(stream->frames());
  if (!out.empty()) stream->Open()->Read(out.data(), out.size());
  return out;
}

}  // namespace eng
