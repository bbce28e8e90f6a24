#pragma once
// A music loop made as it plays: a sequence of events mixed a block at a time, with the same
// finishing as a loop made in one go (the wrap of what rings past the end onto the start, the
// normalisation to a peak, the short fades at both ends, the clamp), sample for sample.
// The normalisation needs the loudest sample of the mix, which only the whole mix knows: it is
// given (a test checks it against the loop made in one go).
#include <cstddef>
#include <memory>
#include <vector>

#include "art/synth.hpp"
#include "platform/audio/audio_clip.hpp"

namespace art::synth {

struct LoopFinish {
  float mixPeak = 1;                        // largest magnitude of the wrapped mix before normalising
  float peak = 0.8f;                        // what it is scaled to
  float fadeIn = 0.002f, fadeOut = 0.004f;  // seconds
};

class LoopStream final : public eng::ClipStream {
 public:
  // length: samples in the loop; events starting at or past it are not heard.
  LoopStream(const Sequence& seq, std::size_t length, LoopFinish finish);

  [[nodiscard]] std::size_t frames() const override { return length_; }
  [[nodiscard]] std::unique_ptr<eng::ClipReader> Open() const override;

  // The same loop made in one go; mixPeak is ignored (it is measured): what the stream must match.
  static Buffer Whole(const Sequence& seq, std::size_t length, const LoopFinish& finish);
  // The wrapped mix's largest magnitude: the mixPeak to give.
  static float MixPeak(const Sequence& seq, std::size_t length);

 private:
  class Reader;
  std::vector<Event> events_;
  std::vector<std::size_t> byStart_;  // event indices in order of their first sample
  std::size_t length_;
  Buffer wrapped_;  // what rings past the end, added to the start
  float gain_ = 1;
  std::size_t fadeIn_ = 0, fadeOut_ = 0;
};

// The stream as a clip.
eng::AudioClip ToStreamClip(std::string name, std::shared_ptr<const LoopStream> stream);

}  // namespace art::synth
