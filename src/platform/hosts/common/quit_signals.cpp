#include "platform/hosts/common/quit_signals.hpp"

#include <signal.h>

#include <csignal>

namespace eng {
namespace {

volatile std::sig_atomic_t gSignal = 0;
struct sigaction gOldInt {
}, gOldTerm{};

extern "C" void OnQuitSignal(int sig) {
  if (gSignal != 0) {  // asked twice: the game did not end in time, so end it now
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  gSignal = sig;
}

}  // namespace

QuitSignals::QuitSignals() {
  gSignal = 0;
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;  // reads and writes in progress go on; the loop checks between frames
  ::sigaction(SIGINT, &sa, &gOldInt);
  ::sigaction(SIGTERM, &sa, &gOldTerm);
}

QuitSignals::~QuitSignals() {
  ::sigaction(SIGINT, &gOldInt, nullptr);
  ::sigaction(SIGTERM, &gOldTerm, nullptr);
}

bool QuitSignals::Requested() { return gSignal != 0; }

void QuitSignals::RaiseAgain() {
  const int sig = gSignal;
  if (sig == 0) return;
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  ::raise(sig);
}

}  // namespace eng
