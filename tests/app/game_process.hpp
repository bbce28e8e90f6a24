#pragma once
// The game's own program started from a test, as a player's system starts it, with its output read
// line by line.
#ifdef PB_GAME_BINARY

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace apptest {

// The program running with these arguments and extra environment ("NAME=value"; a bare "NAME"
// takes that variable away), its output read line by line.
class Game {
 public:
  Game(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    std::vector<std::string> all{PB_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envs, dropped;
    for (const std::string& e : env) (e.find('=') == std::string::npos ? dropped : envs).push_back(e);
    for (char** e = environ; *e; ++e) {
      const std::string var = *e;
      bool drop = false;
      for (const std::string& d : dropped) drop = drop || var.compare(0, d.size() + 1, d + "=") == 0;
      if (!drop) envs.push_back(var);
    }
    std::vector<char*> envp;
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, PB_GAME_BINARY, &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
    close(err_);
  }
  bool started() const { return pid_ > 0; }

  // The next line of standard output (or error) that contains `part`; empty after `seconds`.
  std::string WaitForLine(bool stderrStream, const std::string& part, double seconds = 120) {
    const int fd = stderrStream ? err_ : out_;
    std::string& buf = stderrStream ? errBuf_ : outBuf_;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      for (std::size_t nl; (nl = buf.find('\n')) != std::string::npos;) {
        std::string line = buf.substr(0, nl);
        buf.erase(0, nl + 1);
        if (line.find(part) != std::string::npos) return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return "";
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) != 1) return "";
      char chunk[4096];
      const ssize_t n = read(fd, chunk, sizeof chunk);
      if (n <= 0) return "";
      buf.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // Reads both outputs to their end (what WaitForLine has not taken yet too), then waits for the
  // end; the raw wait status.
  int Finish(std::string& out, std::string& err) {
    std::string* bufs[2] = {&outBuf_, &errBuf_};
    int fds[2] = {out_, err_};
    for (int open = 2; open > 0;) {
      pollfd p[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
      if (poll(p, 2, -1) < 0) break;
      for (int i = 0; i < 2; ++i) {
        if (fds[i] < 0 || !(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char chunk[4096];
        const ssize_t n = read(fds[i], chunk, sizeof chunk);
        if (n > 0) {
          bufs[i]->append(chunk, static_cast<std::size_t>(n));
        } else {
          fds[i] = -1;
          --open;
        }
      }
    }
    out = std::move(outBuf_);
    err = std::move(errBuf_);
    return Wait();
  }

  // Waits for the end; the raw wait status.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  void Signal(int sig) { kill(pid_, sig); }

 private:
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  std::string outBuf_, errBuf_;
};

}  // namespace apptest

#endif
