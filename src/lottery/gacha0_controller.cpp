/*
 * Turns the saved draw counter and coin balance into two labels and a locked or open button when
 * the scene starts. A press saves the reduced balance, then a sequence loads the result scene and
 * tries to show an ad. The counter is only read here, not advanced.
 */
#include "lottery/gacha0_controller.hpp"

#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/progress_keys.hpp"
#include "progress/saved_values.hpp"

void gacha0Controller::Start() {
  auto& store = engine().progress();
  _gachaNum = progress_keys::ReadGachaNumForDrawsLeft(engine(), kDrawsEnd);
  // Has to come before the balance is read below; it repeats on each start while the counter is
  // still 1.
  if (_gachaNum == 1) store.SetInt(progress_keys::kCoin, kStartCoins);
  // Shown as it is, a negative balance too; the button then stays locked, so the price is never
  // taken from a balance that does not cover it.
  _coin = store.GetInt(progress_keys::kCoin, progress_keys::kCoinDefault);
  // Counter 1 gives 25 draws left, counter 26 gives 0.
  leastNum = kDrawsEnd - _gachaNum;
  if (moneyText) moneyText->text = "所持金 " + std::to_string(_coin);
  if (gachaText) gachaText->text = "残りのガチャ " + std::to_string(leastNum);
  if ((_coin < kPrice || leastNum == 0) && gachaButton) gachaButton->interactable = false;
}

void gacha0Controller::gachaButtonDown() {
  // Works from the balance read in Start: 2000 coins are saved as 81, before the sequence changes
  // the scene.
  engine().progress().SetInt(progress_keys::kCoin, _coin - kPrice);
  engine().progress().Flush();
  StartSequence(BothAd());
}

eng::Task gacha0Controller::BothAd() {
  co_await eng::EndOfFrame();
  engine().scenes().LoadScene(scene_names::kGacha2);
  if (eng::MediatedAds* ads = engine().mediatedAds(); ads && ads->IsInterstitialAdReady())
    ads->ShowInterstitialAd();
  else if (eng::VideoAds* video = engine().videoAds(); video && video->IsReady())
    video->Show();
}

void gacha0Controller::InterstitialAdCompletedHandler(const std::string&, const std::string&) {
  log().Info("Interstitial ad has been closed.");
}

void gacha0Controller::OnEnable() {
  if (eng::MediatedAds* ads = engine().mediatedAds()) {
    // Held weakly, so an event arriving after this component is gone does nothing.
    eng::Ref<gacha0Controller> self(this);
    interstitialSub_ =
        ads->OnInterstitialAdCompleted([self](const std::string& network, const std::string& location) {
          if (gacha0Controller* c = self.get()) c->InterstitialAdCompletedHandler(network, location);
        });
  }
}

void gacha0Controller::OnDisable() { interstitialSub_.Release(); }
