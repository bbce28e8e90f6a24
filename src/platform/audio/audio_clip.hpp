#pragma once
// A sound: mono 32-bit float PCM. Sounds are made by code (src/art).
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // -1..1
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
