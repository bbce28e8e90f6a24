/*
 * Walks a built scene and turns broken wiring into lines of text. For each component still
 * attached to an object it checks clip cues and required references; then it compares the asset
 * list with what the build used, in both directions. The scene's name is put before each line at
 * the end, and an empty result means that none of these checks found anything.
 */
#include "platform/media/scene_check.hpp"

#include <algorithm>
#include <memory>
#include <typeinfo>

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/media/animation_controller.hpp"

namespace eng {

namespace {

// The component's class as written in the code ("GameManager", "eng::Slider").
std::string TypeName(const Component& c) {
  const char* raw = typeid(c).name();
#if defined(__GNUG__) || defined(__clang__)
  int status = 0;
  // The demangler allocates its result with malloc, so free must release it; on failure the raw
  // name is returned below.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                  std::free);
  if (status == 0 && readable) return readable.get();
#endif
  return raw;
}

void CheckCues(const AnimationController& anim, const std::string& where, std::vector<std::string>& out) {
  std::vector<const AnimClip*> clips;
  // The entry clip counts only when the controller would play it; Start tests the same flag.
  if (anim.hasEntryClip) clips.push_back(&anim.entryClip);
  for (const AnimState& s : anim.states) clips.push_back(&s.clip);
  for (const AnimClip* clip : clips)
    for (const AnimEvent& e : clip->events)
      if (!anim.HasCue(e.cue))
        out.push_back("clip '" + clip->name + "' of '" + where + "' calls the cue '" + e.cue +
                      "', which nothing handles");
}

}  // namespace

std::vector<std::string> CheckBuiltScene(Scene& scene, const SceneCheckInput& in) {
  std::vector<std::string> out;
  for (Component* c : scene.components()) {
    if (c->isRemoved() || !c->gameObject()) continue;
    const std::string where = c->gameObject()->Path();
    if (const auto* anim = dynamic_cast<const AnimationController*>(c)) CheckCues(*anim, where, out);
    for (const Component::RequiredRef& r : c->RequiredRefs())
      if (!r.wired) out.push_back(TypeName(*c) + "." + r.field + " on '" + where + "' is not wired");
  }
  // Both sides are needed; with either one null, no asset line is written.
  if (in.listed && in.used) {
    std::set<std::string> listed;
    // Listed names are mapped to what they make before comparing, since used holds the made names;
    // usedLater is matched against the listed name itself.
    for (const std::string& l : *in.listed) listed.insert(in.made ? in.made(l) : l);
    for (const std::string& u : *in.used)
      if (listed.count(u) == 0) out.push_back("'" + u + "' is used but not in the scene's asset list");
    for (const std::string& l : *in.listed) {
      const bool later =
          in.usedLater && std::find(in.usedLater->begin(), in.usedLater->end(), l) != in.usedLater->end();
      if (in.used->count(in.made ? in.made(l) : l) == 0 && !later)
        out.push_back("'" + l + "' is in the scene's asset list but not used");
    }
  }
  for (std::string& line : out) line = "scene check: " + scene.name() + ": " + line;
  return out;
}

}  // namespace eng
