/*
 * Binds shared asset names to the functions that draw or synthesise them. One pass hands the
 * library callables for sprites and then for audio clips, and finally the particle presets as
 * finished values. The loops take their ranges from the name list, so names and makers must agree
 * on counts and on whether numbering starts at 0 or 1.
 */
#include "art/register_art.hpp"

#include <string>

#include "art/asset_names.hpp"
#include "art/backgrounds.hpp"
#include "art/characters.hpp"
#include "art/icons.hpp"
#include "art/lottery_characters.hpp"
#include "art/music.hpp"
#include "art/particle_presets.hpp"
#include "art/particles.hpp"
#include "art/pieces.hpp"
#include "art/sound_effects.hpp"
#include "art/voices.hpp"

namespace art {

namespace an = asset_names;

// The loops below run to the counts on the name side but pass their index to the makers. A
// mismatch would name a picture or voice that has no maker, so it stops the build instead.
static_assert(kEnemyCount == an::kEnemyCount && kGachaCount == an::kGachaCount &&
                  kPieceSymbolCount == an::kPieceSymbolCount && kVoiceCharacters == an::kVoiceCharacters &&
                  kVoicePhrases == an::kVoicePhrases,
              "the art makes as many of each family as the names count");

void RegisterAll(eng::AssetLibrary& lib) {
  lib.RegisterSprite(an::kPiece, MakePiece);
  lib.RegisterSprite(an::kPieceGlow, MakePieceGlow);
  // Symbols count from 0, enemies and gacha characters from 1. The index is captured by value
  // because the maker runs after the loop variable is gone.
  for (int k = 0; k < an::kPieceSymbolCount; ++k)
    lib.RegisterSprite(an::PieceSymbol(k), [k] { return MakePieceWithSymbol(k); });
  for (int n = 1; n <= an::kEnemyCount; ++n) lib.RegisterSprite(an::Enemy(n), [n] { return MakeEnemy(n); });
  lib.RegisterSprite(an::kPlayer, MakePlayer);
  for (int n = 1; n <= an::kGachaCount; ++n)
    lib.RegisterSprite(an::Gacha(n), [n] { return MakeGachaCharacter(n); });
  // The background makers are called both with and without a height, so a lambda fixes which call
  // is meant.
  lib.RegisterSprite(an::kBgBattle, [] { return MakeBattleBackground(); });
  lib.RegisterSprite(an::kBgTitle, [] { return MakeTitleBackground(); });
  lib.RegisterSprite(an::kBgMenu, [] { return MakeMenuBackground(); });
  lib.RegisterSprite(an::kBgGacha, [] { return MakeGachaBackground(); });
  // Same makers at the tall height, stored under a key derived from the normal name.
  lib.RegisterSprite(an::Tall(an::kBgBattle), [] { return MakeBattleBackground(kTallBackgroundHeight); });
  lib.RegisterSprite(an::Tall(an::kBgTitle), [] { return MakeTitleBackground(kTallBackgroundHeight); });
  lib.RegisterSprite(an::Tall(an::kBgMenu), [] { return MakeMenuBackground(kTallBackgroundHeight); });
  lib.RegisterSprite(an::Tall(an::kBgGacha), [] { return MakeGachaBackground(kTallBackgroundHeight); });
  lib.RegisterSprite(an::kIconAttack, MakeIconAttack);
  lib.RegisterSprite(an::kIconHeal, MakeIconHeal);
  lib.RegisterSprite(an::kIconShare, MakeIconShare);
  lib.RegisterSprite(an::kIconCamera, MakeIconCamera);
  lib.RegisterSprite(an::kIconLink, MakeIconLink);
  lib.RegisterSprite(an::kIconLock, MakeIconLock);
  lib.RegisterSprite(an::kBadgePlay, MakeBadgePlay);
  lib.RegisterSprite(an::kBadgeAppStore, MakeBadgeAppStore);
  lib.RegisterSprite(an::kFramePanel, MakeFramePanel);
  lib.RegisterSprite(an::kParticleDot, MakeParticleDot);
  lib.RegisterSprite(an::kParticleStar, MakeParticleStar);
  lib.RegisterSprite(an::kParticleSpark, MakeParticleSpark);
  lib.RegisterSprite(an::kParticleHeart, MakeParticleHeart);

  // The effect names come from the table that makes them, so a new entry there is registered
  // without a change here.
  for (const std::string& name : SoundEffectNames())
    lib.RegisterClip(name, [name] { return MakeSoundEffect(name); });
  for (int n = 1; n <= an::kBattleMusicCount; ++n)
    lib.RegisterClip(an::BattleMusic(n), [n] { return MakeBattleMusic(n); });
  lib.RegisterClip(an::kBgmTitle, MakeTitleMusic);
  // Characters count from 1 but phrases from 0, and Voice and MakeVoice must be given the same
  // pair.
  for (int c = 1; c <= an::kVoiceCharacters; ++c)
    for (int e = 0; e < an::kVoicePhrases; ++e)
      lib.RegisterClip(an::Voice(c, e), [c, e] { return MakeVoice(c, e); });

  for (const auto& [name, preset] : ParticlePresets()) lib.RegisterParticle(name, preset);
}

}  // namespace art
