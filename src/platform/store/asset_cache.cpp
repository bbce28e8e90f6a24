#include "platform/store/asset_cache.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

// An entry, integers and floats little-endian:
//   "PBSPRITE" or "PBSOUND_"   u32 format   u32 length, key (build and recipe)   u32 length, asset name
//   u32 length, the asset's own name
//   a picture: u32 width   u32 height   width * height * 4 bytes RGBA
//   a sound:   u32 sample rate   u32 samples   samples * f32
//   u64 checksum of every byte before it (FNV-1a over eight bytes a step)

namespace eng {

namespace {

constexpr std::string_view kSpriteMagic = "PBSPRITE";
constexpr std::string_view kClipMagic = "PBSOUND_";
constexpr std::size_t kMagicSize = 8;
constexpr std::uint32_t kFormat = 1;
constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint32_t kMaxText = 4096;
constexpr std::uint32_t kMaxSamples = 48000 * 600;
static_assert(sizeof(float) == 4, "sounds are kept as 32-bit floats");

// FNV-1a over eight bytes a step: the same check against torn and damaged files as the saves', at a
// cost that does not show beside reading the file. Taken over pieces, one after another, it is the
// sum of the bytes joined.
class Checksum {
 public:
  Checksum& Add(std::string_view s) {
    if (s.empty()) return *this;  // an empty piece may have no bytes to point at (a silent sound)
    if (pending_ > 0) {
      const std::size_t n = std::min(s.size(), 8 - pending_);
      std::memcpy(word_ + pending_, s.data(), n);
      pending_ += n;
      s.remove_prefix(n);
      if (pending_ < 8) return *this;
      Fold(word_);
      pending_ = 0;
    }
    std::size_t i = 0;
    for (; i + 32 <= s.size(); i += 32) {  // the same chain, four words a turn of the loop
      Fold(s.data() + i);
      Fold(s.data() + i + 8);
      Fold(s.data() + i + 16);
      Fold(s.data() + i + 24);
    }
    for (; i + 8 <= s.size(); i += 8) Fold(s.data() + i);
    pending_ = s.size() - i;
    std::memcpy(word_, s.data() + i, pending_);
    return *this;
  }
  [[nodiscard]] std::uint64_t Sum() const {
    return (h_ ^ Fnv1a64(std::string_view(word_, pending_))) * 0x100000001b3ull;
  }

 private:
  void Fold(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, 8);
    h_ = (h_ ^ w) * 0x100000001b3ull;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ull;
  char word_[8] = {};
  std::size_t pending_ = 0;
};

std::uint64_t ChecksumOf(std::string_view s) { return Checksum().Add(s).Sum(); }

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 255));
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 255));
}
void PutText(std::string& out, std::string_view s) {
  PutU32(out, static_cast<std::uint32_t>(s.size()));
  out.append(s);
}

// Reads forward through the bytes; every read fails once one has run past the end.
class Reader {
 public:
  explicit Reader(std::string_view d) : d_(d) {}
  bool U32(std::uint32_t& v) {
    if (d_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(d_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  bool Text(std::string_view& s) {
    std::uint32_t n = 0;
    if (!U32(n) || n > kMaxText || d_.size() - at_ < n) return false;
    s = d_.substr(at_, n);
    at_ += n;
    return true;
  }
  bool Bytes(std::string_view& s, std::size_t n) {
    if (d_.size() - at_ < n) return false;
    s = d_.substr(at_, n);
    at_ += n;
    return true;
  }
  [[nodiscard]] std::size_t left() const { return d_.size() - at_; }

 private:
  std::string_view d_;
  std::size_t at_ = 0;
};

// The head every entry starts with, up to the asset's own name.
std::string Head(std::string_view magic, std::string_view key, std::string_view name, std::string_view own) {
  std::string out;
  out.reserve(64 + key.size() + name.size() + own.size());
  out.append(magic);
  PutU32(out, kFormat);
  PutText(out, key);
  PutText(out, name);
  PutText(out, own);
  return out;
}

// An entry in pieces, as it is written: the head (up to the asset's own fields), the asset's bytes
// where they are kept (not copied), and the checksum of both.
struct Entry {
  std::string head;
  std::string_view payload;
  std::string seal;

  Entry(std::string h, std::string_view p) : head(std::move(h)), payload(p) {
    PutU64(seal, Checksum().Add(head).Add(payload).Sum());
  }
  [[nodiscard]] std::array<std::string_view, 3> Parts() const { return {head, payload, seal}; }
  [[nodiscard]] std::string Joined() const {
    std::string out;
    out.reserve(head.size() + payload.size() + seal.size());
    for (const std::string_view part : Parts()) out.append(part);
    return out;
  }
};

Entry SpriteEntry(std::string_view key, std::string_view name, const Sprite& s) {
  std::string head = Head(kSpriteMagic, key, name, s.name);
  PutU32(head, static_cast<std::uint32_t>(s.width));
  PutU32(head, static_cast<std::uint32_t>(s.height));
  return {std::move(head), {reinterpret_cast<const char*>(s.rgba.data()), s.rgba.size()}};
}

// little holds the samples as little-endian bytes where the machine's own order is not that.
Entry ClipEntry(std::string_view key, std::string_view name, const AudioClip& c, std::string& little) {
  std::string head = Head(kClipMagic, key, name, c.name);
  PutU32(head, static_cast<std::uint32_t>(c.sampleRate));
  PutU32(head, static_cast<std::uint32_t>(c.samples.size()));
  if constexpr (std::endian::native == std::endian::little)
    return {std::move(head), {reinterpret_cast<const char*>(c.samples.data()), c.samples.size() * 4}};
  little.clear();
  little.reserve(c.samples.size() * 4);
  for (float f : c.samples) {
    std::uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    PutU32(little, v);
  }
  return {std::move(head), little};
}

// An entry whose head and checksum hold: the asset's own name, and a reader at the kind's own fields
// (up to the checksum).
struct Opened {
  std::string_view own;
  Reader in;
};

std::optional<Opened> Open(std::string_view data, std::string_view magic, std::string_view key,
                           std::string_view name) {
  if (data.size() < kMagicSize + 8 || data.substr(0, kMagicSize) != magic) return std::nullopt;
  const std::string_view body = data.substr(0, data.size() - 8);
  std::uint64_t stored = 0;
  for (int i = 0; i < 8; ++i)
    stored |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[body.size() + i])) << (8 * i);
  if (ChecksumOf(body) != stored) return std::nullopt;
  Opened o{{}, Reader(body.substr(kMagicSize))};
  std::uint32_t format = 0;
  std::string_view k, n;
  if (!o.in.U32(format) || format != kFormat || !o.in.Text(k) || k != key || !o.in.Text(n) || n != name ||
      !o.in.Text(o.own))
    return std::nullopt;
  return o;
}

}  // namespace

std::string EncodeCachedSprite(std::string_view key, std::string_view name, const Sprite& s) {
  return SpriteEntry(key, name, s).Joined();
}

std::optional<Sprite> DecodeCachedSprite(std::string_view data, std::string_view key, std::string_view name) {
  auto o = Open(data, kSpriteMagic, key, name);
  std::uint32_t w = 0, h = 0;
  if (!o || !o->in.U32(w) || !o->in.U32(h) || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
    return std::nullopt;
  const std::size_t size = static_cast<std::size_t>(w) * h * 4;
  std::string_view px;
  if (!o->in.Bytes(px, size) || o->in.left() != 0) return std::nullopt;
  Sprite s;
  s.name = std::string(o->own);
  s.width = static_cast<int>(w);
  s.height = static_cast<int>(h);
  const auto* first = reinterpret_cast<const std::uint8_t*>(px.data());
  s.rgba.assign(first, first + size);
  return s;
}

std::string EncodeCachedClip(std::string_view key, std::string_view name, const AudioClip& c) {
  std::string little;
  return ClipEntry(key, name, c, little).Joined();
}

std::optional<AudioClip> DecodeCachedClip(std::string_view data, std::string_view key,
                                          std::string_view name) {
  auto o = Open(data, kClipMagic, key, name);
  std::uint32_t rate = 0, n = 0;
  if (!o || !o->in.U32(rate) || rate == 0 || rate > 384000 || !o->in.U32(n) || n > kMaxSamples ||
      o->in.left() != static_cast<std::size_t>(n) * 4)
    return std::nullopt;
  AudioClip c;
  c.name = std::string(o->own);
  c.sampleRate = static_cast<int>(rate);
  c.samples.resize(n);
  if constexpr (std::endian::native == std::endian::little) {
    std::string_view bytes;
    o->in.Bytes(bytes, static_cast<std::size_t>(n) * 4);
    if (n > 0) std::memcpy(c.samples.data(), bytes.data(), bytes.size());
    return c;
  }
  for (float& f : c.samples) {
    std::uint32_t v = 0;
    o->in.U32(v);
    std::memcpy(&f, &v, 4);
  }
  return c;
}

std::uint64_t CachedEntryChecksum(std::string_view body) { return ChecksumOf(body); }

AssetCache::AssetCache(std::filesystem::path dir, std::string key, std::shared_ptr<FileIO> io,
                       std::uint64_t maxBytes)
    : dir_(std::move(dir)), key_(std::move(key)), io_(std::move(io)), maxBytes_(maxBytes) {
  std::lock_guard lock(mu_);
  TrimLocked({});
}

std::filesystem::path AssetCache::FileFor(const std::string& name, bool sprite) const {
  // Names are the game's own asset names, but a file name made of a hash needs no rules about them.
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx.%s", static_cast<unsigned long long>(Fnv1a64(name)),
                sprite ? "px" : "snd");
  return dir_ / buf;
}

template <class T>
std::optional<T> AssetCache::Counted(std::optional<T> found) {
  ++(found ? read_ : missed_);
  return found;
}

std::optional<Sprite> AssetCache::LoadSprite(const std::string& name) {
  // No entry is larger than the whole folder may be: a larger file is not read.
  const auto data = io_->ReadFileUpTo(FileFor(name, true), maxBytes_).data;
  return Counted(data ? DecodeCachedSprite(*data, key_, name) : std::nullopt);
}

std::optional<AudioClip> AssetCache::LoadClip(const std::string& name) {
  const auto data = io_->ReadFileUpTo(FileFor(name, false), maxBytes_).data;
  return Counted(data ? DecodeCachedClip(*data, key_, name) : std::nullopt);
}

bool AssetCache::Store(const std::string& name, const Sprite& s) {
  return Write(FileFor(name, true), SpriteEntry(key_, name, s).Parts());
}

bool AssetCache::Store(const std::string& name, const AudioClip& c) {
  if (c.stream) return false;
  std::string little;
  return Write(FileFor(name, false), ClipEntry(key_, name, c, little).Parts());
}

bool AssetCache::Write(const std::filesystem::path& file, std::span<const std::string_view> parts) {
  std::string err;
  {
    std::lock_guard lock(mu_);
    if (!dirMade_ && !io_->CreateDirs(dir_, err)) return false;
    dirMade_ = true;
  }
  if (!WriteByRename(*io_, file, parts, err)) return false;
  std::lock_guard lock(mu_);
  for (const std::string_view part : parts) bytes_ += part.size();
  if (bytes_ > maxBytes_) TrimLocked(file);
  return true;
}

// Counts the folder's entries and removes the oldest until the rest fit (an entry rewritten since
// was counted twice: counting again puts that right).
void AssetCache::TrimLocked(const std::filesystem::path& keep) {
  std::error_code ec;
  struct Entry {
    std::filesystem::file_time_type when;
    std::uint64_t bytes;
    std::filesystem::path path;
  };
  std::vector<Entry> entries;
  std::uint64_t total = 0;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::uint64_t bytes = it->file_size(ec);
    if (ec) continue;
    entries.push_back({it->last_write_time(ec), bytes, it->path()});
    total += bytes;
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.when < b.when; });
  std::string err;
  for (const Entry& e : entries) {
    if (total <= maxBytes_) break;
    if (e.path == keep) continue;  // the entry just written, whatever the file clock says
    if (io_->Remove(e.path, err)) total -= e.bytes;
  }
  bytes_ = total;
}

}  // namespace eng
