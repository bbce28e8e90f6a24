#pragma once
// The lottery result screen: every start of the screen is one draw. The result follows from the
// saved draw number alone: 5 characters x 5 phrases in a fixed order.
#include <array>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/media/media_fwd.hpp"
#include "platform/ui/ui_fwd.hpp"

class CharacterController;

class gacha2Controller : public eng::Component {
 public:
  eng::SceneObject* gachaManager = nullptr;
  CharacterController* characterController = nullptr;
  eng::SceneObject* gachaImage = nullptr;
  eng::TextLabel* nameText = nullptr;
  eng::TextLabel* phraseText = nullptr;
  eng::AudioSource* AS = nullptr;
  eng::SpriteRef charactorSprite;
  std::string nameString;
  eng::ClipRef SE;
  std::string phraseString;
  int _gachaNum = 0;

  // The five characters' names (content).
  std::array<std::string, 5> names;

  void gachaDecided();
  void gachaSE();
  void sceneLoop();

 protected:
  void Start() override;
};
