#pragma once
// The engine: owns the current scene and the engine services, and runs one frame at a time.
//
// A frame, in this order:
//   0. events of the services (ads, share sheet) queued since the last frame are delivered;
//   1. input is sampled (a modal overlay takes the pointer; keys may move a pointer of their own);
//      buttons are clicked, by the pointer or through the focus ring;
//   2. Start of every enabled component that has not started (creation order);
//   3. Update of every enabled component of an active object that has started (creation order);
//      then the position shakes advance;
//   4. timed sequences whose wait (seconds, next frame) is over resume;
//   5. the frame is drawn (when a renderer is given), overlays on top;
//   6. sequences waiting for the end of the frame resume;
//   7. destroyed objects and removed components are taken away;
//   8. background loads advance; a requested scene change is carried out.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

// The services are declared only (a header of declarations per module): a file that uses one
// includes its header, so that a change to one service rebuilds its users, not everything that
// reaches the engine.
#include "platform/audio/audio_fwd.hpp"
#include "platform/core/core_fwd.hpp"
#include "platform/core/math.hpp"
#include "platform/core/runtime.hpp"
#include "platform/draw/draw_fwd.hpp"
#include "platform/draw/screen_fit.hpp"
#include "platform/engine/engine_fwd.hpp"
#include "platform/services/services_fwd.hpp"
#include "platform/store/store_fwd.hpp"
#include "platform/ui/ui_fwd.hpp"

namespace eng {

struct EngineOptions {
  int screenWidth = 1080;
  int screenHeight = 1920;
  // The strips at the top and bottom that the device keeps (a notch, a home bar): backgrounds
  // reach under them, panels keep clear.
  SafeInsets safeInsets;
  std::uint64_t seed = 1;
  std::filesystem::path contentDir;  // empty: FindContentDir ($PB_CONTENT_DIR, else beside the program)
};

// The clock, input, random source, log and sequences come from the Runtime that the scenes see.
class Engine final : public Runtime {
 public:
  explicit Engine(EngineOptions opt = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // --- services ----------------------------------------------------------------------------
  AssetLibrary& assets() { return *assets_; }
  ResourceStore& resources() { return *resources_; }
  ProgressStore& progress() { return *progress_; }
  // The player learns once, on screen, when the store can keep nothing at all, or from the start
  // when another copy of the game saves in the same folder, in the game's words (the why goes to
  // the log). Until the game gives them nothing is shown; a store that failed before is told then.
  void SetSaveNotices(std::string cannotSave, std::string otherCopy);
  void SetProgressStore(std::unique_ptr<ProgressStore> store);
  SceneManager& scenes() { return *scenes_; }
  Tweens& tweens() { return *tweens_; }
  MobileServices& mobileServices() { return *mobile_; }

  AudioDevice& audioDevice() { return *audio_; }
  // A new device takes over the channel gains and the pause.
  void SetAudioDevice(std::unique_ptr<AudioDevice> dev);
  // The player's volumes: music and effects, applied by the device as it mixes.
  void SetChannelGain(AudioChannel ch, float gain);
  [[nodiscard]] float channelGain(AudioChannel ch) const;

  // The player's own settings (platform/services/settings.hpp): every key, the store they are kept
  // in (in memory unless a host gives one on disk), applied and told as they change.
  Settings& settings() { return *settings_; }

  // A short vibration on hits and combos, where the host can vibrate (a phone's browser). Each one
  // asked for while enabled is told to the probe, whether or not the host can.
  std::function<void(int ms)> vibrator;
  [[nodiscard]] bool canVibrate() const { return static_cast<bool>(vibrator); }
  bool vibrationEnabled = true;
  void Vibrate(int ms);

  // The player is away (the window minimised or left, the page hidden): frames given while paused
  // only draw; the clock, input, components, sequences and sound stand still. The first frame after
  // the return lasts one ordinary frame, however long the player was away, and carries Key::Pause
  // (a battle pauses on it).
  void SetPaused(bool paused);
  [[nodiscard]] bool paused() const { return paused_; }

  // The player paused the scene (a battle): frames go on running, counting and reaching the frame
  // listener, but the scene stands still except under `awake`, the pause panel, whose components
  // update and whose buttons alone take presses. No time passes on the clock, no sequence
  // resumes, no shake moves; the music plays lowered. Letting go takes effect from the next frame,
  // so that the frame whose click resumes stays held as a whole. A scene change ends a hold.
  static constexpr float kHeldMusicGain = 0.3f;
  void HoldScene(SceneObject* awake);
  void ReleaseScene();
  [[nodiscard]] bool sceneHeld() const;
  // The device is held sideways (the host tells): the rotate panel covers the screen and takes the
  // input; turning sideways gives the next frame Key::Pause, as leaving does.
  void SetSideways(bool sideways);
  // What the rotate panel asks of the player, in the game's words.
  void SetSidewaysText(std::string text);
  [[nodiscard]] bool sideways() const;
  bool muted = false;

  // What tests and the runner read of the engine (the clips started, the vibrations): the probe
  // attached, or none (nothing is recorded).
  void AttachProbe(std::unique_ptr<EngineProbe> probe);
  EngineProbe* probe() { return probe_.get(); }

  // The interface's own sounds: a button's click, a piece picked up and let go, a screen change
  // (clip names in the asset library; empty or unknown: silent). They sound on the effects channel
  // but the probe keeps them apart from the game's sounds.
  struct UiSounds {
    std::string click, pickUp, drop, screenChange;
    float volume = 0.8f;
  };
  UiSounds uiSounds;
  void PlayUiSound(const std::string& clipName);

  MediatedAds* mediatedAds() { return mediatedAds_.get(); }
  VideoAds* videoAds() { return videoAds_.get(); }
  ShareFacility* share() { return share_.get(); }
  LinkOpener* links() { return links_.get(); }
  void SetMediatedAds(std::unique_ptr<MediatedAds> s);
  void SetVideoAds(std::unique_ptr<VideoAds> s);
  void SetShare(std::unique_ptr<ShareFacility> s);
  void SetLinks(std::unique_ptr<LinkOpener> s);

  // Services queue work for the main thread between frames (step 0).
  void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
  void AddOverlay(Overlay* o) { overlays_.push_back(o); }
  void RemoveOverlay(Overlay* o);
  // Every overlay in drawing order, the notices last (snapshots and tests).
  [[nodiscard]] std::vector<const Overlay*> overlays() const;
  // The system's short notices ("saved", "copied"), drawn above everything else.
  Notices& notices() { return *notices_; }

  // --- screen --------------------------------------------------------------------------------
  [[nodiscard]] int screenWidth() const { return opt_.screenWidth; }
  [[nodiscard]] int screenHeight() const { return opt_.screenHeight; }
  [[nodiscard]] const SafeInsets& safeInsets() const { return opt_.safeInsets; }
  [[nodiscard]] const EngineOptions& options() const { return opt_; }

  // Where the game keeps files of its own beside the saved progress (recorded battles), through the
  // stores' file interface, and how many bytes they may take in all (0: no bound; a browser's
  // storage is small and shared with the saved progress). Empty: the run keeps no such files.
  void SetDataFolder(std::filesystem::path dir, std::shared_ptr<FileIO> io, std::size_t maxBytes = 0) {
    dataFolder_ = std::move(dir);
    dataIO_ = std::move(io);
    dataFolderBudget_ = maxBytes;
  }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  FileIO* dataIO() { return dataFolder_.empty() ? nullptr : dataIO_.get(); }
  std::size_t dataFolderBudget() const { return dataFolderBudget_; }

  // Told of every frame that runs (not those given while paused), with its duration, the input as
  // the host gave it and whether the overlays keep that input from the scene (an ad on screen, the
  // banner holding a press), before the scene's part of the frame: a recorder of the frames listens
  // here.
  std::function<void(double dt, const InputState& in, bool covered)> frameListener;
  // When set, decides for each frame whether the scene's input is kept from it, in place of the
  // overlays (which still see the input): a replay gives what the recording saw.
  std::function<bool(bool overlaysCover)> coverInput;

  // Turns the frame's keys into pointer input for the scene (the battle's board cursor): called in
  // the input step, after the overlays have had the frame and unless they cover it, before the
  // scene and its buttons see it. The recording listens before, so the keys are what is kept and
  // a replay turns them again. Set by a component of the scene; cleared when the scene goes.
  std::function<void(InputState&)> pointerFromKeys;

  // --- scenes and frames ---------------------------------------------------------------------
  Scene* activeScene() { return scene_.get(); }
  // Runs one frame of dt seconds with this input; draws it when renderer is not null.
  void RunFrame(double dt, const InputState& in, Renderer* renderer = nullptr);
  // Draws the current scene and the overlays (step 5, also used for screenshots of the last frame;
  // a screenshot of the game leaves the system's notices out, as a phone's does).
  void Draw(Renderer& r, bool withNotices = true);
  Color clearColor{0.08f, 0.08f, 0.12f, 1};

  // The frame step in progress (for assertions about deferred changes).
  [[nodiscard]] int currentStep() const { return step_; }
  // The engine walks the scene: a frame is running or a scene is being torn down. A scene load
  // asked for now waits for step 8.
  [[nodiscard]] bool walking() const { return inFrame_ || tearingDown_; }

  // A change made from a hook that the engine cannot defer (a new child of an object that is being
  // taken away, a component added to it, an object activated in a closing scene) is refused: an
  // error line in the log names the objects, and debug builds stop at an assertion, unless a test
  // of the refusal turns that off.
  void RefuseChange(const std::string& what) override;
  bool assertOnRefusedChange = true;

  // --- state of one run ------------------------------------------------------------------------
  // Values that a run sets up for the game (a fixed first board, the host's way to quit) live on
  // the engine, one per type, made on first use: every engine, and so every test, starts clean.
  template <class T>
  T& Context() {
    std::shared_ptr<void>& slot = context_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  template <class T>
  T* FindContext() {
    auto it = context_.find(std::type_index(typeid(T)));
    return it == context_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // Asked for when the player leaves the top screen (the back key on the title). Set by the host;
  // without it there is nowhere to go and nothing happens.
  std::function<void()> quitHandler;
  // After each build of a registered scene, the scene check (platform/media/scene_check) writes
  // what it finds to the log as errors: on in debug builds and on the test host.
#ifdef NDEBUG
  bool checkBuiltScenes = false;
#else
  bool checkBuiltScenes = true;
#endif

 private:
  friend class SceneManager;
  void ReplaceScene(std::unique_ptr<Scene> next);
  void CheckBuiltScene(Scene& scene, const SceneDef& def, const std::set<std::string>& used);
  void DrawObject(SceneObject* o, DrawContext& parentCtx);
  // The bottom strip that the overlays shown now keep covered (a banner).
  [[nodiscard]] float BottomStripCovered() const;
  // What the notices keep clear of: the scene's buttons and what it marks (KeepClear).
  [[nodiscard]] std::vector<Rect> NoticesKeepClear() const;

  EngineOptions opt_;
  std::unique_ptr<AssetLibrary> assets_;
  std::unique_ptr<ResourceStore> resources_;
  std::unique_ptr<ProgressStore> progress_;
  // Before the services and the scene, which may listen to it until they go.
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<MobileServices> mobile_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<EngineProbe> probe_;
  std::string cannotSaveNotice_, otherCopyNotice_;
  bool saveNoticeOwed_ = false;
  void TellCannotSave();
  bool paused_ = false;
  bool resumed_ = false;      // the next frame is the first after a pause
  bool pauseKeyDue_ = false;  // the next frame that runs carries Key::Pause
  bool releaseDue_ = false;   // the hold ends at the start of the next frame
  float gains_[2] = {1, 1};   // the player's channel gains (effects, music)
  // The scene sees the end of every press it saw: a release that came while it did not look (the
  // player away, the scene held) reaches it in its next frame, where it last saw the pointer.
  bool sceneSawHeld_ = false;
  bool pressBroken_ = false;
  Vec2 sceneLastPointer_{};
  void NoteUnseenInput(const InputState& in);
  void ApplyGains();
  // Before the services: they take their overlays off when they go, also while the engine is torn down.
  std::vector<Overlay*> overlays_;
  std::unique_ptr<Notices> notices_;
  std::unique_ptr<RotatePanel> rotate_;
  std::unique_ptr<MediatedAds> mediatedAds_;
  std::unique_ptr<VideoAds> videoAds_;
  std::unique_ptr<ShareFacility> share_;
  std::unique_ptr<LinkOpener> links_;
  std::vector<std::function<void()>> posted_;
  std::filesystem::path dataFolder_;
  std::shared_ptr<FileIO> dataIO_;
  std::size_t dataFolderBudget_ = 0;
  // Before the scene, which may read it as it goes.
  std::map<std::type_index, std::shared_ptr<void>> context_;
  std::unique_ptr<Scene> scene_;
  int step_ = 0;
  bool inFrame_ = false;
  bool tearingDown_ = false;
  std::unique_ptr<ButtonPresses> buttons_;
};

}  // namespace eng
