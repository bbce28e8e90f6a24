// Sounds, particles, animation cues, video and position shakes, observed through a test host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/media/video_player.hpp"
#include "platform/services/tweens.hpp"
#include "platform/store/asset_library.hpp"
#include "recording_renderer.hpp"

namespace {

using eng::AnimationController;
using eng::AnimProperty;
using eng::AnimState;
using eng::AudioSource;
using eng::ClipRef;
using eng::ParticleEffect;
using eng::ParticlePreset;
using eng::Scene;
using eng::SceneObject;
using eng::TestHost;
using eng::Vec2;
using eng::VideoPlayer;
using eng::drawtest::DrawKind;
using eng::drawtest::RecordingRenderer;
using Strings = std::vector<std::string>;

// --- sound ---------------------------------------------------------------------------------

class FakeAudio : public eng::AudioDevice {
 public:
  // One entry per Play call. Entries are not removed when a voice stops, so ids stay valid and a
  // test can still look at a voice that has ended. There is no clock here: playing turns false
  // through Stop alone, and a one-shot does not run out by itself.
  struct Voice {
    std::string clip;
    float volume;
    bool loop;
    bool playing = true;
  };
  std::vector<Voice> voices;  // voice id = index + 1
  int Play(const ClipRef& c, float volume, bool loop) override {
    voices.push_back({c->name, volume, loop});
    // The size after the push is the new id, so the first voice is 1 and 0 names no voice.
    return static_cast<int>(voices.size());
  }
  // An id that was not handed out makes at() throw; 0 does too, since -1 converts to the largest
  // size_t.
  void Stop(int v) override { voices.at(static_cast<std::size_t>(v - 1)).playing = false; }
  // Unlike Stop and SetVolume, this takes any id: the range is checked before the unchecked index,
  // and an unknown id is simply not playing.
  bool IsPlaying(int v) const override {
    return v > 0 && v <= static_cast<int>(voices.size()) && voices[static_cast<std::size_t>(v - 1)].playing;
  }
  void SetVolume(int v, float volume) override { voices.at(static_cast<std::size_t>(v - 1)).volume = volume; }
};

// Makes a new silent clip at each call, so tests tell clips apart by name and not by pointer.
ClipRef Clip(const std::string& name) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->samples.assign(4410, 0.0f);
  return c;
}

// Builds a scene with one looping music source at volume 0.5 that plays on awake. The fake device
// is handed to the engine, and audio keeps a plain pointer to it for looking at the voices. The
// pointers are borrowed, so they must not be used once what they point to is gone.
class MediaAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dev = std::make_unique<FakeAudio>();
    audio = dev.get();
    // Has to come before BuildScene: the source starts its music during the build, and that start
    // must reach the fake as voice 1.
    host.engine().SetAudioDevice(std::move(dev));
    host.BuildScene("Fixture", [this](Scene& s) {
      obj = s.CreateObject("Speaker");
      src = obj->AddComponent<AudioSource>();
      src->clip = Clip("bgm_1");
      src->loop = true;
      src->volume = 0.5f;
      src->playOnAwake = true;
    });
  }
  TestHost host;
  FakeAudio* audio = nullptr;
  SceneObject* obj = nullptr;
  AudioSource* src = nullptr;
};

TEST_F(MediaAudioTest, PlayReplacesOneShotsLayerAndEveryStartIsReported) {
  // Played on awake, during the build.
  ASSERT_EQ(audio->voices.size(), 1u);
  EXPECT_EQ(audio->voices[0].clip, "bgm_1");
  EXPECT_TRUE(audio->voices[0].loop);
  EXPECT_FLOAT_EQ(audio->voices[0].volume, 0.5f);
  EXPECT_TRUE(src->isPlaying());

  src->PlayOneShot(Clip("se_swap"), 0.5f);
  src->PlayOneShot(Clip("se_swap"));
  src->Play();  // restarts the music; the one-shots go on
  ASSERT_EQ(audio->voices.size(), 4u);
  // The one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(audio->voices[1].volume, 0.25f);
  EXPECT_FALSE(audio->voices[1].loop);
  // Voices by index: 0 is the music from awake, 1 and 2 the one-shots, 3 the restarted music. Play
  // ends voice 0 and leaves the one-shots running.
  EXPECT_FALSE(audio->voices[0].playing);
  EXPECT_TRUE(audio->voices[1].playing);
  EXPECT_TRUE(audio->voices[3].playing);

  src->PlayOneShot(nullptr);  // nothing to play, nothing reported
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  // Starts are listed in order, beginning with the one on awake; the null clip left no entry.
  EXPECT_EQ(host.probe().TakeSoundsPlayed(), (Strings{"bgm_1", "se_swap", "se_swap", "bgm_1"}));
}

// A host that attaches no probe (the desktop) still sounds and vibrates; nothing is recorded.
TEST_F(MediaAudioTest, WithoutAProbeEverythingStillSoundsAndNothingIsRecorded) {
  eng::Engine& e = host.engine();
  e.AttachProbe(nullptr);
  int vibrated = 0;
  e.vibrator = [&](int ms) { vibrated += ms; };
  e.assets().RegisterClip("se_button", [] { return *Clip("se_button"); });
  src->PlayOneShot(Clip("se_swap"));
  e.PlayUiSound("se_button");
  e.Vibrate(30);
  // The music from awake, the one-shot and the UI sound, which is found by its registered name.
  EXPECT_EQ(audio->voices.size(), 3u);
  EXPECT_EQ(vibrated, 30);
  EXPECT_EQ(e.probe(), nullptr);
}

TEST_F(MediaAudioTest, MutedSoundsAreSilentButStillReported) {
  // Takes out the entry from awake, so that the list checked at the end holds this test's sounds
  // alone.
  host.probe().TakeSoundsPlayed();
  host.engine().muted = true;
  src->PlayOneShot(Clip("se_combo"));
  src->Play();
  ASSERT_EQ(audio->voices.size(), 3u);
  // Muting does not skip the device call: the voice is still started, with volume 0, which keeps
  // the voice count and the report as they would be with sound.
  EXPECT_FLOAT_EQ(audio->voices[1].volume, 0);
  EXPECT_FLOAT_EQ(audio->voices[2].volume, 0);
  EXPECT_EQ(host.probe().TakeSoundsPlayed(), (Strings{"se_combo", "bgm_1"}));
}

TEST_F(MediaAudioTest, DestroyingTheSourceStopsEverythingItPlays) {
  src->PlayOneShot(Clip("se_killed"));
  obj->Destroy();
  // Destroy is followed by a step before the check, which then covers both the looping music and
  // the one-shot.
  host.Step();
  for (const auto& v : audio->voices) EXPECT_FALSE(v.playing) << v.clip;
}

// --- particles -------------------------------------------------------------------------------

ParticlePreset StillPreset(int burst) {
  // Particles that stay where they are born, to check where they are drawn.
  ParticlePreset p;
  p.burst = burst;
  p.speed = 0;
  p.speedJitter = 0;
  p.gravity = 0;
  // With no jitter every particle lives exactly 0.5 s, so its size and alpha at a given age can be
  // worked out: at 0.25 s, size 20 and alpha 0.5.
  p.lifetime = 0.5f;
  p.lifetimeJitter = 0;
  p.startSize = 40;
  p.endSize = 0;
  p.startColor = {1, 1, 1, 1};
  p.endColor = {1, 1, 1, 0};
  return p;
}

// Puts a single effect at (300, 400). Make also runs one frame, so that the component has started
// before a test calls Play; the pointers are set by Make and are null until then.
class MediaParticleTest : public ::testing::Test {
 protected:
  ParticleEffect* Make(const ParticlePreset& p) {
    host.BuildScene("Fixture", [&](Scene& s) {
      obj = s.CreateObject("Fx", nullptr, {300, 400});
      fx = obj->AddComponent<ParticleEffect>(p);
    });
    host.Step();  // started
    return fx;
  }
  TestHost host;
  SceneObject* obj = nullptr;
  ParticleEffect* fx = nullptr;
};

TEST_F(MediaParticleTest, BurstLivesItsLifetimeAndLeavesTheGamesRandomAlone) {
  ParticlePreset p;  // the defaults: a burst of 30, 0.8 +- 0.3 s
  Make(p);
  fx->Play();
  EXPECT_EQ(fx->liveCount(), 30u);
  EXPECT_EQ(fx->playCount(), 1);
  host.StepSeconds(0.45);
  EXPECT_EQ(fx->liveCount(), 30u);  // none lives less than 0.5 s
  // 0.45 + 0.7 = 1.15 s have now passed, more than the longest life of 0.8 + 0.3 = 1.1 s.
  host.StepSeconds(0.7);
  EXPECT_EQ(fx->liveCount(), 0u);
  EXPECT_FALSE(fx->isPlaying());  // its 1-second duration is over
  // A new generator with the same seed gives the same next number only if nothing has drawn from
  // the engine's own. Jitter taken from there would change the game's course whenever an effect
  // plays.
  eng::Random fresh(host.engine().options().seed);
  EXPECT_EQ(host.engine().random().Next(), fresh.Next());
}

TEST_F(MediaParticleTest, StreamEmitsAtItsRateUntilItsDurationOrStopAndIsCapped) {
  ParticlePreset p = StillPreset(0);
  p.ratePerSecond = 60;
  p.duration = 0.25f;
  // Longer than the whole test, so no particle dies and liveCount equals the number emitted.
  p.lifetime = 10;
  Make(p);
  fx->Play();
  host.StepSeconds(0.5);
  EXPECT_FALSE(fx->isPlaying());
  // 60 per second for 0.25 s makes 15; one more or less is allowed for where the frames fall.
  EXPECT_NEAR(static_cast<double>(fx->liveCount()), 15, 1);

  fx->preset.duration = 0;  // plays until stopped
  fx->Play();
  host.StepSeconds(0.5);
  EXPECT_TRUE(fx->isPlaying());
  fx->Stop();
  const auto n = fx->liveCount();
  host.StepSeconds(0.5);
  EXPECT_EQ(fx->liveCount(), n);  // no more come, the live ones stay for their lifetime

  fx->preset.burst = 1000;
  fx->Play();
  // A burst of 1000 is cut at the cap, whatever was still alive from the earlier plays.
  EXPECT_EQ(fx->liveCount(), ParticleEffect::kMaxParticles);
}

TEST_F(MediaParticleTest, ParticlesFollowTheObjectShrinkAndFadeOverTheirLife) {
  RecordingRenderer rec;
  host.SetRenderer(&rec);
  Make(StillPreset(3));
  fx->Play();
  host.Step();
  // The recorder holds the draws of the last frame, not a running total, so the count is 3 again
  // after many more steps.
  ASSERT_EQ(rec.calls.size(), 3u);
  EXPECT_EQ(rec.calls[0].sprite, "particle_soft_dot");
  const eng::Rect first = rec.calls[0].rect;
  // The centre is compared because the rectangle shrinks with age while its middle stays on the
  // object.
  EXPECT_FLOAT_EQ(first.x + first.w / 2, 300);
  EXPECT_FLOAT_EQ(first.y + first.h / 2, 400);

  obj->SetPosition({600, 100});
  // One frame has already passed since Play, so it is taken off to bring the age to 0.25 s. Size
  // is then halfway from 40 to 0, and alpha halfway from 1 to 0.
  host.StepSeconds(0.25 - 1.0 / 60);  // half their life
  ASSERT_EQ(rec.calls.size(), 3u);
  const eng::Rect half = rec.calls[0].rect;
  EXPECT_FLOAT_EQ(half.x + half.w / 2, 600);
  EXPECT_FLOAT_EQ(half.y + half.h / 2, 100);
  EXPECT_NEAR(half.w, 20, 0.5);
  EXPECT_NEAR(rec.calls[0].color.a, 0.5, 0.02);
  EXPECT_LT(half.w, first.w);
}

TEST_F(MediaParticleTest, PresetSpriteIsUsedWhenRegistered) {
  RecordingRenderer rec;
  host.SetRenderer(&rec);
  host.engine().assets().RegisterSprite("particle_star", [] {
    eng::Sprite s;
    s.name = "particle_star";
    s.width = s.height = 4;
    // 4 x 4 pixels of 4 bytes each are 64 bytes.
    s.rgba.assign(64, 255);
    return s;
  });
  ParticlePreset p = StillPreset(1);
  p.sprite = "particle_star";
  Make(p);
  fx->Play();
  host.Step();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].sprite, "particle_star");
  // The name is looked up when drawing: changing it on a live particle shows in the next frame
  // without another Play.
  fx->preset.sprite = "no_such_sprite";  // falls back to the dot
  host.Step();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].sprite, "particle_soft_dot");
}

// --- animation controller ----------------------------------------------------------------------

class MediaAnimTest : public ::testing::Test {
 protected:
  // Builds the controller; configure() fills in its states and entry clip.
  void Build(const std::function<void(AnimationController&)>& configure) {
    // The animated objects and the controller are created before configure runs, because the
    // tracks made there take the values of enemy and player at that moment; made earlier, they
    // would hold null.
    host.BuildScene("Fixture", [&](Scene& s) {
      enemy = s.CreateObject("Enemy", nullptr, {540, 1400});
      player = s.CreateObject("Player", nullptr, {200, 600});
      anim = s.CreateObject("Animator")->AddComponent<AnimationController>();
      configure(*anim);
    });
  }
  eng::AnimTrack Track(SceneObject* o, AnimProperty p, std::vector<eng::AnimKey> keys) {
    return eng::AnimTrack{o, p, std::move(keys)};
  }
  TestHost host;  // 60 frames a second
  SceneObject* enemy = nullptr;
  SceneObject* player = nullptr;
  AnimationController* anim = nullptr;
};

// The first step shows the clip at time 0, so after n steps the time is (n - 1) / 60. The step
// counts below are chosen to stop one frame before and then exactly on each event.
TEST_F(MediaAnimTest, EntryClipPlaysFromTheFirstFrameFiresItsCuesInTimeOrderThenRests) {
  Build([&](AnimationController& a) {
    a.hasEntryClip = true;
    a.entryClip.length = 1;
    // Listed out of time order on purpose: the cue log must follow the times, not the list.
    a.entryClip.events = {{1.0f, "InitAnimFinished"}, {0.0f, "StartingSEDown"}, {0.5f, "EnemyAppeared"}};
    a.entryClip.tracks = {Track(enemy, AnimProperty::OffsetX, {{0, -600}, {0.5f, 0}})};
  });
  int finished = 0;
  anim->OnCue("InitAnimFinished", [&] { ++finished; });

  host.Step();  // frame 1: time 0
  EXPECT_EQ(anim->currentState(), "entry");
  EXPECT_EQ(anim->cueLog(), (Strings{"StartingSEDown"}));
  EXPECT_FLOAT_EQ(enemy->animOffset.x, -600);
  // Halfway between the keys at 0 and 0.5 s, the offset is halfway from -600 to 0.
  host.Step(15);  // time 0.25: halfway along the track
  EXPECT_NEAR(enemy->animOffset.x, -300, 0.5);
  host.Step(14);  // time 29/60
  EXPECT_EQ(anim->cueLog().size(), 1u);
  host.Step();  // time 0.5
  EXPECT_EQ(anim->cueLog(), (Strings{"StartingSEDown", "EnemyAppeared"}));
  // Now at step 60, time 59/60: one frame short of the end.
  host.Step(29);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(anim->currentState(), "entry");
  host.Step();  // time 1.0: the event at the end, and rest, in the same frame
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(anim->currentState(), "");
  EXPECT_EQ(anim->cueLog(), (Strings{"StartingSEDown", "EnemyAppeared", "InitAnimFinished"}));
  // The entry clip does not start over from rest, so its last cue has fired just once.
  host.Step(60);
  EXPECT_EQ(finished, 1);
}

TEST_F(MediaAnimTest, ParameterEntersItsStateAndTheEndCueThatClearsItReturnsToRestAtOnce) {
  Build([&](AnimationController& a) {
    AnimState atk{"MyAtack", "isMyAtack", {}, false};
    atk.clip.length = 0.5f;
    atk.clip.events = {{0.25f, "MyAtackEffect"}, {0.5f, "EndMyAtack"}};
    atk.clip.tracks = {Track(player, AnimProperty::Scale, {{0, 1}, {0.25f, 1.5f}, {0.5f, 1.2f}}),
                       Track(player, AnimProperty::OffsetY, {{0, 0}, {0.5f, 80}})};
    a.states.push_back(atk);
  });
  // The handler changes the parameter while the controller is still handling the event. The state
  // must notice in that same frame; otherwise the clip would go on holding its last pose.
  anim->OnCue("EndMyAtack", [&] { anim->SetBool("isMyAtack", false); });
  host.Step(5);
  EXPECT_EQ(anim->currentState(), "");

  for (int round = 0; round < 2; ++round) {  // the next exchange can set it again
    SCOPED_TRACE(round);
    anim->SetBool("isMyAtack", true);
    host.Step();
    EXPECT_EQ(anim->currentState(), "MyAtack");
    // Entering takes the next frame and starts at time 0, so 15 more steps reach the key at 0.25 s
    // and 30 the end at 0.5 s.
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    host.Step(15);
    EXPECT_NEAR(player->scale, 1.5f, 1e-4);
    EXPECT_EQ(anim->cueLog().back(), "MyAtackEffect");
    host.Step(15);
    EXPECT_EQ(anim->cueLog().back(), "EndMyAtack");
    EXPECT_FALSE(anim->GetBool("isMyAtack"));
    EXPECT_EQ(anim->currentState(), "");
    // What the clip moved is back to neutral.
    EXPECT_FLOAT_EQ(player->scale, 1);
    EXPECT_FLOAT_EQ(player->animOffset.y, 0);
    host.Step(3);
  }
  EXPECT_EQ(anim->cueLog(), (Strings{"MyAtackEffect", "EndMyAtack", "MyAtackEffect", "EndMyAtack"}));
}

TEST_F(MediaAnimTest, ClipHoldsItsEndUntilReleasedAndOnlyAnyStateInterrupts) {
  Build([&](AnimationController& a) {
    AnimState atk{"MyAtack", "isMyAtack", {}, false};
    atk.clip.length = 0.5f;
    atk.clip.tracks = {Track(enemy, AnimProperty::OffsetY, {{0, 0}, {0.5f, 50}})};
    AnimState heal{"MyHeal", "isMyHeal", {}, false};
    // The last value lets this state interrupt another one; atk and heal have false there and can
    // be entered only from rest.
    AnimState killed{"Killed", "isKilled", {}, true};
    killed.clip.length = 1;
    killed.clip.events = {{0, "KilledEnemy"}};
    killed.clip.tracks = {Track(enemy, AnimProperty::Opacity, {{0, 1}, {1, 0}})};
    a.states = {atk, heal, killed};
  });
  anim->SetBool("isMyAtack", true);
  host.Step(60);
  EXPECT_EQ(anim->currentState(), "MyAtack");
  // 60 steps go well past the 0.5 s clip: the time stops at its length and the last pose stays
  // while the parameter is true.
  EXPECT_FLOAT_EQ(anim->stateTime(), 0.5f);
  EXPECT_FLOAT_EQ(enemy->animOffset.y, 50);

  anim->SetBool("isMyHeal", true);  // an ordinary state waits for rest
  host.Step();
  EXPECT_EQ(anim->currentState(), "MyAtack");

  anim->SetBool("isKilled", true);
  host.Step();
  EXPECT_EQ(anim->currentState(), "Killed");
  EXPECT_EQ(anim->cueLog(), (Strings{"KilledEnemy"}));  // its time-0 event, in the frame it starts
  EXPECT_FLOAT_EQ(enemy->animOffset.y, 0);              // the interrupted clip's pose is undone
  EXPECT_FLOAT_EQ(enemy->opacity, 1);
  // Half a second longer than the 1 s clip, so this checks the hold and that the time-0 event does
  // not fire again.
  host.Step(90);
  EXPECT_EQ(anim->currentState(), "Killed");  // held: its parameter stays true
  EXPECT_FLOAT_EQ(enemy->opacity, 0);
  EXPECT_EQ(anim->cueLog().size(), 1u);

  anim->SetBool("isKilled", false);
  host.Step();
  // Leaving a state gives one frame at rest before the next is entered. Both isMyAtack and
  // isMyHeal are still true here.
  EXPECT_EQ(anim->currentState(), "");
  host.Step();
  EXPECT_EQ(anim->currentState(), "MyAtack");  // the first state in list order whose parameter is true
}

TEST_F(MediaAnimTest, LoopingClipFiresItsEventsEveryPassAndCuesWithoutHandlersAreHarmless) {
  Build([&](AnimationController& a) {
    AnimState idle{"Idle", "isIdle", {}, false};
    idle.clip.length = 0.5f;
    idle.clip.loop = true;
    idle.clip.events = {{0, "PassStart"}, {0.5f, "PassEnd"}};
    a.states.push_back(idle);
  });
  int ends = 0;
  anim->OnCue("PassEnd", [&] { ++ends; });
  anim->SetBool("isIdle", true);
  host.Step();
  EXPECT_EQ(anim->cueLog(), (Strings{"PassStart"}));
  host.Step(30);  // time 0.5: one pass over, the next begins
  // The end of one pass and the start of the next fall in the same frame, end first.
  EXPECT_EQ(anim->cueLog(), (Strings{"PassStart", "PassEnd", "PassStart"}));
  host.Step(30);
  EXPECT_EQ(ends, 2);
  // One PassStart on entry, then a PassEnd and a PassStart for each of two passes: 1 + 2 * 2 = 5.
  EXPECT_EQ(anim->cueLog().size(), 5u);
  anim->SetBool("isIdle", false);
  host.Step();
  EXPECT_EQ(anim->currentState(), "");
}

// --- video ----------------------------------------------------------------------------------

TEST(MediaVideoTest, PlaysOverItsLengthRaisesTheEndOnceAndLoopsWhenAsked) {
  TestHost host;
  // Quarters of a second are exact in binary, so the drawn times can be compared with ==.
  host.SetFrameSeconds(0.25);
  RecordingRenderer rec;
  host.SetRenderer(&rec);
  std::vector<float> drawn;
  VideoPlayer* video = nullptr;
  int ends = 0;
  host.BuildScene("Fixture", [&](Scene& s) {
    video = s.CreateObject("Movie", nullptr, {540, 960})->AddComponent<VideoPlayer>();
    video->clip.length = 1;
    video->clip.drawFrame = [&](eng::Renderer&, const eng::Rect&, float t, float) { drawn.push_back(t); };
    video->loopPointReached.push_back([&](VideoPlayer* v) {
      EXPECT_EQ(v, video);
      ++ends;
    });
  });
  EXPECT_TRUE(video->isPlaying());  // plays on awake
  host.Step(3);
  // Time advances before the frame is drawn, so the first drawn time is 0.25, not 0.
  EXPECT_EQ(drawn, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(ends, 0);
  host.Step();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(video->isPlaying());
  host.Step(4);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(drawn.back(), 1.0f);  // the last frame stays

  video->isLooping = true;
  video->Play();
  host.Step(10);  // 2.5 s
  // Playing again starts from 0; the 2.5 s pass the end at 1 s and at 2 s, which adds two to the
  // one before and leaves the time at 0.5.
  EXPECT_EQ(ends, 3);
  EXPECT_TRUE(video->isPlaying());
  EXPECT_FLOAT_EQ(video->time(), 0.5f);
  video->Stop();
  drawn.clear();
  host.Step();
  // A stopped player draws nothing, whereas one that ran to its end kept showing its last frame.
  EXPECT_TRUE(drawn.empty());
}

// --- position shakes ----------------------------------------------------------------------------

// Asks for a shake in every frame, as the battle's shaking decoration does.
struct Shaker : eng::Component {
  void Update() override {
    // Each request waits a second and then shakes for a second, so the requests of successive
    // frames overlap.
    engine().tweens().ShakePosition(gameObject(), {{"y", 20}, {"x", 20}, {"delay", 1}, {"time", 1.0f}});
  }
};

class MediaShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.BuildScene("Fixture", [&](Scene& s) { obj = s.CreateObject("Target", nullptr, {100, 100}); });
  }
  TestHost host;
  SceneObject* obj = nullptr;
};

TEST_F(MediaShakeTest, ShakeWaitsItsDelayThenStaysWithinAFadingAmountAndEndsAtRest) {
  // Arguments in another order, ints and floats mixed.
  host.engine().tweens().ShakePosition(obj, {{"time", 1}, {"x", 20.0f}, {"delay", 0.5f}, {"y", 10}});
  const double dt = host.frameSeconds();
  double t = 0;
  float early = 0;
  for (int i = 0; i < 120; ++i) {
    host.Step();
    t += dt;
    // The share of the shake still left, which bounds the offset. The second of shaking counts
    // from the end of the delay: at t = 1.0 half is left, so x stays within 10 and y within 5.
    const double left = std::max(0.0, 1 - (t - 0.5));
    // The margin keeps a t that adds up to just under 0.5 from being counted as still waiting.
    if (t < 0.5 - 1e-9) {
      ASSERT_EQ(obj->shakeOffset, (Vec2{0, 0})) << t;
      continue;
    }
    ASSERT_LE(std::abs(obj->shakeOffset.x), 20 * left + 1e-3) << t;
    ASSERT_LE(std::abs(obj->shakeOffset.y), 10 * left + 1e-3) << t;
    // The widest swing in the first quarter second of shaking. Without it, a target that does not
    // move at all would pass the bounds above.
    if (t < 0.75) early = std::max(early, std::abs(obj->shakeOffset.x));
  }
  EXPECT_GT(early, 5);  // it did shake
  EXPECT_EQ(obj->shakeOffset, (Vec2{0, 0}));
  EXPECT_EQ(host.engine().tweens().activeCount(), 0u);
  EXPECT_EQ(obj->position(), (eng::Vec3{100, 100}));  // the logic position never moves
}

TEST_F(MediaShakeTest, OverlappingShakesShakeByTheLargestAmountLeftAndNeverDrawFromTheGamesRandom) {
  auto& tw = host.engine().tweens();
  tw.ShakePosition(obj, {{"x", 20}, {"time", 1.0f}});
  tw.ShakePosition(obj, {{"x", 20}, {"time", 1.0f}});
  tw.ShakePosition(obj, {{"x", 5}, {"time", 2.0f}});
  float widest = 0;
  for (int i = 0; i < 30; ++i) {
    host.Step();
    // Added up, the three shakes could reach 45; the largest alone allows 20.
    ASSERT_LE(std::abs(obj->shakeOffset.x), 20.0f);  // overlaps do not add up
    // An axis that is not named in the arguments does not move.
    EXPECT_EQ(obj->shakeOffset.y, 0);
    widest = std::max(widest, std::abs(obj->shakeOffset.x));
  }
  EXPECT_GT(widest, 5);
  eng::Random fresh(host.engine().options().seed);
  EXPECT_EQ(host.engine().random().Next(), fresh.Next());
}

TEST_F(MediaShakeTest, RepeatedRequestsKeepShakingAndAGoneTargetIsDropped) {
  obj->AddComponent<Shaker>();
  host.StepSeconds(0.5);
  EXPECT_EQ(obj->shakeOffset, (Vec2{0, 0}));  // every request still waits its second
  // Two seconds in all: the early requests are past their delay and the newest are still waiting.
  host.StepSeconds(1.5);
  EXPECT_NE(obj->shakeOffset, (Vec2{0, 0}));
  EXPECT_LE(std::abs(obj->shakeOffset.x), 20.0f);  // a request every frame stays a 20-pixel shake
  obj->Destroy();
  host.Step(2);
  // The Shaker went with its object, so no new requests come, and those still waiting their delay
  // are dropped too.
  EXPECT_EQ(host.engine().tweens().activeCount(), 0u);
}

}  // namespace
