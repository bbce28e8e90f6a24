/*
 * Reads and checks the lottery's content, then hands it to the result screen's holder. FromJson
 * rejects wrong counts and unknown asset names while loading, so the later copies need no checks.
 * Names and FillCharacterController copy out of the loaded object and leave it unchanged.
 */
#include "lottery/lottery_content.hpp"

#include <nlohmann/json.hpp>

#include "lottery/character_controller.hpp"
#include "platform/store/resource_store.hpp"

namespace {

// Builds the field name for an error message: "voices2" and 3 give "voices2[3]".
std::string Indexed(const std::string& field, std::size_t i) { return field + "[" + std::to_string(i) + "]"; }

}  // namespace

LotteryContent LotteryContent::FromJson(const nlohmann::json&, const eng::AssetReader& in) {
  LotteryContent c;
  eng::AssetLibrary& lib = in.library();
  const std::vector<std::string> names = in.TextList("names");
  // The loop below indexes names and sprites by k without further checks, so both counts must be
  // settled first. This relies on Fail throwing.
  if (names.size() != kCharacters) in.Fail("names", "needs exactly 5 names");
  const std::vector<std::string> sprites = in.TextList("sprites");
  if (sprites.size() != kCharacters) in.Fail("sprites", "needs exactly 5 pictures");
  for (int k = 0; k < kCharacters; ++k) {
    Character& ch = c.characters[k];
    ch.name = names[k];
    // Checked before the lookup so that the error names the field and the missing picture.
    if (!lib.HasSprite(sprites[k])) in.Fail(Indexed("sprites", k), "no sprite named '" + sprites[k] + "'");
    ch.sprite = lib.GetSprite(sprites[k]);

    // Fields count from 1 and the array from 0: k = 0 reads "phrases1" and "voices1".
    const std::string phrasesField = "phrases" + std::to_string(k + 1);
    const std::string voicesField = "voices" + std::to_string(k + 1);
    ch.phrases = in.TextList(phrasesField.c_str());
    // Longer lists are accepted and kept whole, though the result screen picks only entries 0 to
    // 4.
    if (ch.phrases.size() < kPhrases) in.Fail(phrasesField, "needs at least 5 phrases");
    const std::vector<std::string> voices = in.TextList(voicesField.c_str());
    if (voices.size() != ch.phrases.size()) in.Fail(voicesField, "needs one voice per phrase");
    for (std::size_t e = 0; e < voices.size(); ++e) {
      if (!lib.HasClip(voices[e])) in.Fail(Indexed(voicesField, e), "no sound named '" + voices[e] + "'");
      // Appended in file order, which keeps voice e beside phrase e.
      ch.voices.push_back(lib.GetClip(voices[e]));
    }
  }
  return c;
}

const LotteryContent* LotteryContent::Load(eng::ResourceStore& store) {
  return store.Load<LotteryContent>(kName);
}

std::array<std::string, LotteryContent::kCharacters> LotteryContent::Names() const {
  std::array<std::string, kCharacters> out;
  for (int k = 0; k < kCharacters; ++k) out[k] = characters[k].name;
  return out;
}

void LotteryContent::FillCharacterController(CharacterController& cc) const {
  // Cleared first because pictures are appended; the sound and phrase lists below are replaced
  // whole. Filling the same holder again therefore leaves no duplicates.
  cc.sprites.clear();
  for (const Character& ch : characters) cc.sprites.push_back(ch.sprite);
  // The order of these tables must match the ones in gacha2Controller::gachaDecided, or a
  // character would speak another's phrases.
  std::vector<eng::ClipRef>* sounds[] = {&cc.SE1s, &cc.SE2s, &cc.SE3s, &cc.SE4s, &cc.SE5s};
  std::vector<std::string>* phrases[] = {&cc.string1s, &cc.string2s, &cc.string3s, &cc.string4s,
                                         &cc.string5s};
  for (int k = 0; k < kCharacters; ++k) {
    *sounds[k] = characters[k].voices;
    *phrases[k] = characters[k].phrases;
  }
}
