#include "platform/store/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

std::string Why(const char* what, const std::filesystem::path& p, int err) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(err);
}

// Closes on every path out; a failing close after a successful write is still an error, so callers
// that care call Close() themselves.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  int Close() {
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
    if (ReadAll(p, out) != 0) return std::nullopt;
    return out;
  }

  // Writes in place: a failure can leave the file cut short (callers write a temporary file).
  bool WriteFileSynced(const std::filesystem::path& p, const std::string& data, std::string& error) override {
    Fd fd(OpenRetry(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (!fd.ok()) {
      error = Why("open", p, errno);
      return false;
    }
    const char* at = data.data();
    std::size_t left = data.size();
    while (left > 0) {
      const ssize_t n = ::write(fd.get(), at, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        error = Why("write", p, errno);
        return false;
      }
      if (n == 0) {  // no progress and no error: treat as a full device rather than spin
        error = Why("write", p, ENOSPC);
        return false;
      }
      at += n;
      left -= static_cast<std::size_t>(n);
    }
    if (FsyncRetry(fd.get()) < 0) {
      error = Why("fsync", p, errno);
      return false;
    }
    if (fd.Close() < 0 && errno != EINTR) {
      error = Why("close", p, errno);
      return false;
    }
    return true;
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
      at /= part;
      if (part.empty() || part == "/" || part == "." || part == "..") continue;
      if (::mkdir(at.c_str(), 0755) == 0) continue;
      const int err = errno;
      struct stat st {};
      if (err == EEXIST && ::stat(at.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      error = Why("mkdir", at, err == EEXIST ? ENOTDIR : err);
      return false;
    }
    return true;
  }

  bool Exists(const std::filesystem::path& p) override {
    struct stat st {};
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
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
      error = Why("remove", p, errno);
      return false;
    }
    return true;
  }
};

}  // namespace

std::shared_ptr<FileIO> RealFileIO() {
  static const std::shared_ptr<FileIO> io = std::make_shared<PosixFileIO>();
  return io;
}

std::uint64_t Fnv1a64(std::string_view s) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

bool WriteByRename(FileIO& io, const std::filesystem::path& path, const std::string& data, std::string& error) {
  std::filesystem::path temp = path;
  temp += ".new";
  if (io.WriteFileSynced(temp, data, error) && io.Rename(temp, path, error)) return true;
  std::string ignored;
  io.Remove(temp, ignored);  // give back what a full device took
  return false;
}

}  // namespace eng
