/*
 * Blows and heals here only set a target and raise a flag; Update then walks the shown value
 * towards that target frame by frame, and judges win or loss on the shown value. atacking drives
 * the enemy's bar and atacked the player's, so a new target has no effect until its flag is up.
 * The arrow keys trigger the exchanges, and a finished ad ends in Heal, which refills the player.
 */
#include "battle/hp_bar_ctrl2.hpp"

#include "names/ad_log_lines.hpp"
#include "names/object_names.hpp"
#include "names/rewarded_events.hpp"
#include "names/scene_names.hpp"
#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/chosen_quest.hpp"

void HpBarCtrl2::Start() {
  if (eng::SceneObject* o = scene().Find(object_names::kHPSlider)) _slider = o->GetComponent<eng::Slider>();
  if (eng::SceneObject* o = scene().Find(object_names::kMyHPSlider)) _mySlider = o->GetComponent<eng::Slider>();
  EnemyHP = 100;
  MyHP = 100;
  // The targets start where the shown values are. Left at 0, an enemy turn that sets no target
  // (a full heal of its own, or a character without a table) would run the player down to 0.
  _EnemyHP = EnemyHP;
  _MyHP = MyHP;
  audioSource = GetComponent<eng::AudioSource>();
  characterNumber = engine().Context<ChosenQuest>().characterNumber;
  StartSequence(waitForAds());
}

// No ad is awaited here: the button is hidden once the current frame has ended.
eng::Task HpBarCtrl2::waitForAds() {
  co_await eng::EndOfFrame();
  if (healButton) healButton->SetActive(false);
}

void HpBarCtrl2::Update() {
  if (atacked) {
    if (MyHP > _MyHP) {
      MyHP -= 1;
    } else {
      // A raise of the target (a heal) shows at once.
      MyHP = _MyHP;
      atacked = false;
    }
    // Tested after the step, so the loss waits for the bar: a blow of 20 at 20 points loads the
    // scene on the twentieth frame.
    if (MyHP <= 0) engine().scenes().LoadScene(scene_names::kGameOver);
  }
  if (_mySlider) _mySlider->value = static_cast<float>(MyHP);
  if (MyHPText) MyHPText->text = std::to_string(MyHP);

  if (atacking) {
    if (EnemyHP > _EnemyHP) {
      EnemyHP -= 2;
    } else if (EnemyHP < _EnemyHP) {
      // Steps down are 2 and steps up 1, so an odd distance settles after passing the target: from
      // 7 to 4 the bar shows 5, 3, 4.
      EnemyHP += 1;
    } else {
      log().Info(std::to_string(_EnemyHP));
      atacking = false;
    }
    if (EnemyHP <= 0) engine().scenes().LoadScene(scene_names::kClear);
  }
  if (_slider) _slider->value = static_cast<float>(EnemyHP);
  if (HPText) HPText->text = std::to_string(EnemyHP);

  if (input().GetKeyDown(eng::Key::Right)) enemyAtack();
  if (input().GetKeyDown(eng::Key::Left)) myAtack(10);
}

// The practice's blows are felt as the battle's are, where the device can vibrate.
constexpr int kBlowVibrationMs = 40;

// Counts from the shown value and leaves atacked to the caller; enemyAtack raises it after the
// switch.
void HpBarCtrl2::PlayerDamage(int d) {
  _MyHP = MyHP - d;
  engine().Vibrate(kBlowVibrationMs * 2);
}

void HpBarCtrl2::myAtack(int damage) {
  if (audioSource && MyAtacksound) audioSource->PlayOneShot(MyAtacksound);
  engine().Vibrate(kBlowVibrationMs);
  atacking = true;
  // From the shown value, not from an earlier target.
  _EnemyHP = EnemyHP - damage;
  if (myAtackParticle) {
    myAtackParticle->Play();
    StartSequence(stopParticle());
  }
}

eng::Task HpBarCtrl2::stopParticle() {
  co_await eng::Seconds(1);
  if (myAtackParticle) myAtackParticle->Stop();
}

void HpBarCtrl2::EnemyHeal() {
  atacking = true;
  // Capped at 100: 60 becomes 90, while 71 goes to 100 rather than 101.
  _EnemyHP = EnemyHP > 70 ? 100 : EnemyHP + 30;
}

void HpBarCtrl2::enemyAtack() {
  switch (characterNumber) {
    case 0: PlayerDamage(20); break;
    case 1: PlayerDamage(33); break;
    case 2: PlayerDamage(40); break;
    case 3:
      EnemyHeal();
      PlayerDamage(20);
      break;
    case 4: {
      const int r = random().Range(1, 11);
      if (r <= 3) {
        PlayerDamage(40);
      } else if (r <= 6) {
        EnemyHeal();
        PlayerDamage(30);
      } else if (r <= 8) {
        // A fixed target, not a subtraction: the player falls to 5 from any higher value, and a
        // lower one jumps up to 5.
        _MyHP = 5;
        engine().Vibrate(kBlowVibrationMs * 2);
      } else {
        atacking = true;
        _EnemyHP = 100;
      }
      break;
    }
    default: break;
  }
  atacked = true;
  // diceAD starts at 1, so the button appears on the second enemy turn and every third one after
  // it (2, 5, 8), and the next turn hides it again.
  if (diceAD == 2) {
    if (healButton) healButton->SetActive(true);
    diceAD = 0;
  } else {
    diceAD += 1;
    if (healButton) healButton->SetActive(false);
  }
}

void HpBarCtrl2::HealButtonDown() {
  eng::MediatedAds* ads = engine().mediatedAds();
  if (ads && ads->IsRewardedAdReady()) {
    ads->ShowRewardedAd();
    // Leaving here keeps the second ad source as a fallback, so one press never shows two ads. If
    // neither is ready, the press does nothing.
    return;
  }
  eng::VideoAds* video = engine().videoAds();
  if (video && video->IsReady(kRewardedVideoPlacement))
    video->Show(kRewardedVideoPlacement, eng::ShowOptions{ShowResultCallback(this)});
}

void HpBarCtrl2::Heal() {
  _MyHP = 100;
  // Without the flag Update would ignore the new target; with it the shown value jumps to 100 on
  // its next run.
  atacked = true;
}

void HpBarCtrl2::HandleShowResult(eng::ShowResult result) {
  switch (result) {
    case eng::ShowResult::Failed: log().Error(kVideoFailedLine); break;
    case eng::ShowResult::Skipped: log().Info(kVideoSkippedLine); break;
    case eng::ShowResult::Finished:
      log().Info(kVideoFinishedLine);
      Heal();
      break;
  }
}

void HpBarCtrl2::RewardedAdCompletedHandler(const std::string&, const std::string&) {
  log().Info(kRewardedCompletedLine);
  Heal();
}

void HpBarCtrl2::RewardedAdSkippedHandler(const std::string&, const std::string&) { log().Info(kRewardedSkippedLine); }

// The subscriptions are held only while the component is enabled, since the handlers they serve
// belong to it.
void HpBarCtrl2::OnEnable() { SubscribeRewardedEvents(this, rewardedSubs_); }

void HpBarCtrl2::OnDisable() { rewardedSubs_.Release(); }
