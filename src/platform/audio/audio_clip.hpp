#pragma once
// A sound: mono 32-bit float PCM. Sounds are made by code (src/art). A long one (music) may instead be
// a stream whose samples are made as they are played, so that nobody waits for the whole of it and
// its PCM is never held.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// One player's way through a stream: every reader starts at the first sample.
class ClipReader {
 public:
  virtual ~ClipReader() = default;
  // The next n samples in order; after the last one the clip goes on from its first (a loop).
  // Called on the audio thread: must neither allocate nor block.
  virtual void Read(float* out, std::size_t n) = 0;
};

class ClipStream {
 public:
  virtual ~ClipStream() = default;
  virtual std::size_t frames() const = 0;
  // A reader at the first sample (may allocate: called where a voice starts).
  virtual std::unique_ptr<ClipReader> Open() const = 0;
};

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // -1..1; empty when stream makes them
  std::shared_ptr<const ClipStream> stream = nullptr;

  [[nodiscard]] std::size_t frames() const { return stream ? stream->frames() : samples.size(); }
  [[nodiscard]] float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
  // Every sample at once, made now for a stream (for hosts that hand whole buffers on, and checks).
  [[nodiscard]] std::vector<float> AllSamples() const;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
