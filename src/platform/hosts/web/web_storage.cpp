/*
 * Serves the engine's file interface from two places a page can keep data. WebStorageFileIO turns
 * a path into a text key and hands key and bytes to the pb_store_ calls, with no real file
 * involved. WebCacheFileIO works on the real files through RealFileIO and, after a successful
 * change that the page must mirror, passes it the file's key. OpenWebAssetCache creates the second
 * kind, and only once the page has opened its side.
 */
#include "platform/hosts/web/web_storage.hpp"

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/web/web_js.hpp"

namespace eng {
namespace {

// Takes over a buffer that the page allocated with malloc.
struct PageString {
  // Stays null when the page hands nothing over; free accepts null, so each way out of the calling
  // method may run the destructor.
  char* p = nullptr;
  ~PageString() { std::free(p); }
};

}  // namespace

std::optional<std::string> WebStorageFileIO::ReadFile(const std::filesystem::path& p) {
  const std::string key = p.generic_string();
  PageString out;
  // A negative count means that there is no entry, while 0 is an entry that exists and is empty.
  // The count sets the string's length, so zero bytes inside the data survive.
  const int n = pb_store_read(key.data(), static_cast<int>(key.size()), &out.p);
  if (n < 0) return std::nullopt;
  return std::string(out.p ? out.p : "", static_cast<std::size_t>(n));
}

bool WebStorageFileIO::WriteFileSynced(const std::filesystem::path& p, const std::string& data,
                                       std::string& error) {
  const std::string key = p.generic_string();
  PageString why;
  if (pb_store_write(key.data(), static_cast<int>(key.size()), data.data(), static_cast<int>(data.size()),
                     &why.p))
    return true;
  // The reason is copied into the error string here, before the destructor of why frees the page's
  // buffer.
  error = "the browser did not store " + key + ": " + (why.p ? why.p : "unknown reason");
  return false;
}

bool WebStorageFileIO::SyncDir(const std::filesystem::path&, std::string&) { return true; }

bool WebStorageFileIO::CreateDirs(const std::filesystem::path&, std::string&) { return true; }

bool WebStorageFileIO::Exists(const std::filesystem::path& p) {
  const std::string key = p.generic_string();
  return pb_store_exists(key.data(), static_cast<int>(key.size())) != 0;
}

bool WebStorageFileIO::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                              std::string& error) {
  const std::optional<std::string> data = ReadFile(from);
  if (!data) {
    error = "cannot read " + from.generic_string();
    return false;
  }
  // The write comes first, so a failed write skips the removal and leaves the old entry as it was.
  // When only the removal fails, the result is false although the new entry is already written.
  return WriteFileSynced(to, *data, error) && Remove(from, error);
}

bool WebStorageFileIO::Remove(const std::filesystem::path& p, std::string& error) {
  const std::string key = p.generic_string();
  if (pb_store_remove(key.data(), static_cast<int>(key.size()))) return true;
  error = "the browser did not remove " + key;
  return false;
}

namespace {

// The real files of the page's memory, with each change of the cache folder handed to the page.
class WebCacheFileIO final : public FileIO {
 public:
  std::optional<std::string> ReadFile(const std::filesystem::path& p) override { return real_->ReadFile(p); }
  // Not reported to the page: content written here reaches it only when Rename gives the file its
  // final name.
  bool WriteFileSynced(const std::filesystem::path& p, const std::string& data, std::string& error) override {
    return real_->WriteFileSynced(p, data, error);
  }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) override {
    if (!real_->Rename(from, to, error)) return false;
    const std::string key = to.generic_string();
    // Only the key is passed, without the data, so this has to follow the real rename, when the
    // file is in place under that name.
    pb_cache_put(key.data(), static_cast<int>(key.size()));
    return true;
  }
  bool Remove(const std::filesystem::path& p, std::string& error) override {
    // A failed removal returns before the page is told, so its kept copy is not dropped while the
    // file remains.
    if (!real_->Remove(p, error)) return false;
    const std::string key = p.generic_string();
    pb_cache_remove(key.data(), static_cast<int>(key.size()));
    return true;
  }
  bool SyncDir(const std::filesystem::path& dir, std::string& error) override { return real_->SyncDir(dir, error); }
  bool CreateDirs(const std::filesystem::path& dir, std::string& error) override {
    return real_->CreateDirs(dir, error);
  }
  bool Exists(const std::filesystem::path& p) override { return real_->Exists(p); }
  Limited ReadFileUpTo(const std::filesystem::path& p, std::size_t maxBytes) override {
    const std::string key = p.generic_string();
    // Reported before the read and whatever the read returns. ReadFile sends no such report.
    pb_cache_used(key.data(), static_cast<int>(key.size()));
    return real_->ReadFileUpTo(p, maxBytes);
  }
  bool CreateFileSynced(const std::filesystem::path& p, const std::string& data, bool& exists,
                        std::string& error) override {
    return real_->CreateFileSynced(p, data, exists, error);
  }
  bool CreateFileSyncedFrom(const std::filesystem::path& p, std::span<const std::string_view> parts, bool& exists,
                            std::string& error) override {
    return real_->CreateFileSyncedFrom(p, parts, exists, error);
  }
  std::vector<std::string> ListFolder(const std::filesystem::path& dir) override { return real_->ListFolder(dir); }

 private:
  std::shared_ptr<FileIO> real_ = RealFileIO();
};

}  // namespace

std::shared_ptr<FileIO> OpenWebAssetCache(const std::string& key) {
  if (!pb_cache_open(kWebCacheDir, static_cast<int>(std::char_traits<char>::length(kWebCacheDir)), key.data(),
                     static_cast<int>(key.size())))
    return nullptr;
  return std::make_shared<WebCacheFileIO>();
}

}  // namespace eng
