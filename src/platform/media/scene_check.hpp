#pragma once
// The check after a scene is built (debug builds and tests): the contracts between a builder, its
// components and its asset list that nothing else would notice until a player met them. Each
// report is one line naming what is wrong and where:
//   - a clip event whose cue no component handles (the moment passes silently);
//   - a picture or sound the build used that the scene's list lacks (made on the main thread, a
//     hitch), and one the list has that the build never used (prepared for nothing);
//   - a required reference of a component left unwired (naming the component and the field).
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Scene;

struct SceneCheckInput {
  const std::vector<std::string>* listed = nullptr;  // the scene's asset list (null: not checked)
  const std::set<std::string>* used = nullptr;       // what the build looked up
  // Listed names that the scene looks up later (a fill, an exchange, the chosen enemy): not
  // reported as unused.
  const std::vector<std::string>* usedLater = nullptr;
  // What a listed name makes (a particle preset: its picture); null: the name itself.
  std::function<std::string(const std::string&)> made = nullptr;
};

std::vector<std::string> CheckBuiltScene(Scene& scene, const SceneCheckInput& in);

// A class's name as written in the code ("GameManager", "eng::Slider", "(anonymous namespace)::Row")
// from the compiler's name of its type (typeid's); any other kind of name as it comes.
std::string ReadableTypeName(const char* mangled);

}  // namespace eng
