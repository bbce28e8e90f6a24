#include "art/register_art.hpp"

#include <string>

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

void RegisterAll(eng::AssetLibrary& lib) {
  lib.RegisterSprite("piece", MakePiece);
  lib.RegisterSprite("piece_glow", MakePieceGlow);
  for (int k = 0; k < kPieceSymbolCount; ++k)
    lib.RegisterSprite(PieceSymbolName(k), [k] { return MakePieceWithSymbol(k); });
  for (int n = 1; n <= kEnemyCount; ++n)
    lib.RegisterSprite("enemy_" + std::to_string(n), [n] { return MakeEnemy(n); });
  lib.RegisterSprite("player", MakePlayer);
  for (int n = 1; n <= kGachaCount; ++n)
    lib.RegisterSprite("gacha_" + std::to_string(n), [n] { return MakeGachaCharacter(n); });
  lib.RegisterSprite("bg_battle", [] { return MakeBattleBackground(); });
  lib.RegisterSprite("bg_title", [] { return MakeTitleBackground(); });
  lib.RegisterSprite("bg_menu", [] { return MakeMenuBackground(); });
  lib.RegisterSprite("bg_gacha", [] { return MakeGachaBackground(); });
  lib.RegisterSprite("bg_battle_tall", [] { return MakeBattleBackground(kTallBackgroundHeight); });
  lib.RegisterSprite("bg_title_tall", [] { return MakeTitleBackground(kTallBackgroundHeight); });
  lib.RegisterSprite("bg_menu_tall", [] { return MakeMenuBackground(kTallBackgroundHeight); });
  lib.RegisterSprite("bg_gacha_tall", [] { return MakeGachaBackground(kTallBackgroundHeight); });
  lib.RegisterSprite("icon_attack", MakeIconAttack);
  lib.RegisterSprite("icon_heal", MakeIconHeal);
  lib.RegisterSprite("icon_share", MakeIconShare);
  lib.RegisterSprite("icon_camera", MakeIconCamera);
  lib.RegisterSprite("icon_link", MakeIconLink);
  lib.RegisterSprite("icon_lock", MakeIconLock);
  lib.RegisterSprite("badge_play", MakeBadgePlay);
  lib.RegisterSprite("badge_appstore", MakeBadgeAppStore);
  lib.RegisterSprite("frame_panel", MakeFramePanel);
  lib.RegisterSprite("particle_dot", MakeParticleDot);
  lib.RegisterSprite("particle_star", MakeParticleStar);
  lib.RegisterSprite("particle_spark", MakeParticleSpark);
  lib.RegisterSprite("particle_heart", MakeParticleHeart);

  for (const std::string& name : SoundEffectNames())
    lib.RegisterClip(name, [name] { return MakeSoundEffect(name); });
  for (int n = 1; n <= 3; ++n)
    lib.RegisterClip("bgm_" + std::to_string(n), [n] { return MakeBattleMusic(n); });
  lib.RegisterClip("bgm_title", MakeTitleMusic);
  for (int c = 1; c <= kVoiceCharacters; ++c)
    for (int e = 0; e < kVoicePhrases; ++e)
      lib.RegisterClip("voice_" + std::to_string(c) + "_" + std::to_string(e),
                       [c, e] { return MakeVoice(c, e); });

  for (const auto& [name, preset] : ParticlePresets()) lib.RegisterParticle(name, preset);
}

}  // namespace art
