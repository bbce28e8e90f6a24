#pragma once
// The battle's animation contract: the parameters that the managers set to start an exchange's
// clip, and the cues that the clips' events call back (the scene's clips and PlayAnimController
// use the same names).
namespace battle_anim {

// Parameters.
inline constexpr const char* kIsKilled = "isKilled";
inline constexpr const char* kIsDead = "isDead";
inline constexpr const char* kIsMyAtack = "isMyAtack";
inline constexpr const char* kIsMyHeal = "isMyHeal";
inline constexpr const char* kIsEnemyAtack = "isEnemyAtack";
inline constexpr const char* kIsEnemyHeal = "isEnemyHeal";

// Cues.
inline constexpr const char* kStartingSEDown = "StartingSEDown";
inline constexpr const char* kEnemyAppeared = "EnemyAppeared";
inline constexpr const char* kIAppeared = "IAppeared";
inline constexpr const char* kInitAnimFinished = "InitAnimFinished";
inline constexpr const char* kMyAtackEffect = "MyAtackEffect";
inline constexpr const char* kEnemyAtackEffect = "EnemyAtackEffect";
inline constexpr const char* kMyHealEffect = "MyHealEffect";
inline constexpr const char* kEnemyHealEffect = "EnemyHealEffect";
inline constexpr const char* kEndMyAtack = "EndMyAtack";
inline constexpr const char* kEndEnemyAtack = "EndEnemyAtack";
inline constexpr const char* kEndMyHeal = "EndMyHeal";
inline constexpr const char* kEndEnemyHeal = "EndEnemyHeal";
inline constexpr const char* kKilledEnemy = "KilledEnemy";
inline constexpr const char* kImDead = "ImDead";

}  // namespace battle_anim
