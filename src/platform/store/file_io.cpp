/*
 * Reads, writes, locks and lists files through POSIX calls, and replaces a file as a whole by
 * writing a temporary one and renaming it. Writes in PosixFileIO end in WriteNew, which returns
 * only once the data is synced or an errno is known. The FileIO bodies further down are fallbacks
 * built from the simpler virtual calls, for implementations that don't override them.
 * WriteByRename works on any FileIO: it creates a temporary file beside the target, then renames
 * it over the target, so a reader sees the old content or the new, not a mixture.
 */
#include "platform/store/file_io.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace eng {

namespace {

std::string Why(const char* what, const std::filesystem::path& p, int err) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(err);
}

// Closes on every path out; a failing close after a successful write is still an error, so callers
// that care call Close() themselves.
class Fd {
 public:
  // Takes ownership of fd. A negative value from a failed open is accepted; ok() then reports it
  // and nothing is closed.
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  int Close() {
    // The descriptor is given up even when close fails, so that the destructor can't close the
    // same number again after another thread has been handed it.
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

int OpenRetry(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    // O_CLOEXEC keeps descriptors, the folder lock's among them, from leaking into a program
    // started by exec. mode matters only when flags hold O_CREAT.
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int FsyncRetry(int fd) {
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc < 0 && errno == EINTR);
  return rc;
}

// 0 or the errno of the failure.
int ReadAll(const std::filesystem::path& p, std::string& out) {
  Fd fd(OpenRetry(p.c_str(), O_RDONLY));
  if (!fd.ok()) return errno;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

class PosixFileIO final : public FileIO {
 public:
  std::optional<std::string> ReadFile(const std::filesystem::path& p) override {
    std::string out;
    // Whatever was read before a failure is dropped. An empty file gives an empty string, not
    // nullopt.
    if (ReadAll(p, out) != 0) return std::nullopt;
    return out;
  }

  // Writes in place: a failure can leave the file cut short (callers write a temporary file).
  bool WriteFileSynced(const std::filesystem::path& p, const std::string& data, std::string& error) override {
    const std::string_view whole = data;
    return WriteNew(p, {&whole, 1}, O_TRUNC, error) == 0;
  }

  bool CreateFileSynced(const std::filesystem::path& p, const std::string& data, bool& exists,
                        std::string& error) override {
    const std::string_view whole = data;
    return CreateFileSyncedFrom(p, {&whole, 1}, exists, error);
  }

  bool CreateFileSyncedFrom(const std::filesystem::path& p, std::span<const std::string_view> parts, bool& exists,
                            std::string& error) override {
    const int err = WriteNew(p, parts, O_EXCL, error);
    // O_EXCL makes the check and the creation one step, so exists is true only when the name was
    // already there; other failures leave it false and are told by error alone.
    exists = err == EEXIST;
    return err == 0;
  }

  Limited ReadFileUpTo(const std::filesystem::path& p, std::size_t maxBytes) override {
    Limited out;
    Fd fd(OpenRetry(p.c_str(), O_RDONLY));
    if (!fd.ok()) return out;
    struct stat st {};
    const bool sized = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    // A file of exactly maxBytes is accepted; one byte more is refused before anything is read.
    if (sized && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
      out.tooLarge = true;
      return out;
    }
    // The size may change under us (or be unknown): never read past the limit all the same.
    std::string data;
    if (sized) data.reserve(static_cast<std::size_t>(st.st_size));  // grown once, not copied as it grows
    char buf[8192];
    for (;;) {
      const ssize_t n = ::read(fd.get(), buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        // A failed open or read leaves data unset and tooLarge false, which is how callers tell it
        // from a file over the limit.
        return out;
      }
      if (n == 0) break;
      data.append(buf, static_cast<std::size_t>(n));
      // Checked after each chunk, so memory overshoots by less than one buffer: with a limit of
      // 10000, a second full read brings data to 16384 and stops the loop.
      if (data.size() > maxBytes) {
        out.tooLarge = true;
        return out;
      }
    }
    out.data = std::move(data);
    return out;
  }

  std::vector<std::string> ListFolder(const std::filesystem::path& dir) override {
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return out;
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") out.push_back(name);
    }
    ::closedir(d);
    return out;
  }

  std::shared_ptr<void> LockFolder(const std::filesystem::path& dir, bool& busy,
                                   std::string& error) override {
    busy = false;
    // Different spellings of one folder, such as saves/./a and saves/a, get the same key. The path
    // is only normalised as text; symbolic links are not resolved.
    const std::string key = std::filesystem::absolute(dir).lexically_normal().string();
    const std::lock_guard<std::mutex> hold(locksMutex_);
    // flock belongs to the open file, so a second open in this same process would be refused as
    // busy. Later callers therefore share the descriptor that already holds the lock.
    if (auto held = locks_[key].lock()) return held;
    const std::filesystem::path file = dir / "lock";
    auto fd = std::make_shared<Fd>(OpenRetry(file.c_str(), O_RDWR | O_CREAT, 0644));
    if (!fd->ok()) {
      error = Why("open", file, errno);
      return nullptr;
    }
    int rc;
    do {
      rc = ::flock(fd->get(), LOCK_EX | LOCK_NB);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) {
      busy = errno == EWOULDBLOCK;
      error = Why("lock", file, errno);
      return nullptr;
    }
    // Only a weak reference is kept: the lock ends when the last caller drops its pointer and Fd
    // closes the file. The lock file itself stays in the folder.
    locks_[key] = fd;
    return fd;
  }

  bool SyncDir(const std::filesystem::path& dir, std::string& error) override {
    Fd fd(OpenRetry(dir.c_str(), O_RDONLY | O_DIRECTORY));
    if (!fd.ok()) {
      error = Why("open folder", dir, errno);
      return false;
    }
    // Some file systems cannot sync a folder at all (EINVAL); failing every flush there would make
    // saving impossible without making anything safer.
    if (FsyncRetry(fd.get()) < 0 && errno != EINVAL) {
      error = Why("fsync folder", dir, errno);
      return false;
    }
    return true;
  }

  bool CreateDirs(const std::filesystem::path& dir, std::string& error) override {
    std::filesystem::path at;
    for (const auto& part : dir) {
      // Built up part by part: a/b/c tries a, then a/b, then a/b/c. Skipped parts are still
      // appended, so the path stays right.
      at /= part;
      if (part.empty() || part == "/" || part == "." || part == "..") continue;
      if (::mkdir(at.c_str(), 0755) == 0) continue;
      const int err = errno;
      struct stat st {};
      // An existing folder, or a link to one, is fine. Anything else in the way is reported as
      // ENOTDIR, which says more than EEXIST would.
      if (err == EEXIST && ::stat(at.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      error = Why("mkdir", at, err == EEXIST ? ENOTDIR : err);
      return false;
    }
    return true;
  }

  bool Exists(const std::filesystem::path& p) override {
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return ::lstat(p.c_str(), &st) == 0;
  }

  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override {
    if (::rename(from.c_str(), to.c_str()) != 0) {
      error = Why("rename", from, errno) + " (to " + to.string() + ")";
      return false;
    }
    return true;
  }

  bool Remove(const std::filesystem::path& p, std::string& error) override {
    // A file that is already gone counts as removed.
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
      error = Why("remove", p, errno);
      return false;
    }
    return true;
  }

 private:
  // Opens p with O_CREAT and how (O_TRUNC or O_EXCL), writes the parts in order and syncs it: 0 or
  // the errno.
  static int WriteNew(const std::filesystem::path& p, std::span<const std::string_view> parts, int how,
                      std::string& error) {
    Fd fd(OpenRetry(p.c_str(), O_WRONLY | O_CREAT | how, 0644));
    if (!fd.ok()) {
      const int err = errno;
      error = Why("open", p, err);
      return err;
    }
    for (const std::string_view part : parts) {
      const char* at = part.data();
      std::size_t left = part.size();
      // write may take only part of what it is given: if 4096 of 10000 bytes are taken, the loop
      // goes on with the remaining 5904.
      while (left > 0) {
        const ssize_t n = ::write(fd.get(), at, left);
        if (n < 0) {
          if (errno == EINTR) continue;
          const int err = errno;
          error = Why("write", p, err);
          return err;
        }
        if (n == 0) {  // no progress and no error: treat as a full device rather than spin
          error = Why("write", p, ENOSPC);
          return ENOSPC;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
      }
    }
    if (FsyncRetry(fd.get()) < 0) {
      const int err = errno;
      error = Why("fsync", p, err);
      return err;
    }
    // Closed by hand because the destructor would swallow the error. EINTR is let pass: the data
    // is already synced, and on Linux the descriptor is released even then, so close must not be
    // repeated.
    if (fd.Close() < 0 && errno != EINTR) {
      const int err = errno;
      error = Why("close", p, err);
      return err;
    }
    return 0;
  }

  std::mutex locksMutex_;
  std::map<std::string, std::weak_ptr<Fd>> locks_;
};

}  // namespace

FileIO::Limited FileIO::ReadFileUpTo(const std::filesystem::path& p, std::size_t maxBytes) {
  Limited out;
  // Reads the whole file first, so here the limit bounds what is returned, not the memory used.
  out.data = ReadFile(p);
  if (out.data && out.data->size() > maxBytes) {
    out.data.reset();
    out.tooLarge = true;
  }
  return out;
}

bool FileIO::CreateFileSynced(const std::filesystem::path& p, const std::string& data, bool& exists,
                              std::string& error) {
  exists = Exists(p);
  if (exists) {
    error = "open " + p.string() + ": File exists";
    return false;
  }
  return WriteFileSynced(p, data, error);
}

bool FileIO::CreateFileSyncedFrom(const std::filesystem::path& p, std::span<const std::string_view> parts,
                                  bool& exists, std::string& error) {
  std::size_t size = 0;
  // Summed first so that joining the parts allocates once.
  for (const std::string_view part : parts) size += part.size();
  std::string data;
  data.reserve(size);
  for (const std::string_view part : parts) data.append(part);
  return CreateFileSynced(p, data, exists, error);
}

std::vector<std::string> FileIO::ListFolder(const std::filesystem::path&) { return {}; }

std::shared_ptr<void> FileIO::LockFolder(const std::filesystem::path&, bool& busy, std::string&) {
  // Null with busy false means that no lock was taken, not that someone else holds it.
  busy = false;
  return nullptr;
}

std::shared_ptr<FileIO> RealFileIO() {
  // One instance for the whole process, made on first use. LockFolder relies on this, since the
  // locks it can share are kept in the instance.
  static const std::shared_ptr<FileIO> io = std::make_shared<PosixFileIO>();
  return io;
}

std::uint64_t Fnv1a64(std::string_view s) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  // Read as unsigned char so that bytes from 0x80 up are not sign-extended into the high bits of
  // h. The multiplication wraps modulo 2^64, as FNV-1a expects.
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

namespace {

std::atomic<unsigned> tempWrites{0};  // numbers the temporary files of this process

// create(temp, taken, error) writes a new temporary file; see WriteByRename.
template <class Create>
bool WriteByRenameWith(FileIO& io, const std::filesystem::path& path, std::string& error, Create create) {
  constexpr int kTempTries = 100;  // names tried when one is taken (a copy that crashed mid-write)
  std::filesystem::path temp;
  bool made = false, taken = false;
  for (int tries = 0; tries < kTempTries; ++tries) {
    temp = path;
    // For save.dat in process 4242 the first name is save.dat.new-4242-0. It lies in the target's
    // own folder because rename cannot cross file systems; the counter keeps threads of one
    // process apart.
    temp += ".new-" + std::to_string(::getpid()) + "-" + std::to_string(tempWrites++);
    made = create(temp, taken, error);
    // Only a taken name is worth another try; a full device or a missing folder would fail the
    // same way under the next name.
    if (made || !taken) break;
  }
  if (made && io.Rename(temp, path, error)) return true;
  // A separate string, so that a failing clean-up does not overwrite the error that is reported.
  std::string ignored;
  if (!taken) io.Remove(temp, ignored);  // give back what a full device took; never another's file
  return false;
}

}  // namespace

bool WriteByRename(FileIO& io, const std::filesystem::path& path, const std::string& data,
                   std::string& error) {
  return WriteByRenameWith(io, path, error, [&](const std::filesystem::path& temp, bool& taken, std::string& err) {
    return io.CreateFileSynced(temp, data, taken, err);
  });
}

bool WriteByRename(FileIO& io, const std::filesystem::path& path, std::span<const std::string_view> parts,
                   std::string& error) {
  return WriteByRenameWith(io, path, error, [&](const std::filesystem::path& temp, bool& taken, std::string& err) {
    return io.CreateFileSyncedFrom(temp, parts, taken, err);
  });
}

}  // namespace eng
