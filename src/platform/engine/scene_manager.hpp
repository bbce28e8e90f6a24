#pragma once
// Scenes registered by name with their builders, and the loads between them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Scene;
class Engine;

using SceneBuilder = std::function<void(Scene&)>;

struct SceneDef {
  SceneBuilder build;
  // Names of pictures and sounds in the asset library that the scene uses; a background load
  // prepares them one by one and reports its progress by them.
  std::vector<std::string> assets;
  // The part of assets that the scene needs from its start, given the choices made before it loads
  // (a battle needs its own enemy, not every one); all of assets when not set. These are made ahead,
  // on the asset library's workers, when the scene is built without a background load.
  std::function<std::vector<std::string>()> startAssets = nullptr;
  // Names of assets that the scene looks up only after its build (a board's fill, an exchange's
  // sounds), through a content record (read once, by whichever scene comes first), or makes for
  // the scene after it: the scene check does not call them unused.
  std::vector<std::string> usedLater = {};
  // What only this scene lists is let go of when it goes (made again if it comes back), unless it
  // keeps them: a scene the player comes back to every few minutes, whose pictures cost most.
  bool keepsOwnAssets = false;
  // The scenes the player goes on to from this one, most likely first: their assets are made ahead
  // while it shows (on the asset library's workers, or in the host's slices between frames). Made
  // ahead, they still count as prepared only once a scene asks for them.
  std::vector<std::string> nextScenes = {};
};

// Handle of a background load. progress runs 0..0.9 while the scene's assets are prepared and
// stops at 0.9 while activation is held back; the switch happens at the end of the frame in which
// activation is allowed (and the preparation is complete), and progress becomes 1.
class AsyncSceneLoad {
 public:
  [[nodiscard]] float progress() const { return progress_; }
  [[nodiscard]] bool isDone() const { return done_; }
  bool allowActivation = true;
  [[nodiscard]] const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  std::size_t prepared_ = 0;
  std::vector<std::string> assets_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  void Register(const std::string& name, SceneDef def);
  [[nodiscard]] bool Has(const std::string& name) const { return defs_.count(name) != 0; }
  [[nodiscard]] std::vector<std::string> Names() const;

  // Requests a switch at the end of the frame. An unknown name is logged as an error and the
  // current scene stays.
  void LoadScene(const std::string& name);
  // Starts a background load; nullptr (and an error in the log) for an unknown name.
  std::shared_ptr<AsyncSceneLoad> LoadSceneInBackground(const std::string& name);

  // Step 8 of the frame: advances background work and carries out a requested switch.
  void EndOfFrame();
  // Builds the named scene now (start-up, tests). Returns false for an unknown name. Asked for
  // while the engine walks a scene (from a hook, a sequence or a scene builder) it is a LoadScene:
  // the switch waits for step 8 of the frame, never pulling the scene away under the walk.
  bool LoadNow(const std::string& name);
  [[nodiscard]] const std::optional<std::string>& pending() const { return pending_; }
  // Starts making the named scene's start assets on the asset library's workers, so that its build
  // finds them made (a host calls it before it opens its window). Unknown names are ignored.
  void PrepareAhead(const std::string& name);

 private:
  void Switch(const std::string& name);
  void AdvanceBackground();
  // The assets that only the named scene lists (its own) and lets go of when it goes, worked out
  // once per registration.
  const std::vector<std::string>& OwnAssets(const std::string& name);

  Engine& engine_;
  std::map<std::string, SceneDef> defs_;
  std::map<std::string, std::vector<std::string>> ownAssets_;
  std::optional<std::string> pending_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> background_;
  bool switching_ = false;
};

}  // namespace eng
