/*
 * Reads the saved draw number as the scene starts, maps it to a character and one of that
 * character's phrases, shows them and saves the number plus one. Loading the scene again is
 * therefore the next draw. The chosen sound waits in a field until gachaSE is called.
 */
#include "lottery/gacha2_controller.hpp"

#include <vector>

#include "lottery/character_controller.hpp"
#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/ui/sprite_display.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/progress_keys.hpp"
#include "progress/saved_values.hpp"

void gacha2Controller::Start() {
  auto& store = engine().progress();
  _gachaNum = progress_keys::ReadGachaNumToDraw(engine());
  characterController = gachaManager ? gachaManager->GetComponent<CharacterController>() : nullptr;
  AS = GetComponent<eng::AudioSource>();
  // Needs characterController set above, and fills the fields that the lines below put on screen.
  gachaDecided();
  if (gachaImage)
    if (auto* display = gachaImage->GetComponent<eng::SpriteDisplay>()) display->sprite = charactorSprite;
  if (nameText) nameText->text = nameString;
  if (phraseText) phraseText->text = phraseString;
  store.SetInt(progress_keys::kGachaNum, _gachaNum + 1);
  store.Flush();
}

void gacha2Controller::gachaDecided() {
  const int n = _gachaNum;
  const int r = n % 5;  // negative for negative n, as the table wants
  const int q = n / 5;  // toward zero
  if (r < 0 || !characterController) return;
  const CharacterController& cc = *characterController;
  // Draw 7 gives r 2 and q 1: character 2, entry 1. Draw 10 gives r 0 and q 2: character 5, entry
  // 1, since a multiple of five ends a round and q has already moved on.
  const int character = r == 0 ? 5 : r;
  const int entry = r == 0 ? q - 1 : q;
  const std::vector<eng::ClipRef>* sounds[] = {&cc.SE1s, &cc.SE2s, &cc.SE3s, &cc.SE4s, &cc.SE5s};
  const std::vector<std::string>* phrases[] = {&cc.string1s, &cc.string2s, &cc.string3s, &cc.string4s, &cc.string5s};
  const auto c = static_cast<std::size_t>(character - 1);

  // Short content lists leave the field as it was instead of reading past their end.
  if (c < cc.sprites.size()) charactorSprite = cc.sprites[c];
  nameString = names[c];
  // Draw 0 gives entry -1 and ends here as well.
  if (entry < 0 || entry > 4) return;  // from draw 26 on: picture and name only
  const auto e = static_cast<std::size_t>(entry);
  if (e < sounds[c]->size()) SE = (*sounds[c])[e];
  if (e < phrases[c]->size()) phraseString = (*phrases[c])[e];
}

void gacha2Controller::gachaSE() {
  if (AS && SE) AS->PlayOneShot(SE);
}

void gacha2Controller::sceneLoop() { engine().scenes().LoadScene(scene_names::kGacha2); }
