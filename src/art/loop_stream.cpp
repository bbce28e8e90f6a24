#include "art/loop_stream.hpp"

#include <algorithm>
#include <cmath>

namespace art::synth {
namespace {

// The mix before its finish: every event in order, then what rings past the end folded onto the start.
Buffer WrappedMix(const Sequence& seq, std::size_t length) {
  Buffer out(length, 0.0f);
  seq.MixInto(out);
  for (std::size_t i = length; i < out.size(); ++i) out[i - length] += out[i];
  out.resize(length);
  return out;
}

std::size_t FadeSamples(float seconds, std::size_t length) {
  return std::min(length, static_cast<std::size_t>(seconds * kRate));
}

}  // namespace

class LoopStream::Reader final : public eng::ClipReader {
 public:
  explicit Reader(const LoopStream& s) : s_(s), events_(s.events_) { active_.reserve(events_.size()); }

  void Read(float* out, std::size_t n) override {
    while (n > 0) {
      const std::size_t chunk = std::min(n, s_.length_ - pos_);
      Mix(out, chunk);
      out += chunk;
      n -= chunk;
      if (pos_ == s_.length_) {  // round again
        pos_ = 0;
        next_ = 0;
        active_.clear();
      }
    }
  }

 private:
  // Samples [pos_, pos_ + n) into out, finished; moves pos_ on.
  void Mix(float* out, std::size_t n) {
    const std::size_t a = pos_, b = pos_ + n;
    std::fill(out, out + n, 0.0f);
    // Events that begin in this block join the ones sounding, kept in the order they were added so
    // that each sample is summed as in the whole mix.
    while (next_ < s_.byStart_.size() && events_[s_.byStart_[next_]].start() < b) {
      const std::size_t e = s_.byStart_[next_++];
      events_[e].Restart();
      active_.insert(std::upper_bound(active_.begin(), active_.end(), e), e);
    }
    std::size_t kept = 0;
    for (std::size_t e : active_) {
      Event& ev = events_[e];
      const std::size_t from = std::max(ev.start(), a), to = std::min(ev.start() + ev.length(), b);
      if (to > from) ev.Render(out + (from - a), to - from);
      if (ev.start() + ev.length() > b) active_[kept++] = e;
    }
    active_.resize(kept);
    // The finish, as the whole loop has it: the wrap, the normalisation, the fades, the clamp.
    const std::size_t len = s_.length_, wrap = s_.wrapped_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = a + i;
      float x = out[i];
      if (j < wrap) x += s_.wrapped_[j];
      x *= s_.gain_;
      if (j < s_.fadeIn_) x *= static_cast<float>(j) / s_.fadeIn_;
      if (j + s_.fadeOut_ >= len) x *= static_cast<float>(len - 1 - j) / s_.fadeOut_;
      out[i] = std::clamp(x, -1.0f, 1.0f);
    }
    pos_ = b;
  }

  const LoopStream& s_;
  std::vector<Event> events_;  // this reader's own copies: each keeps where it is
  std::vector<std::size_t> active_;
  std::size_t pos_ = 0, next_ = 0;
};

LoopStream::LoopStream(const Sequence& seq, std::size_t length, LoopFinish finish)
    : events_(seq.events()), length_(length) {
  for (std::size_t i = 0; i < events_.size(); ++i)
    if (events_[i].start() < length_ && events_[i].length() > 0) byStart_.push_back(i);
  std::stable_sort(byStart_.begin(), byStart_.end(),
                   [&](std::size_t x, std::size_t y) { return events_[x].start() < events_[y].start(); });
  // What rings past the end: only the events that reach past it, in their order (the others add
  // nothing there). Each is made from its start, as in the whole mix, but only what it makes past the
  // end is kept.
  std::size_t past = 0;
  for (const Event& e : events_) past = std::max(past, e.start() + e.length());
  if (past > length_) wrapped_.assign(past - length_, 0.0f);
  Buffer before;
  for (Event e : events_) {
    if (e.start() + e.length() <= length_) continue;
    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = e.start(); at < length_;) {  // what it makes before the end is not kept
      const std::size_t n = std::min(kChunk, length_ - at);
      before.assign(n, 0.0f);
      e.Render(before.data(), n);
      at += n;
    }
    const std::size_t from = std::max(e.start(), length_);
    e.Render(wrapped_.data() + (from - length_), e.start() + e.length() - from);
  }
  gain_ = finish.mixPeak < 1e-6f ? 1.0f : finish.peak / finish.mixPeak;
  fadeIn_ = FadeSamples(finish.fadeIn, length_);
  fadeOut_ = FadeSamples(finish.fadeOut, length_);
}

std::unique_ptr<eng::ClipReader> LoopStream::Open() const { return std::make_unique<Reader>(*this); }

Buffer LoopStream::Whole(const Sequence& seq, std::size_t length, const LoopFinish& finish) {
  Buffer out = WrappedMix(seq, length);
  Finish(out, finish.peak, finish.fadeIn, finish.fadeOut);
  return out;
}

float LoopStream::MixPeak(const Sequence& seq, std::size_t length) {
  float m = 0;
  for (float x : WrappedMix(seq, length)) m = std::max(m, std::fabs(x));
  return m;
}

eng::AudioClip ToStreamClip(std::string name, std::shared_ptr<const LoopStream> stream) {
  eng::AudioClip c;
  c.name = std::move(name);
  c.sampleRate = kRate;
  c.stream = std::move(stream);
  return c;
}

}  // namespace art::synth
