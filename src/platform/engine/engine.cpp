/*
 * Owns the platform services and the current scene and moves both forward one frame at a time:
 * RunFrame passes the host's input to the overlays, then to the scene and its sequences, draws,
 * and changes scene last. Two kinds of standstill run through it. A pause leaves only drawing,
 * while a hold stops tweens and sequences and scales the music gain but lets input, overlays and
 * notices go on. Requests that come too early are kept as flags and settled once the frame, or a
 * missing text, allows it. A press that a standstill cut off is remembered, so that the scene
 * still gets its end.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/audio/audio_device.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"
#include "platform/draw/draw_context.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/engine/engine_probe.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/media/scene_check.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/mobile_services.hpp"
#include "platform/services/notices.hpp"
#include "platform/services/overlay.hpp"
#include "platform/services/rotate_panel.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/share.hpp"
#include "platform/services/tweens.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/store/content_dir.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/store/resource_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/button_presses.hpp"
#include "platform/ui/clip_children.hpp"
#include "platform/ui/keep_clear.hpp"
#include "platform/ui/layout_box.hpp"

namespace eng {

namespace {

// Without a content folder the loaders report each missing file by its name; the program itself
// checks FindContentDir first and says where it looked.
std::filesystem::path ContentDirOr(const std::filesystem::path& given) {
  if (!given.empty()) return given;
  ContentSearch s = FindContentDir();
  // The fallback is a relative path, so it resolves against the working directory.
  return s.found.empty() ? std::filesystem::path("content") : s.found;
}

}  // namespace

// The base is built before the members, so opt.seed is read before opt is moved away. Members
// follow their declared order, so opt_ has to be declared ahead of those that read it. The silent
// device lets the sound methods use audio_ before a host sets a real one.
Engine::Engine(EngineOptions opt)
    : Runtime(*this, opt.seed),
      opt_(std::move(opt)),
      assets_(std::make_unique<AssetLibrary>()),
      resources_(std::make_unique<ResourceStore>(ContentDirOr(opt_.contentDir), *assets_)),
      progress_(std::make_unique<ProgressStore>(log())),
      settings_(std::make_unique<Settings>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      tweens_(std::make_unique<Tweens>()),
      mobile_(std::make_unique<MobileServices>()),
      audio_(std::make_unique<SilentAudioDevice>()),
      notices_(std::make_unique<Notices>(
          opt_.screenWidth, opt_.screenHeight, [this] { return BottomStripCovered(); },
          [this] { return NoticesKeepClear(); }, opt_.safeInsets.top)),
      rotate_(std::make_unique<RotatePanel>(opt_.screenWidth, opt_.screenHeight)),
      buttons_(std::make_unique<ButtonPresses>()) {}

void Engine::SetProgressStore(std::unique_ptr<ProgressStore> store) {
  progress_ = std::move(store);
  progress_->SetCannotSaveHandler([this] {
    saveNoticeOwed_ = true;
    TellCannotSave();
  });
}

void Engine::SetSaveNotices(std::string cannotSave, std::string otherCopy) {
  cannotSaveNotice_ = std::move(cannotSave);
  otherCopyNotice_ = std::move(otherCopy);
  TellCannotSave();
}

void Engine::TellCannotSave() {
  const std::string& words = progress_->heldByAnotherCopy() ? otherCopyNotice_ : cannotSaveNotice_;
  // The debt survives a call without words: a failure reported before SetSaveNotices is shown once
  // the words arrive, and words given without a failure show nothing.
  if (!saveNoticeOwed_ || words.empty()) return;
  saveNoticeOwed_ = false;
  notices_->Show(words);
}

void Engine::SetMediatedAds(std::unique_ptr<MediatedAds> s) { mediatedAds_ = std::move(s); }
void Engine::SetVideoAds(std::unique_ptr<VideoAds> s) { videoAds_ = std::move(s); }
void Engine::SetShare(std::unique_ptr<ShareFacility> s) { share_ = std::move(s); }
void Engine::SetLinks(std::unique_ptr<LinkOpener> s) { links_ = std::move(s); }

// Done in the body, while the services that a scene's teardown may use are still members of a
// whole engine.
Engine::~Engine() { ReplaceScene(nullptr); }

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> dev) {
  // SetPaused acts on a device only when the state changes, so one that arrives during a pause has
  // to be paused here. It gets the stored gains for the same reason.
  if (paused_) dev->SetPaused(true);
  audio_ = std::move(dev);
  ApplyGains();
}

void Engine::PlayUiSound(const std::string& clipName) {
  if (clipName.empty() || !assets_->HasClip(clipName)) return;
  ClipRef clip = assets_->GetClip(clipName);
  if (!clip) return;
  if (probe_) probe_->NoteUiSoundPlayed(clipName);
  // A muted sound is still played, at volume 0, and the probe has already noted it.
  audio_->PlayOn(AudioChannel::Effects, clip, muted ? 0.0f : uiSounds.volume, false);
}

void Engine::SetChannelGain(AudioChannel ch, float gain) {
  gains_[ch == AudioChannel::Music ? 1 : 0] = std::clamp(gain, 0.0f, 1.0f);
  ApplyGains();
}
float Engine::channelGain(AudioChannel ch) const { return gains_[ch == AudioChannel::Music ? 1 : 0]; }

void Engine::ApplyGains() {
  audio_->SetChannelGain(AudioChannel::Effects, gains_[0]);
  // gains_ keeps the gain as it was set and the hold's factor is applied only here. Whatever
  // changes the held state must therefore call this again, or the music stays at the wrong level.
  audio_->SetChannelGain(AudioChannel::Music, gains_[1] * (sceneHeld() ? kHeldMusicGain : 1.0f));
}

void Engine::HoldScene(SceneObject* awake) {
  // A new hold cancels a release still waiting; otherwise the next frame would undo it.
  releaseDue_ = false;
  if (!scene_) return;
  scene_->held_ = true;
  scene_->awake_ = Ref<SceneObject>(awake);
  ApplyGains();
}

void Engine::ReleaseScene() {
  // Only asked for here: the rest of the current frame still finds the scene held, and RunFrame
  // lifts the hold early in the next frame that is not paused.
  if (sceneHeld()) releaseDue_ = true;
}

void Engine::SetSideways(bool sideways) {
  // Only the turn from upright to sideways asks for the pause key; repeated calls while sideways
  // add nothing.
  if (sideways && !rotate_->sideways) pauseKeyDue_ = true;
  rotate_->sideways = sideways;
}

bool Engine::sideways() const { return rotate_->sideways; }

void Engine::SetSidewaysText(std::string text) { rotate_->text = std::move(text); }

bool Engine::sceneHeld() const { return scene_ && scene_->held(); }

void Engine::NoteUnseenInput(const InputState& in) {
  // A finger that stays down through the whole standstill leaves the press unbroken, and the scene
  // then goes on with it.
  if (in.pointerUp || !in.pointerHeld) pressBroken_ = true;
}

void Engine::Vibrate(int ms) {
  if (!vibrationEnabled || ms <= 0) return;
  if (probe_) probe_->NoteVibration(ms);
  if (vibrator) vibrator(ms);
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!paused) resumed_ = true;
  // A paused RunFrame returns before it reads this flag, so the key reaches the game in the first
  // frame after the pause.
  if (paused) pauseKeyDue_ = true;
  audio_->SetPaused(paused);
}

void Engine::AttachProbe(std::unique_ptr<EngineProbe> probe) { probe_ = std::move(probe); }

void Engine::RemoveOverlay(Overlay* o) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), o), overlays_.end());
}

void Engine::RefuseChange(const std::string& what) {
  log().Error("refused while the engine walks the scene: " + what);
  assert(!assertOnRefusedChange && "a change that cannot be deferred was refused (see the log)");
}

std::vector<const Overlay*> Engine::overlays() const {
  std::vector<const Overlay*> out(overlays_.begin(), overlays_.end());
  out.push_back(notices_.get());
  out.push_back(rotate_.get());
  return out;
}

std::vector<Rect> Engine::NoticesKeepClear() const {
  std::vector<Rect> out;
  if (!scene_) return out;
  for (SceneObject* o : scene_->AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    // An enabled button gives its touch area even if the object has a KeepClear too; with a
    // disabled button the KeepClear counts.
    if (const auto* b = o->GetComponent<Button>(); b && b->enabled())
      out.push_back(b->TouchRect());
    else if (const auto* k = o->GetComponent<KeepClear>(); k && k->enabled())
      out.push_back(LayoutBox::ScreenRectOf(*o));
  }
  return out;
}

float Engine::BottomStripCovered() const {
  // The strips overlap instead of stacking, so the tallest counts: 100 and 160 give 160.
  float strip = 0;
  for (const Overlay* o : overlays_)
    if (o->Visible()) strip = std::max(strip, o->BottomStrip());
  return strip;
}

void Engine::CheckBuiltScene(Scene& scene, const SceneDef& def, const std::set<std::string>& used) {
  // A scene that names what it needs from its start is held to that part of its list.
  const std::vector<std::string> listed = def.startAssets ? def.startAssets() : def.assets;
  SceneCheckInput in;
  in.listed = &listed;
  in.used = &used;
  in.usedLater = &def.usedLater;
  // A particle's name stands for the sprite it draws with; other names, and particles without a
  // sprite, stand for themselves.
  in.made = [this](const std::string& name) {
    return assets_->HasParticle(name) && !assets_->GetParticle(name).sprite.empty() ? assets_->GetParticle(name).sprite
                                                                                     : name;
  };
  for (const std::string& line : eng::CheckBuiltScene(scene, in)) log().Error(line);
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
  if (scene_) {
    tearingDown_ = true;
    scene_->TearDown();
    tearingDown_ = false;
    // Sequences and tweens go after the teardown, which may still stop or start some, and before
    // the scene's objects are freed.
    sequences().Clear();
    tweens_->Clear();
    buttons_->Clear();
    pointerFromKeys = nullptr;
    // Read before the reset, since sceneHeld() is false without a scene; ApplyGains afterwards
    // relies on just that to give the music its full gain back.
    const bool wasHeld = scene_->held();
    scene_.reset();
    releaseDue_ = false;
    sceneSawHeld_ = pressBroken_ = false;
    if (wasHeld) ApplyGains();
  }
  scene_ = std::move(next);
}

void Engine::RunFrame(double dt, const InputState& in, Renderer* renderer) {
  // Also when a content error leaves the frame half-way.
  struct InFrame {
    Engine& e;
    explicit InFrame(Engine& en) : e(en) { e.inFrame_ = true; }
    ~InFrame() {
      e.inFrame_ = false;
      e.step_ = 0;
    }
  } inFrame(*this);

  if (paused_) {
    // Away: the picture stays as it was; nothing moves, and what the services queued waits.
    step_ = 5;
    NoteUnseenInput(in);
    if (renderer) Draw(*renderer);
    return;
  }
  if (resumed_) {
    resumed_ = false;
    // The time spent away must not reach the game as one huge step: at a target of 30 the frame
    // lasts 1/30 s, and without a target 1/60 s.
    const int fps = time().targetFrameRate();
    dt = fps > 0 ? 1.0 / fps : 1.0 / 60.0;
  }

  // 0. What the services queued for the main thread.
  step_ = 0;
  // The queue is taken out first, so a function that posts another leaves it for the next frame
  // instead of growing the list being walked.
  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& fn : posted) fn();

  if (releaseDue_) {
    releaseDue_ = false;
    if (scene_) scene_->held_ = false;
    ApplyGains();
  }
  // The state at the start of the frame. A click or an update below may hold the scene, so later
  // steps ask sceneHeld() again.
  const bool held = sceneHeld();
  if (held)
    time().AdvanceHeld();
  else
    time().Advance(dt);

  // What the frame's input is as the game sees it (and as a recording keeps it).
  InputState frameIn = in;
  if (std::exchange(pauseKeyDue_, false)) frameIn.keysDown.push_back(Key::Pause);
  if (rotate_->sideways) {
    // The rotate panel takes the input, but the pause that turning sideways asked for; a press the
    // scene saw ends where it was.
    const bool pause =
        std::find(frameIn.keysDown.begin(), frameIn.keysDown.end(), Key::Pause) != frameIn.keysDown.end();
    frameIn = InputState{};
    if (pause) frameIn.keysDown.push_back(Key::Pause);
    if (sceneSawHeld_) {
      frameIn.pointerUp = true;
      frameIn.pointer = sceneLastPointer_;
    }
  } else if (!held && sceneSawHeld_ && pressBroken_ && !frameIn.pointerUp) {
    // A press seen at (100, 200) whose finger lifted during a hold ends now, at (100, 200), before
    // the scene can take a new touch for the old one.
    frameIn.pointerDown = frameIn.pointerHeld = false;
    frameIn.pointerUp = true;
    frameIn.pointer = sceneLastPointer_;
  }

  // 1. Input. A modal overlay (an ad on screen) takes the pointer and the keys.
  step_ = 1;
  bool modal = false;
  // Walks a copy, because a Tick may call RemoveOverlay and change the list.
  for (Overlay* o : std::vector<Overlay*>(overlays_)) {
    o->Tick(frameIn, dt);
    modal = modal || o->Modal();
  }
  if (coverInput) modal = coverInput(modal);
  // The listener gets the input before keys are turned into a pointer and before a modal overlay
  // blanks it.
  if (frameListener) frameListener(dt, frameIn, modal);
  notices_->Tick(frameIn, dt);  // never modal: the scene keeps its input under a notice
  if (modal) {
    input().Sample(InputState{});
  } else if (pointerFromKeys && !held) {
    InputState turned = frameIn;
    pointerFromKeys(turned);
    input().Sample(turned);
  } else {
    input().Sample(frameIn);
  }
  if (scene_) buttons_->Step(*scene_, input().state());
  // A click that paused the scene hides the frame from it, as the frames after.
  if (sceneHeld()) {
    // If the release that clicked a button also held the scene, sceneSawHeld_ keeps its value from
    // the frame before, so the scene gets that release once the hold ends.
    NoteUnseenInput(input().state());
  } else {
    sceneSawHeld_ = input().state().pointerHeld && !input().state().pointerUp;
    sceneLastPointer_ = input().state().pointer;
    pressBroken_ = false;
  }

  if (scene_) {
    // 2. Start, for components created before this step.
    step_ = 2;
    scene_->StartStep();
    // 3. Update, for components that have started.
    step_ = 3;
    scene_->UpdateStep();
    if (!sceneHeld()) tweens_->Tick(dt);
  }

  // 4. Timed sequences.
  step_ = 4;
  if (!sceneHeld()) sequences().ResumeTimed();

  // 5. Drawing.
  step_ = 5;
  if (renderer) Draw(*renderer);

  // 6. End-of-frame sequences.
  step_ = 6;
  if (!sceneHeld()) sequences().ResumeEndOfFrame();

  // 7. Removal of what was destroyed.
  step_ = 7;
  // Sequences are collected after the scene, so those whose owner has just been removed end in
  // this same frame.
  if (scene_) scene_->Collect();
  sequences().Collect();

  // 8. Background loads and scene changes.
  step_ = 8;
  scenes_->EndOfFrame();
  step_ = 0;
}

void Engine::DrawObject(SceneObject* o, DrawContext& parent) {
  if (!o->activeSelf() || o->isDestroyed()) return;
  DrawContext ctx(parent.renderer);
  const Vec2 local = o->localPosition().xy() + o->animOffset + o->shakeOffset;
  // The parent's scale applies to the offset, the object's own does not: with the parent at (100,
  // 50) and scale 2, a local (10, 5) lands at (120, 60).
  ctx.position = parent.position + local * parent.scale;
  ctx.opacity = parent.opacity * o->opacity;
  ctx.scale = parent.scale * o->scale;
  if (ctx.opacity > 0.0f) {
    const auto& comps = o->components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (c->IsDrawable() && c->enabled() && !c->isRemoved()) c->Draw(ctx);
    }
  }
  const auto kids = o->children();
  const auto* clip = o->GetComponent<ClipChildren>();
  if (!clip || !clip->enabled()) {
    for (SceneObject* ch : kids) DrawObject(ch, ctx);
    return;
  }
  // Runs of the children it holds to are drawn inside its box; the others whole, in their order.
  const Rect box = LayoutBox::DrawRectOf(*o, ctx);
  bool clipping = false;
  for (SceneObject* ch : kids) {
    // Neighbours that are held share one clip: held, held, free, held gives push, two draws, pop,
    // one draw, push, one draw, and the last pop after the loop.
    const bool held = !clip->clips || clip->clips(*ch);
    if (held && !clipping) ctx.renderer.PushClip(box);
    if (!held && clipping) ctx.renderer.PopClip();
    clipping = held;
    DrawObject(ch, ctx);
  }
  if (clipping) ctx.renderer.PopClip();
}

void Engine::Draw(Renderer& r, bool withNotices) {
  r.Begin(clearColor);
  if (scene_) {
    DrawContext root(r);
    const auto roots = scene_->roots();
    for (SceneObject* o : roots) DrawObject(o, root);
  }
  for (Overlay* o : overlays_)
    if (o->Visible()) o->Draw(r, opt_.screenWidth, opt_.screenHeight);
  if (withNotices && notices_->Visible()) notices_->Draw(r, opt_.screenWidth, opt_.screenHeight);
  // Drawn last, so the rotate panel covers the overlays and notices as well as the scene.
  if (rotate_->Visible()) rotate_->Draw(r, opt_.screenWidth, opt_.screenHeight);
  r.End();
}

}  // namespace eng
