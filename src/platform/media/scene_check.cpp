/*
 * Inspects a built scene and returns its findings as lines of text, empty when there are none.
 * CheckBuiltScene first walks the components for unhandled cues and unwired references, then
 * compares the scene's asset list with the assets used, in both directions.
 */
#include "platform/media/scene_check.hpp"

#include <algorithm>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/media/animation_controller.hpp"

namespace eng {

namespace {

std::string TypeName(const Component& c) { return ReadableTypeName(typeid(c).name()); }

// Handlers must be registered before this runs, since a cue counts as handled once OnCue has been
// called for it. The entry clip is checked only when hasEntryClip lets it play.
void CheckCues(const AnimationController& anim, const std::string& where, std::vector<std::string>& out) {
  std::vector<const AnimClip*> clips;
  if (anim.hasEntryClip) clips.push_back(&anim.entryClip);
  for (const AnimState& s : anim.states) clips.push_back(&s.clip);
  for (const AnimClip* clip : clips)
    for (const AnimEvent& e : clip->events)
      if (!anim.HasCue(e.cue))
        out.push_back("clip '" + clip->name + "' of '" + where + "' calls the cue '" + e.cue +
                      "', which nothing handles");
}

}  // namespace

// Only the names a class of ours gets (a name, or names nested in namespaces and classes), read
// here rather than by the C++ library's whole reader of every name the compiler makes: the browser
// build then carries none of it.
std::string ReadableTypeName(const char* mangled) {
  // Each name is preceded by its length, and N...E encloses a nested one: "N3eng11AudioSourceE"
  // becomes "eng::AudioSource" and "3Foo" becomes "Foo". Whatever does not fit this form is
  // returned unchanged.
  const std::string_view raw = mangled;
  std::string_view rest = raw;
  const bool nested = !rest.empty() && rest.front() == 'N';
  if (nested) rest.remove_prefix(1);
  std::string out;
  do {
    std::size_t length = 0, digits = 0;
    // Reading stops once length reaches the size of the whole text, so a long run of digits cannot
    // overflow it.
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && length < raw.size())
      length = length * 10 + static_cast<std::size_t>(rest[digits++] - '0');
    if (digits == 0 || length == 0 || length > rest.size() - digits) return std::string(raw);
    const std::string_view name = rest.substr(digits, length);
    rest.remove_prefix(digits + length);
    if (!out.empty()) out += "::";
    out += name == "_GLOBAL__N_1" ? std::string_view("(anonymous namespace)") : name;
  } while (nested && !rest.empty() && rest.front() != 'E');
  if (nested) {
    if (rest.empty()) return std::string(raw);
    rest.remove_prefix(1);
  }
  // Text left over means a form not handled here, so the partial result is discarded.
  return rest.empty() ? out : std::string(raw);
}

std::vector<std::string> CheckBuiltScene(Scene& scene, const SceneCheckInput& in) {
  std::vector<std::string> out;
  for (Component* c : scene.components()) {
    if (c->isRemoved() || !c->gameObject()) continue;
    const std::string where = c->gameObject()->Path();
    if (const auto* anim = dynamic_cast<const AnimationController*>(c)) CheckCues(*anim, where, out);
    for (const Component::RequiredRef& r : c->RequiredRefs())
      if (!r.wired) out.push_back(TypeName(*c) + "." + r.field + " on '" + where + "' is not wired");
  }
  if (in.listed && in.used) {
    std::set<std::string> listed;
    // Listed names go through made, when it is given, before they are compared with the used
    // names, which are taken as they stand.
    for (const std::string& l : *in.listed) listed.insert(in.made ? in.made(l) : l);
    for (const std::string& u : *in.used)
      if (listed.count(u) == 0) out.push_back("'" + u + "' is used but not in the scene's asset list");
    for (const std::string& l : *in.listed) {
      // Compares the listed name itself, not the result of made, and only silences the "not used"
      // finding.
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
