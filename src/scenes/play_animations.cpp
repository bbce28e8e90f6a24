/*
 * Fills the controller with the battle's opening clip and six states, two for the end of a battle
 * and four for single exchanges. A clip is a set of keyed tracks on objects of the layout plus
 * timed events, which tell the battle when a hit lands or a clip is over. Small helpers build the
 * tracks that clips share, and their key times are tied to the event times written in each clip.
 * Under reduced motion the shakes, blinks and hit flashes are left out, while the events stay the
 * same, so the battle gets the same cues.
 */
#include "scenes/play_animations.hpp"

#include <initializer_list>
#include <vector>

#include "battle/battle_anim_names.hpp"
#include "platform/media/animation_controller.hpp"
#include "scenes/play_layout.hpp"

namespace scenes {

namespace {

using eng::AnimProperty;
using eng::SceneObject;

// The keys are copied into a vector because the array behind an initializer list lives only as
// long as the call.
eng::AnimTrack Track(SceneObject* target, AnimProperty p, std::initializer_list<eng::AnimKey> keys) {
  return eng::AnimTrack{target, p, std::vector<eng::AnimKey>(keys)};
}

// A quick left-right shake of an object between t0 and t0 + 0.3 s.
eng::AnimTrack Jolt(SceneObject* target, float t0, float amount) {
  // Each swing is weaker than the one before: an amount of 30 gives -30, 25.5, -18, 10.5 and then
  // 0, so the object ends where it started.
  return Track(target, AnimProperty::OffsetX,
               {{t0, 0},
                {t0 + 0.05f, -amount},
                {t0 + 0.10f, amount * 0.85f},
                {t0 + 0.16f, -amount * 0.6f},
                {t0 + 0.22f, amount * 0.35f},
                {t0 + 0.30f, 0}});
}

// Blinks an object (a hit) from t0 on, n times.
eng::AnimTrack Blink(SceneObject* target, float t0, int n, float low = 0.2f) {
  // A blink takes 0.1 s: low at 0.03, full again at 0.08. With t0 = 0.3 and n = 3 the dips fall at
  // 0.33, 0.43 and 0.53, and the last key restores full opacity at 0.58.
  std::vector<eng::AnimKey> keys{{t0, 1}};
  for (int i = 0; i < n; ++i) {
    const float t = t0 + 0.1f * static_cast<float>(i);
    keys.push_back({t + 0.03f, low});
    keys.push_back({t + 0.08f, 1});
  }
  return eng::AnimTrack{target, AnimProperty::Opacity, keys};
}

// The flash is on screen for the whole clip; its opacity says when it shows.
void AddFlash(eng::AnimClip& clip, SceneObject* flash, std::initializer_list<eng::AnimKey> opacity) {
  // The flash rests kPlayFlashAway to the left of the screen's centre, and this single key brings
  // it back over the screen. Without it the opacity keys would light an object out of sight.
  clip.tracks.push_back(Track(flash, AnimProperty::OffsetX, {{0, kPlayFlashAway}}));
  clip.tracks.push_back(Track(flash, AnimProperty::Opacity, opacity));
}

// The player's lunge toward the enemy (an attack), 0 to 0.45 s.
void AddLunge(eng::AnimClip& clip, SceneObject* player) {
  // A short step back, then the furthest reach at 0.30 s. Clips that use this lunge start the
  // enemy's shake, its blink and the attack event at 0.3, so these times must move together.
  clip.tracks.push_back(
      Track(player, AnimProperty::OffsetX, {{0, 0}, {0.15f, -24}, {0.30f, 150}, {0.45f, 0}}));
  clip.tracks.push_back(Track(player, AnimProperty::OffsetY, {{0, 0}, {0.15f, -8}, {0.30f, 96}, {0.45f, 0}}));
  clip.tracks.push_back(Track(player, AnimProperty::Scale, {{0, 1}, {0.30f, 1.18f}, {0.45f, 1}}));
}

// The enemy's lunge down at the player, 0 to 0.55 s.
void AddEnemyLunge(eng::AnimClip& clip, SceneObject* enemy) {
  // The enemy first rises by 34, then strikes lowest at 0.35 s. The attack events sit at that
  // moment and the shakes start just after it, at 0.36.
  clip.tracks.push_back(Track(enemy, AnimProperty::OffsetY, {{0, 0}, {0.2f, 34}, {0.35f, -170}, {0.55f, 0}}));
  clip.tracks.push_back(
      Track(enemy, AnimProperty::Scale, {{0, 1}, {0.2f, 0.92f}, {0.35f, 1.28f}, {0.55f, 1}}));
}

}  // namespace

void BuildPlayAnimations(eng::AnimationController& anim, const PlayLayout& l, bool reduceMotion) {
  // What a player sensitive to flashing or motion is spared; the lunges and fades stay.
  auto jolt = [reduceMotion](eng::AnimClip& clip, SceneObject* target, float t0, float amount) {
    if (!reduceMotion) clip.tracks.push_back(Jolt(target, t0, amount));
  };
  auto blink = [reduceMotion](eng::AnimClip& clip, SceneObject* target, float t0, int n) {
    if (!reduceMotion) clip.tracks.push_back(Blink(target, t0, n));
  };
  // Holding the layout by reference is enough, since the lambda is used only within this function.
  auto flash = [reduceMotion, &l](eng::AnimClip& clip, std::initializer_list<eng::AnimKey> opacity) {
    if (!reduceMotion) AddFlash(clip, l.flash, opacity);
  };
  // The opening, 3.5 s: the enemy pops in, then the player slides in from the left.
  eng::AnimClip& open = anim.entryClip;
  open.name = "Opening";
  open.length = 3.5f;
  // Most tracks repeat their first value at a later key to wait for their turn: the player stays
  // at -420, beyond the left edge, until 1.4 s, then slides in, overshoots by 18 and settles.
  open.tracks = {
      Track(l.enemyStage, AnimProperty::Scale,
            {{0, 0}, {0.35f, 0}, {0.6f, 1.18f}, {0.75f, 0.94f}, {0.9f, 1}}),
      Track(l.enemyStage, AnimProperty::Opacity, {{0, 0}, {0.35f, 0}, {0.6f, 1}}),
      Track(l.enemyInfo, AnimProperty::Opacity, {{0, 0}, {0.6f, 0}, {1.0f, 1}}),
      Track(l.enemyInfo, AnimProperty::OffsetY, {{0, 60}, {0.6f, 60}, {1.0f, 0}}),
      Track(l.playerStage, AnimProperty::OffsetX, {{0, -420}, {1.4f, -420}, {1.8f, 18}, {1.95f, 0}}),
      Track(l.playerStage, AnimProperty::Opacity, {{0, 0}, {1.4f, 0}, {1.6f, 1}}),
      Track(l.myInfo, AnimProperty::Opacity, {{0, 0}, {1.8f, 0}, {2.2f, 1}}),
      Track(l.boardPanel, AnimProperty::Opacity, {{0, 0}, {2.4f, 0}, {3.0f, 1}}),
  };
  // Added after the assignment above, which replaces the whole track list. The peak falls at 0.6
  // s, when the enemy is fully visible.
  flash(open, {{0, 0}, {0.55f, 0}, {0.6f, 0.55f}, {0.85f, 0}});
  // The last event comes at 3.2 s, after the board has finished fading in at 3.0.
  open.events = {{0.05f, battle_anim::kStartingSEDown},
                 {0.6f, battle_anim::kEnemyAppeared},
                 {1.8f, battle_anim::kIAppeared},
                 {3.2f, battle_anim::kInitAnimFinished}};
  anim.hasEntryClip = true;

  // The end states come first: entered straight from rest, and from any state.
  eng::AnimState killed{"Killed", battle_anim::kIsKilled, {}, true};
  killed.clip.name = "Killed";
  killed.clip.length = 3.0f;
  AddLunge(killed.clip, l.playerStage);
  jolt(killed.clip, l.enemyStage, 0.3f, 34);
  // The blink acts on the picture and the later fade on the whole stage, so the two do not drive
  // the same opacity. The sixth blink ends at 0.88 s, well before the fade starts at 1.3.
  blink(killed.clip, l.enemy, 0.3f, 6);
  killed.clip.tracks.push_back(Track(l.enemyStage, AnimProperty::Opacity, {{1.3f, 1}, {2.3f, 0}}));
  killed.clip.tracks.push_back(
      Track(l.enemyStage, AnimProperty::Scale, {{1.3f, 1}, {1.45f, 1.12f}, {2.3f, 0.1f}}));
  killed.clip.tracks.push_back(Track(l.enemyInfo, AnimProperty::Opacity, {{1.6f, 1}, {2.4f, 0.35f}}));
  flash(killed.clip, {{0, 0}, {1.25f, 0}, {1.32f, 0.8f}, {1.8f, 0}});
  // The finishing blow still shows the attack; the kill line comes after the exchange text.
  killed.clip.events = {{0.3f, battle_anim::kMyAtackEffect}, {1.6f, battle_anim::kKilledEnemy}};

  eng::AnimState dead{"Dead", battle_anim::kIsDead, {}, true};
  dead.clip.name = "Dead";
  dead.clip.length = 3.2f;
  AddEnemyLunge(dead.clip, l.enemyStage);
  jolt(dead.clip, l.boardObj, 0.36f, 16);
  // The dip of the hit and the final fade share one track because both drive the opacity of the
  // player's stage.
  dead.clip.tracks.push_back(Track(l.playerStage, AnimProperty::Opacity,
                                   {{0.36f, 1}, {0.4f, 0.3f}, {0.5f, 1}, {1.0f, 1}, {2.0f, 0}}));
  dead.clip.tracks.push_back(Track(l.playerStage, AnimProperty::OffsetY, {{1.0f, 0}, {2.0f, -50}}));
  // Holds both the hit's flash and the slow whitening. Under reduced motion this call adds nothing
  // and the line below adds the whitening alone, so the clip gets one pair of flash tracks either
  // way.
  flash(dead.clip, {{0, 0}, {0.33f, 0}, {0.37f, 0.75f}, {0.6f, 0}, {1.2f, 0}, {3.0f, 0.92f}});
  // The end's slow whitening is no flash: it stays.
  if (reduceMotion) AddFlash(dead.clip, l.flash, {{0, 0}, {1.2f, 0}, {3.0f, 0.92f}});
  // The closing event waits until the player has faded out at 2.0 s.
  dead.clip.events = {{0.35f, battle_anim::kEnemyAtackEffect}, {2.1f, battle_anim::kImDead}};

  // The four exchange clips return what they move to its resting value, so they can be played
  // again and again. The two end clips above leave the loser faded out.
  eng::AnimState myAtack{"MyAtack", battle_anim::kIsMyAtack, {}, false};
  myAtack.clip.name = "MyAtack";
  myAtack.clip.length = 0.9f;
  AddLunge(myAtack.clip, l.playerStage);
  jolt(myAtack.clip, l.enemyStage, 0.3f, 30);
  blink(myAtack.clip, l.enemy, 0.3f, 3);
  flash(myAtack.clip, {{0, 0}, {0.29f, 0}, {0.32f, 0.3f}, {0.45f, 0}});
  // The end event sits at the clip's full length, after the shake has settled at 0.6 s.
  myAtack.clip.events = {{0.3f, battle_anim::kMyAtackEffect}, {0.9f, battle_anim::kEndMyAtack}};

  eng::AnimState myHeal{"MyHeal", battle_anim::kIsMyHeal, {}, false};
  myHeal.clip.name = "MyHeal";
  myHeal.clip.length = 0.9f;
  myHeal.clip.tracks = {
      Track(l.playerStage, AnimProperty::Scale, {{0, 1}, {0.3f, 1.2f}, {0.6f, 1}}),
      Track(l.playerStage, AnimProperty::OffsetY, {{0, 0}, {0.3f, 36}, {0.6f, 0}}),
      Track(l.myInfo, AnimProperty::Scale, {{0.3f, 1}, {0.45f, 1.04f}, {0.7f, 1}}),
  };
  // The effect starts at the top of the hop, 0.3 s, and the info swells just after it.
  myHeal.clip.events = {{0.3f, battle_anim::kMyHealEffect}, {0.9f, battle_anim::kEndMyHeal}};

  eng::AnimState enemyAtack{"EnemyAtack", battle_anim::kIsEnemyAtack, {}, false};
  enemyAtack.clip.name = "EnemyAtack";
  enemyAtack.clip.length = 1.0f;
  AddEnemyLunge(enemyAtack.clip, l.enemyStage);
  // The fighter shakes harder than the board, 26 against 14, and both start together.
  jolt(enemyAtack.clip, l.playerStage, 0.36f, 26);
  blink(enemyAtack.clip, l.playerStage, 0.36f, 3);
  jolt(enemyAtack.clip, l.boardObj, 0.36f, 14);
  flash(enemyAtack.clip, {{0, 0}, {0.33f, 0}, {0.37f, 0.7f}, {0.62f, 0}});
  enemyAtack.clip.events = {{0.35f, battle_anim::kEnemyAtackEffect}, {1.0f, battle_anim::kEndEnemyAtack}};

  eng::AnimState enemyHeal{"EnemyHeal", battle_anim::kIsEnemyHeal, {}, false};
  enemyHeal.clip.name = "EnemyHeal";
  enemyHeal.clip.length = 0.9f;
  enemyHeal.clip.tracks = {
      Track(l.enemyStage, AnimProperty::Scale, {{0, 1}, {0.3f, 1.12f}, {0.6f, 1}}),
      Track(l.enemyStage, AnimProperty::OffsetY, {{0, 0}, {0.3f, 24}, {0.6f, 0}}),
  };
  enemyHeal.clip.events = {{0.3f, battle_anim::kEnemyHealEffect}, {0.9f, battle_anim::kEndEnemyHeal}};

  // The list takes copies, so a state has to be complete before this line. The end states must
  // stay in front.
  anim.states = {killed, dead, myAtack, myHeal, enemyAtack, enemyHeal};
}

}  // namespace scenes
