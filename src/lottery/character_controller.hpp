#pragma once
// The lottery's content: five pictures and, per character, five sounds with their five phrases.
// Entry e of a character's sound list goes with entry e of its phrase list.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/draw/sprite.hpp"

class CharacterController : public eng::Component {
 public:
  std::vector<eng::SpriteRef> sprites;
  std::vector<eng::ClipRef> SE1s;
  std::vector<std::string> string1s;
  std::vector<eng::ClipRef> SE2s;
  std::vector<std::string> string2s;
  std::vector<eng::ClipRef> SE3s;
  std::vector<std::string> string3s;
  std::vector<eng::ClipRef> SE4s;
  std::vector<std::string> string4s;
  std::vector<eng::ClipRef> SE5s;
  std::vector<std::string> string5s;
};
