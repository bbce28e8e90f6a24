#pragma once
// The lottery's content, loaded from content/lottery/lottery.json: the five characters' fixed names and
// pictures, and per character five phrases with the voice that goes with each (entry e with entry e).
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/store/store_fwd.hpp"

class CharacterController;

class LotteryContent {
 public:
  static constexpr const char* kFolder = "lottery";
  static constexpr const char* kName = "lottery";
  static constexpr int kCharacters = 5;
  static constexpr int kPhrases = 5;  // at least this many per character

  struct Character {
    std::string name;
    eng::SpriteRef sprite;
    std::vector<std::string> phrases;
    std::vector<eng::ClipRef> voices;
  };
  std::array<Character, kCharacters> characters;

  // Fields: "names" and "sprites" (five each), and for c = 1..5 "phrases<c>" and "voices<c>": lists of the
  // same length, at least five long.
  static LotteryContent FromJson(const nlohmann::json& j, const eng::AssetReader& in);
  // The content of the game, or nullptr when the file is missing (a malformed file throws ContentError).
  static const LotteryContent* Load(eng::ResourceStore& store);

  [[nodiscard]] std::array<std::string, kCharacters> Names() const;
  // Copies pictures, sounds and phrases into the result screen's content holder.
  void FillCharacterController(CharacterController& cc) const;
};
