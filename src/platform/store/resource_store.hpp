#pragma once
// Data assets loaded by kind and name from the content folder: <content>/<Kind::kFolder>/<name>.json.
//
// A kind is a type with
//   static constexpr const char* kFolder = "characters";
//   static Kind FromJson(const nlohmann::json& j, const eng::AssetReader& in);
// FromJson reads fields through the AssetReader, which throws ContentError naming file and field.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/store/asset_library.hpp"
#include "platform/store/content_error.hpp"

namespace eng {

class AssetReader {
 public:
  AssetReader(std::string file, const nlohmann::json& j, AssetLibrary& lib) : file_(std::move(file)), j_(j), lib_(lib) {}
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] const nlohmann::json& json() const { return j_; }
  [[nodiscard]] AssetLibrary& library() const { return lib_; }

  [[nodiscard]] int Int(const char* field) const;
  // An integer that must lie in lo to hi; any other is an error naming the field and the range.
  [[nodiscard]] int IntIn(const char* field, int lo, int hi) const;
  [[nodiscard]] std::string Text(const char* field) const;
  [[nodiscard]] std::vector<std::string> TextList(const char* field) const;
  // Optional fields: the default when absent; still an error when present with the wrong type.
  [[nodiscard]] int Int(const char* field, int def) const;
  [[nodiscard]] std::string Text(const char* field, const std::string& def) const;
  // Asset references: a name in the asset library, or "" / absent for none. An unknown name is an error.
  [[nodiscard]] SpriteRef SpriteOrNone(const char* field) const;
  [[nodiscard]] ClipRef ClipOrNone(const char* field) const;
  [[nodiscard]] const ParticlePreset* ParticleOrNone(const char* field) const;
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const;

 private:
  [[nodiscard]] const nlohmann::json& Field(const char* field) const;
  std::string file_;
  const nlohmann::json& j_;
  AssetLibrary& lib_;
};

class ResourceStore {
 public:
  ResourceStore(std::filesystem::path contentDir, AssetLibrary& lib) : dir_(std::move(contentDir)), lib_(lib) {}

  // The asset, loaded once and kept; nullptr when the file does not exist. A malformed file throws
  // ContentError.
  template <class Kind>
  const Kind* Load(const std::string& name) {
    const std::string key = std::string(Kind::kFolder) + "/" + name;
    if (auto it = cache_.find(key); it != cache_.end()) return static_cast<const Kind*>(it->second.get());
    auto j = ReadJson(Kind::kFolder, name);
    if (!j) return nullptr;
    AssetReader in(FileFor(Kind::kFolder, name).string(), *j, lib_);
    auto made = std::make_shared<Kind>(Kind::FromJson(*j, in));
    cache_[key] = made;
    return made.get();
  }
  // Like Load, but a missing file is a ContentError too.
  template <class Kind>
  const Kind& Require(const std::string& name) {
    if (const Kind* k = Load<Kind>(name)) return *k;
    throw ContentError(FileFor(Kind::kFolder, name).string(), "", "file is missing");
  }

  [[nodiscard]] std::filesystem::path FileFor(const char* folder, const std::string& name) const;
  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }

 private:
  [[nodiscard]] std::shared_ptr<nlohmann::json> ReadJson(const char* folder, const std::string& name) const;
  std::filesystem::path dir_;
  AssetLibrary& lib_;
  std::map<std::string, std::shared_ptr<void>> cache_;
};

}  // namespace eng
