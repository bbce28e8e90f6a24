#pragma once
// The names the art registers its pictures, sounds and particle presets under, and the way code
// names one: a misspelt name does not compile. The strings themselves are fixed (content files,
// replays and snapshots show them). Game code only: the engine never includes this.
#include <string>

namespace asset_names {

// Pictures.
inline constexpr const char* kPiece = "piece";  // white, tinted per kind
inline constexpr const char* kPieceGlow = "piece_glow";
inline constexpr const char* kPlayer = "player";
inline constexpr const char* kBgBattle = "bg_battle";
inline constexpr const char* kBgTitle = "bg_title";
inline constexpr const char* kBgMenu = "bg_menu";
inline constexpr const char* kBgGacha = "bg_gacha";
inline constexpr const char* kIconAttack = "icon_attack";
inline constexpr const char* kIconHeal = "icon_heal";
inline constexpr const char* kIconShare = "icon_share";
inline constexpr const char* kIconCamera = "icon_camera";
inline constexpr const char* kIconLink = "icon_link";
inline constexpr const char* kIconLock = "icon_lock";
inline constexpr const char* kBadgePlay = "badge_play";
inline constexpr const char* kBadgeAppStore = "badge_appstore";
inline constexpr const char* kFramePanel = "frame_panel";
inline constexpr const char* kParticleDot = "particle_dot";
inline constexpr const char* kParticleStar = "particle_star";
inline constexpr const char* kParticleSpark = "particle_spark";
inline constexpr const char* kParticleHeart = "particle_heart";

// Sounds.
inline constexpr const char* kSeSwap = "se_swap";
inline constexpr const char* kSeCombo = "se_combo";
inline constexpr const char* kSeStart = "se_start";
inline constexpr const char* kSeAppear = "se_appear";
inline constexpr const char* kSeKilled = "se_killed";
inline constexpr const char* kSeDead = "se_dead";
inline constexpr const char* kSeMyAttack = "se_my_attack";
inline constexpr const char* kSeButton = "se_button";
inline constexpr const char* kSePick = "se_pick";
inline constexpr const char* kSeDrop = "se_drop";
inline constexpr const char* kSeScreen = "se_screen";
inline constexpr const char* kSeLevelUp = "se_levelup";
inline constexpr const char* kSeExpTick = "se_exp_tick";
inline constexpr const char* kSeStar = "se_star";
inline constexpr const char* kSeReveal1 = "se_reveal_1";
inline constexpr const char* kSeReveal2 = "se_reveal_2";
inline constexpr const char* kSeReveal3 = "se_reveal_3";
inline constexpr const char* kSeDrumRoll = "se_drumroll";
inline constexpr const char* kSeCoin = "se_coin";
inline constexpr const char* kBgmTitle = "bgm_title";

// Particle presets.
inline constexpr const char* kFxMyAttack = "fx_my_attack";
inline constexpr const char* kFxAppearMe = "fx_appear_me";
inline constexpr const char* kFxAppearEnemy = "fx_appear_enemy";
inline constexpr const char* kFxKilled = "fx_killed";
inline constexpr const char* kFxDead = "fx_dead";
inline constexpr const char* kFxMyHeal = "fx_my_heal";
inline constexpr const char* kFxEnemyHeal = "fx_enemy_heal";
inline constexpr const char* kFxCombo = "fx_combo";
inline constexpr const char* kFxSparkle = "fx_sparkle";
inline constexpr const char* kFxLevelUp = "fx_levelup";

// The numbered families, counted from 1 (the piece symbols from 0, in the order of the kinds).
inline constexpr int kEnemyCount = 5;              // pictures and attack sounds
inline constexpr int kEnemyAttackEffectCount = 3;  // the battle's fallback effects, shared by the enemies
inline constexpr int kGachaCount = 5;
inline constexpr int kBattleMusicCount = 3;
inline constexpr int kVoiceCharacters = 5;  // voice_<c>_<e>: c = 1..5, e = 0..4
inline constexpr int kVoicePhrases = 5;
inline constexpr int kPieceSymbolCount = 6;
inline constexpr const char* kPieceSymbols[kPieceSymbolCount] = {"piece_flame", "piece_drop", "piece_leaf",
                                                                 "piece_star",  "piece_moon", "piece_heart"};

inline std::string Enemy(int n) { return "enemy_" + std::to_string(n); }
inline std::string EnemyAttackSound(int n) { return "se_enemy_attack_" + std::to_string(n); }
inline std::string EnemyAttackEffect(int n) { return "fx_enemy_attack_" + std::to_string(n); }
inline std::string Gacha(int n) { return "gacha_" + std::to_string(n); }
inline std::string BattleMusic(int n) { return "bgm_" + std::to_string(n); }
inline std::string Voice(int c, int e) { return "voice_" + std::to_string(c) + "_" + std::to_string(e); }
// Wraps around, as the kinds do.
inline const char* PieceSymbol(int k) { return kPieceSymbols[static_cast<unsigned>(k) % kPieceSymbolCount]; }

// A background's picture for screens taller than 9 : 16.
inline constexpr const char* kTallSuffix = "_tall";
inline std::string Tall(const std::string& background) { return background + kTallSuffix; }
inline constexpr const char* kBackgrounds[] = {kBgBattle, kBgTitle, kBgMenu, kBgGacha};

// Every single name above, by kind (the families come from their functions; the backgrounds also
// come tall).
inline constexpr const char* kSprites[] = {
    kPiece,         kPieceGlow,  kPlayer,      kBgBattle,     kBgTitle,       kBgMenu,       kBgGacha,
    kIconAttack,    kIconHeal,   kIconShare,   kIconCamera,   kIconLink,      kIconLock,     kBadgePlay,
    kBadgeAppStore, kFramePanel, kParticleDot, kParticleStar, kParticleSpark, kParticleHeart};
inline constexpr const char* kClips[] = {kSeSwap,    kSeCombo,    kSeStart,    kSeAppear, kSeKilled,
                                         kSeDead,    kSeMyAttack, kSeButton,   kSePick,   kSeDrop,
                                         kSeScreen,  kSeLevelUp,  kSeExpTick,  kSeStar,   kSeReveal1,
                                         kSeReveal2, kSeReveal3,  kSeDrumRoll, kSeCoin,   kBgmTitle};
inline constexpr const char* kParticles[] = {kFxMyAttack, kFxAppearMe, kFxAppearEnemy, kFxKilled,
                                             kFxDead,     kFxMyHeal,   kFxEnemyHeal,   kFxCombo,
                                             kFxSparkle,  kFxLevelUp};

}  // namespace asset_names
