#pragma once
// A quit asked for by the system: SIGINT (Ctrl-C) and SIGTERM (a logout, a service manager, kill).
// The handlers only note the request, since almost nothing is safe inside one; the host's loop
// sees it between frames and ends the game as a closed window does, saving what was written. A
// second signal while the first is still pending ends the process at once, as without handlers.
namespace eng {

class QuitSignals {
 public:
  // Installs the handlers for as long as this object lives (one at a time).
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // A quit signal has come (false while no QuitSignals is installed).
  static bool Requested();
  // Once the game has ended: ends the process by the signal that came, so that whoever started it
  // sees how it ended (a shell stops its script after a Ctrl-C). Returns when none came.
  void RaiseAgain();
};

}  // namespace eng
