/*
 * Turns JSON content files into checked values. ResourceStore builds a path from a folder and an
 * asset name, refuses names that could leave the content folder, and parses the file into a shared
 * JSON object. AssetReader takes typed fields out of one JSON object, and resolves fields that
 * name a sprite, sound or particle effect through the asset library. Bad content surfaces as a
 * ContentError carrying the file, the field where one is known, and the reason, so callers get
 * either a usable value or an exception.
 */
#include "platform/store/resource_store.hpp"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace eng {

namespace {

// Names come from code, but a name like "../x" must never reach outside the content folder.
bool SafeName(const std::string& s) {
  // The character set below has no dot, slash or backslash, so neither ".." nor a nested path can
  // pass; the ".json" ending is added later by FileFor.
  if (s.empty() || s.size() > 128) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

const char* TypeName(const nlohmann::json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  // Integers must be tested before is_number, which is true for them as well; what reaches the
  // next line is a floating number.
  if (v.is_number_integer() || v.is_number_unsigned()) return "an integer";
  if (v.is_number()) return "a number with a fraction or an exponent";
  if (v.is_string()) return "a text";
  if (v.is_array()) return "a list";
  return "an object";
}

}  // namespace

// --- AssetReader ---

void AssetReader::Fail(const std::string& field, const std::string& what) const { throw ContentError(file_, field, what); }

// The reference points into the reader's JSON and is good only as long as that lives. A field
// present with the value null counts as found, so the caller's type check reports it rather than
// "missing".
const nlohmann::json& AssetReader::Field(const char* field) const {
  if (!j_.is_object()) Fail("", std::string("expected an object, found ") + TypeName(j_));
  const auto it = j_.find(field);
  if (it == j_.end()) Fail(field, "missing");
  return *it;
}

int AssetReader::Int(const char* field) const {
  const nlohmann::json& v = Field(field);
  // is_number_integer is also true for unsigned values, hence the second test. The parser stores
  // numbers without a minus sign as unsigned, so this branch takes the negative ones, and each
  // branch compares in its own 64-bit type before narrowing: 3000000000 goes to the unsigned
  // branch and fails against 2147483647.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    const auto n = v.get<std::int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    Fail(field, "integer out of range");
  }
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    Fail(field, "integer out of range");
  }
  if (v.is_number_float()) {
    // Digits beyond what a 64-bit integer holds come back from the parser as a floating number.
    const double d = v.get<double>();
    // Picks the message only, as no floating number is accepted: 99999999999999999999 is reported
    // as out of range, while 2.0 falls through and is reported as not an integer.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
      Fail(field, "integer out of range");
    }
  }
  Fail(field, std::string("expected an integer, found ") + TypeName(v));
}

// Both bounds are inclusive.
int AssetReader::IntIn(const char* field, int lo, int hi) const {
  const int v = Int(field);
  if (v < lo || v > hi) {
    Fail(field,
         std::to_string(v) + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
  }
  return v;
}

// The default stands in for an absent field only. A field of the wrong type, null included, still
// fails, and so does a reader whose JSON is not an object, through Field.
int AssetReader::Int(const char* field, int def) const {
  if (j_.is_object() && !j_.contains(field)) return def;
  return Int(field);
}

std::string AssetReader::Text(const char* field) const {
  const nlohmann::json& v = Field(field);
  if (!v.is_string()) Fail(field, std::string("expected a text, found ") + TypeName(v));
  return v.get<std::string>();
}

std::string AssetReader::Text(const char* field, const std::string& def) const {
  if (j_.is_object() && !j_.contains(field)) return def;
  return Text(field);
}

std::vector<std::string> AssetReader::TextList(const char* field) const {
  const nlohmann::json& v = Field(field);
  if (!v.is_array()) Fail(field, std::string("expected a list of texts, found ") + TypeName(v));
  std::vector<std::string> out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) {
      // The position goes into the field name, so a number as third element of "tags" is reported
      // at "tags[2]".
      Fail(std::string(field) + "[" + std::to_string(i) + "]", std::string("expected a text, found ") + TypeName(v[i]));
    }
    out.push_back(v[i].get<std::string>());
  }
  return out;
}

namespace {

// "" or absent: no asset. Anything but a text is an error.
std::string RefName(const AssetReader& in, const char* field) {
  // Field is not used here because it throws on an absent field, which for a reference is a valid
  // way to say "none".
  const nlohmann::json& j = in.json();
  if (!j.is_object()) in.Fail("", std::string("expected an object, found ") + TypeName(j));
  const auto it = j.find(field);
  if (it == j.end()) return {};
  if (!it->is_string()) in.Fail(field, std::string("expected an asset name, found ") + TypeName(*it));
  return it->get<std::string>();
}

// A record's pictures and sounds belong to the content, read once and kept: the scene that happens
// to read a record first does not use them (the scene check after a build).
struct NotRecorded {
  AssetLibrary& lib;
  std::set<std::string>* saved;
  // The current recording target is saved before it is switched off; the destructor puts it back,
  // also when the library call throws.
  explicit NotRecorded(AssetLibrary& l) : lib(l), saved(l.recordingUses()) { lib.RecordUses(nullptr); }
  NotRecorded(const NotRecorded&) = delete;
  NotRecorded& operator=(const NotRecorded&) = delete;
  ~NotRecorded() { lib.RecordUses(saved); }
};

}  // namespace

SpriteRef AssetReader::SpriteOrNone(const char* field) const {
  const std::string name = RefName(*this, field);
  if (name.empty()) return nullptr;
  // Checked before the lookup so that the error names this record's file and field.
  if (!lib_.HasSprite(name)) Fail(field, "no sprite named '" + name + "'");
  const NotRecorded quiet(lib_);
  return lib_.GetSprite(name);
}

ClipRef AssetReader::ClipOrNone(const char* field) const {
  const std::string name = RefName(*this, field);
  if (name.empty()) return nullptr;
  if (!lib_.HasClip(name)) Fail(field, "no sound named '" + name + "'");
  const NotRecorded quiet(lib_);
  return lib_.GetClip(name);
}

const ParticlePreset* AssetReader::ParticleOrNone(const char* field) const {
  const std::string name = RefName(*this, field);
  if (name.empty()) return nullptr;
  if (!lib_.HasParticle(name)) Fail(field, "no particle effect named '" + name + "'");
  const NotRecorded quiet(lib_);
  // The caller gets a pointer to the library's own object and must not delete it.
  return &lib_.GetParticle(name);
}

// --- ResourceStore ---

std::filesystem::path ResourceStore::FileFor(const char* folder, const std::string& name) const {
  // A null folder becomes "", which SafeName refuses, so it ends in a ContentError.
  const std::string f = folder ? folder : "";
  if (!SafeName(f)) throw ContentError(dir_.string(), "", "bad content folder name '" + f + "'");
  if (!SafeName(name)) {
    throw ContentError((dir_ / f).string(), "",
                       "bad asset name '" + name + "' (only letters, digits, '_' and '-' are allowed)");
  }
  return dir_ / f / (name + ".json");
}

std::shared_ptr<nlohmann::json> ResourceStore::ReadJson(const char* folder, const std::string& name) const {
  const std::filesystem::path path = FileFor(folder, name);
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Tested before ec, because a missing file may set ec too. Null therefore means "no such file",
  // while a folder of that name or a failed status query throws.
  if (status.type() == std::filesystem::file_type::not_found) return nullptr;
  if (ec || !std::filesystem::is_regular_file(status)) throw ContentError(path.string(), "", "not a readable file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path.string(), "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();  // an empty file leaves text empty, which the parser reports
  if (in.bad()) throw ContentError(path.string(), "", "cannot be read");
  // The parser tells where a number is too large for a double only by its byte offset: follow the
  // keys and list positions so that the error can name the field.
  struct Level {
    bool list = false;
    std::size_t index = 0;
    std::string key;
  };
  std::vector<Level> levels;
  auto follow = [&levels](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    // A finished value moves the enclosing list on by one. Inside an object nothing moves, as the
    // next key event overwrites the key.
    const auto valueDone = [&levels] {
      if (!levels.empty() && levels.back().list) ++levels.back().index;
    };
    switch (event) {
      case Event::object_start:
        levels.push_back({false, 0, {}});
        break;
      case Event::array_start:
        levels.push_back({true, 0, {}});
        break;
      case Event::key:
        if (!levels.empty() && parsed.is_string()) levels.back().key = parsed.get<std::string>();
        break;
      case Event::object_end:
      case Event::array_end:
        if (!levels.empty()) levels.pop_back();
        // Runs after the pop, so that the finished object or list counts as one element of the
        // list around it.
        valueDone();
        break;
      case Event::value:
        valueDone();
        break;
    }
    // True keeps the parsed element; false would make the parser drop it.
    return true;
  };
  // For {"a":[1,{"b":1e999}]} the levels at the error are key "a", index 1 and key "b", giving
  // "a[1].b". The failing number raises no value event, so the index still points at its element.
  auto fieldNow = [&levels] {
    std::string f;
    for (const Level& l : levels) {
      if (l.list)
        f += "[" + std::to_string(l.index) + "]";
      else
        f += (f.empty() ? "" : ".") + l.key;
    }
    return f;
  };
  auto j = std::make_shared<nlohmann::json>();
  try {
    *j = nlohmann::json::parse(text.str(), follow);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(path.string(), "", std::string("malformed JSON: ") + e.what());
  } catch (const nlohmann::json::out_of_range& e) {
    // A number such as 1e999: no type of ours can hold it.
    std::string what = e.what();  // "[json.exception.out_of_range.406] number overflow parsing '1e999'"
    if (const auto tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
    throw ContentError(path.string(), fieldNow(), "number out of range (" + what + ")");
  } catch (const nlohmann::json::exception& e) {
    // Base class of the two types caught above, so it has to come last.
    throw ContentError(path.string(), "", std::string("malformed JSON: ") + e.what());
  }
  if (!j->is_object()) throw ContentError(path.string(), "", std::string("expected an object, found ") + TypeName(*j));
  return j;
}

}  // namespace eng
