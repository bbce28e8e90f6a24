/*
 * Plays clips through the page's sound functions and remembers which clips have been uploaded
 * there. PlayOn gives each voice a number and asks BufferFor for the clip's buffer, uploaded on
 * first use; the remaining calls pass that number or a setting on to the page. Buffers are freed
 * with the device, or during a later lookup once their clip has died.
 */
#include "platform/hosts/web/web_audio.hpp"

#include <algorithm>

#include "platform/hosts/web/web_js.hpp"

namespace eng {

WebAudioDevice::~WebAudioDevice() {
  for (const auto& [clip, b] : buffers_)
    if (b.id > 0) pb_audio_free(b.id);
}

int WebAudioDevice::BufferFor(const ClipRef& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end() && it->second.clip.expired()) {
    if (it->second.id > 0) pb_audio_free(it->second.id);
    buffers_.erase(it);
    it = buffers_.end();
  }
  if (it == buffers_.end()) {
    // Clips that died are let go here too, so that made-on-the-fly sounds do not pile up.
    for (auto j = buffers_.begin(); j != buffers_.end();) {
      if (j->second.clip.expired()) {
        if (j->second.id > 0) pb_audio_free(j->second.id);
        j = buffers_.erase(j);
      } else {
        ++j;
      }
    }
    // The page's audio takes whole buffers: a streamed clip is made in full once, here.
    const std::vector<float> made = clip->stream ? clip->AllSamples() : std::vector<float>{};
    const std::vector<float>& pcm = clip->stream ? made : clip->samples;
    const int id = pb_audio_upload(pcm.data(), static_cast<int>(pcm.size()), clip->sampleRate);
    // An id of 0 (no WebAudio) is remembered too, so the upload is not tried again while the clip
    // lives.
    it = buffers_.emplace(clip.get(), Buffer{clip, id}).first;
  }
  return it->second.id;
}

int WebAudioDevice::Play(const ClipRef& clip, float volume, bool loop) {
  return PlayOn(AudioChannel::Effects, clip, volume, loop);
}

int WebAudioDevice::PlayOn(AudioChannel ch, const ClipRef& clip, float volume, bool loop) {
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return 0;
  // Counting starts at 1, which keeps 0 free for a play that was refused; IsPlaying answers false
  // for it.
  const int voice = ++nextVoice_;
  pb_audio_play(voice, BufferFor(clip), static_cast<double>(clip->length()), std::max(0.0f, volume),
                loop ? 1 : 0, Index(ch));
  return voice;
}

void WebAudioDevice::SetChannelGain(AudioChannel ch, float gain) {
  AudioDevice::SetChannelGain(ch, gain);
  // The gain is read back from the base class instead of sending the argument, so the page gets
  // what channelGain reports.
  pb_audio_channel_gain(Index(ch), channelGain(ch));
}

void WebAudioDevice::SetPaused(bool paused) {
  AudioDevice::SetPaused(paused);
  pb_audio_pause(paused ? 1 : 0);
}

void WebAudioDevice::Stop(int voice) { pb_audio_stop(voice); }

bool WebAudioDevice::IsPlaying(int voice) const { return voice > 0 && pb_audio_playing(voice) != 0; }

void WebAudioDevice::SetVolume(int voice, float volume) { pb_audio_volume(voice, std::max(0.0f, volume)); }

void WebAudioDevice::SetMasterVolume(float v) { pb_audio_master(std::clamp(v, 0.0f, 1.0f)); }

}  // namespace eng
