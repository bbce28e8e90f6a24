#include "platform/hosts/web/web_host.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <numeric>

#include "platform/hosts/web/web_audio.hpp"
#include "platform/hosts/web/web_js.hpp"
#include "platform/hosts/web/web_renderer.hpp"
#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/settings.hpp"
#include "platform/store/content_error.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/store/progress_store.hpp"

namespace eng {

void WebHost::SaveNow() {
  engine_.progress().Flush();
  engine_.settings().Flush();
}
namespace {

void Loop(void* host) { static_cast<WebHost*>(host)->Tick(emscripten_get_now()); }

// Takes its own copy, since nth_element reorders it, and picks the value at the nearest rank
// without a full sort. For 600 values and q 0.95, 0.95 * 599 + 0.5 is 569.55, cut to index 569.
double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

}  // namespace

WebHost::WebHost(Engine& engine, WebHostOptions opt) : engine_(engine), opt_(opt) {
  renderer_ = std::make_unique<WebRenderer>(engine_.screenWidth(), engine_.screenHeight());
  auto audio = std::make_unique<WebAudioDevice>();
  if (opt_.mute) {
    audio->SetMasterVolume(0);
    engine_.muted = true;
  }
  engine_.SetAudioDevice(std::move(audio));
  // A phone's browser can vibrate; a desktop's cannot (no touch screen), though it may have the API.
  if (pb_page_can_vibrate()) engine_.vibrator = [](int ms) { pb_page_vibrate(ms); };
  work_.reserve(kStatsWindow);
  interval_.reserve(kStatsWindow);
  pb_page_listen(this);
}

// The loop is cancelled because it holds this host's address and would go on calling Tick. The
// silent device takes the place of the web one in the engine.
WebHost::~WebHost() {
  engine_.vibrator = nullptr;
  emscripten_cancel_main_loop();
  engine_.SetAudioDevice(std::make_unique<SilentAudioDevice>());
}

// A rate of 0 means the browser's own animation frames; the last 0 makes the call return instead
// of simulating an endless loop.
void WebHost::Start() { emscripten_set_main_loop_arg(&Loop, this, 0, 0); }

std::string WebHost::FaultText(const std::exception& e) {
  if (dynamic_cast<const ContentError*>(&e)) return std::string("content error: ") + e.what();
  return e.what();
}

void WebHost::Tick(double nowMs) {
  if (stopped_) return;
  // After the first frame the game waits (as the first frame) for the kept pictures and sounds of
  // its first screens, which the page reads meanwhile: read, they need not be made.
  if (frames_ > 0 && pb_cache_loading() == 2) return;
  double dt = 0;
  if (!pacer_.Due(nowMs, engine_.time().targetFrameRate(), dt)) return;
  const double interval = frames_ == 0 ? 0.0 : nowMs - lastRun_;
  lastRun_ = nowMs;

  const double t0 = emscripten_get_now();
  try {
    // The pads have no events of their own: they are read once a frame.
    if (const int pads = pb_page_pad_presses())
      for (int k = 0; k < kKeyCount; ++k)
        if (pads & (1 << k)) input_.KeyDown(static_cast<Key>(k));
    engine_.RunFrame(dt, input_.TakeFrame(), renderer_.get());
  } catch (const std::exception& e) {
    // As the desktop game ends with the message: the frames stop and the page says why.
    stopped_ = true;
    emscripten_cancel_main_loop();
    const std::string text = FaultText(e);
    pb_page_error(text.data(), static_cast<int>(text.size()));
    return;
  }
  const double work = emscripten_get_now() - t0;
  ++frames_;

  if (work_.size() < kStatsWindow) {
    work_.push_back(work);
    interval_.push_back(interval);
  } else {
    work_[next_] = work;
    interval_[next_] = interval;
  }
  next_ = (next_ + 1) % kStatsWindow;

  const Scene* scene = engine_.activeScene();
  const std::string name = scene ? scene->name() : std::string();
  if (frames_ == 1 || name != lastScene_) {
    lastScene_ = name;
    pb_page_frame_drawn(name.data(), static_cast<int>(name.size()));
  } else {
    pb_page_frame_drawn(nullptr, -1);
  }
  // Nothing more on the first frame's tick: the browser shows that frame once the tick is over.
  // What was made for it is written into the cache on the next one.
  if (frames_ == 1) return;
  AssetLibrary& assets = engine_.assets();
  if (assets.holdsCacheWrites()) assets.WriteHeldToCache();
  // What the next screens need is made between frames, a slice after each: started only within the
  // slice's milliseconds, so a slice is at most that and one picture or sound. Not while the page
  // still reads the kept ones, which are read, not made.
  if (assets.makesAheadInSlices() && !pb_cache_loading())
    assets.MakeAheadUntil([] { return emscripten_get_now(); }, emscripten_get_now() + kAheadSliceMs);
}

WebFrameStats WebHost::Stats() const {
  WebFrameStats s;
  s.frames = work_.size();
  if (work_.empty()) return s;
  s.workMean = std::accumulate(work_.begin(), work_.end(), 0.0) / static_cast<double>(work_.size());
  s.workP50 = Percentile(work_, 0.5);
  s.workP95 = Percentile(work_, 0.95);
  s.workMax = *std::max_element(work_.begin(), work_.end());
  std::vector<double> iv;
  for (double v : interval_)
    if (v > 0) iv.push_back(v);
  if (!iv.empty()) {
    s.intervalMean = std::accumulate(iv.begin(), iv.end(), 0.0) / static_cast<double>(iv.size());
    s.intervalP95 = Percentile(iv, 0.95);
  }
  return s;
}

// next_ must go back to 0 with the emptied rings to keep step with push_back. frames_ and lastRun_
// stay, so the next interval still counts from the last frame before the reset.
void WebHost::ResetStats() {
  work_.clear();
  interval_.clear();
  next_ = 0;
}

}  // namespace eng

// --- entry points for the page (web_page.js) ---------------------------------------------------

extern "C" {

EMSCRIPTEN_KEEPALIVE void pb_web_pointer(eng::WebHost* h, int kind, float x, float y) {
  if (!h) return;
  const eng::Vec2 p{x, y};
  if (kind == 0) h->PointerDown(p);
  if (kind == 1) h->PointerMove(p);
  if (kind == 2) h->PointerUp(p);
}

EMSCRIPTEN_KEEPALIVE void pb_web_suspend(eng::WebHost* h) {
  if (h) h->Suspend();
}

EMSCRIPTEN_KEEPALIVE void pb_web_resume(eng::WebHost* h) {
  if (h) h->Resume();
}

// A phone held sideways (a touch screen wider than tall), or upright again.
EMSCRIPTEN_KEEPALIVE void pb_web_sideways(eng::WebHost* h, int sideways) {
  if (h) h->engine().SetSideways(sideways != 0);
}

EMSCRIPTEN_KEEPALIVE void pb_web_cancel(eng::WebHost* h) {
  if (h) h->CancelHold();
}

// Key codes in the order of eng::Key (the page sends Pause when the window loses focus).
EMSCRIPTEN_KEEPALIVE void pb_web_key(eng::WebHost* h, int key) {
  if (h && key >= 0 && key < eng::kKeyCount) h->KeyDown(static_cast<eng::Key>(key));
}

EMSCRIPTEN_KEEPALIVE double pb_web_frame_count(eng::WebHost* h) {
  return h ? static_cast<double>(h->engine().time().frameCount()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE void pb_web_reset_stats(eng::WebHost* h) {
  if (h) h->ResetStats();
}

// The frame statistics as numbers in a static array: frames, work mean/p50/p95/max, interval mean/p95.
EMSCRIPTEN_KEEPALIVE const double* pb_web_stats(eng::WebHost* h) {
  // Static, so the pointer stays good after the return; the next call overwrites the numbers.
  // Without a host they are all 0.
  static double out[7];
  eng::WebFrameStats s;
  if (h) s = h->Stats();
  const double v[7] = {static_cast<double>(s.frames),
                       s.workMean,
                       s.workP50,
                       s.workP95,
                       s.workMax,
                       s.intervalMean,
                       s.intervalP95};
  std::copy(v, v + 7, out);
  return out;
}
}
