#include "platform/hosts/sdl/desktop_host.hpp"

#include "platform/hosts/sdl/sdl_library.hpp"
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/common/frame_input.hpp"
#include "platform/hosts/common/frame_pacer.hpp"
#include "platform/hosts/common/quit_signals.hpp"
#include "platform/hosts/sdl/sdl_audio.hpp"
#include "platform/hosts/sdl/sdl_handles.hpp"
#include "platform/hosts/sdl/sdl_renderer.hpp"
#include "platform/services/settings.hpp"
#include "platform/store/progress_store.hpp"

namespace eng {
namespace {

// Fallback for the start of the process when /proc cannot tell: the time static objects are made.
const auto kStaticStart = std::chrono::steady_clock::now();

std::optional<Key> MapKey(SDL_Keycode k, Uint16 mod) {
  switch (k) {
    case SDLK_TAB:
      return (mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
    case SDLK_w:
      return Key::W;
    case SDLK_a:
      return Key::A;
    case SDLK_s:
      return Key::S;
    case SDLK_d:
      return Key::D;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    default:
      return std::nullopt;
  }
}

std::optional<Key> MapPadButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::PadB;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::PadRight;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::PadStart;
    default:
      return std::nullopt;
  }
}

// The left stick as a d-pad: a press when it leans past kStickPress, again only after it came back
// within kStickRest.
constexpr Sint16 kStickPress = 20000, kStickRest = 12000;

}  // namespace

bool SetClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

double SecondsSinceProcessStart() {
  // A launcher that read the clock just before starting us (bench/measure_desktop.sh) knows better
  // than the kernel's start time, which counts in whole clock ticks.
  if (const char* at = std::getenv("PB_LAUNCHED_AT")) {
    timespec wall{};
    if (clock_gettime(CLOCK_REALTIME, &wall) == 0)
      return static_cast<double>(wall.tv_sec) + static_cast<double>(wall.tv_nsec) * 1e-9 - std::strtod(at, nullptr);
  }
  // The kernel's start time of this process (clock ticks since boot) against the boot clock.
  std::ifstream stat("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  auto close = all.rfind(')');
  timespec now{};
  long ticks = sysconf(_SC_CLK_TCK);
  if (close != std::string::npos && ticks > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
    std::istringstream rest(all.substr(close + 1));
    std::string field;
    // Fields after the command name start with the 3rd; the start time is the 22nd.
    for (int i = 3; i <= 22 && rest >> field; ++i)
      if (i == 22) {
        double start = std::strtod(field.c_str(), nullptr) / static_cast<double>(ticks);
        double up = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
        if (up >= start) return up - start;
      }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStaticStart).count();
}

void TuneProcessMemory() {
#if defined(__GLIBC__)
  // glibc raises its threshold for mapping large blocks after the first one is freed, and keeps
  // later ones in the heap, where their memory stays with the process; a fixed threshold stops that.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

struct DesktopHost::Impl {
  bool videoStarted = false;
  bool padsStarted = false;
  // The game pads plugged in, by their instance id, and where each one's stick leans (-1, 0, 1
  // on each axis).
  struct Pad {
    SDL_GameController* handle = nullptr;
    int leanX = 0, leanY = 0;
  };
  std::map<SDL_JoystickID, Pad> pads;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer;
  std::unique_ptr<SdlRenderer> renderer;
  SdlAudioDevice* audio = nullptr;  // owned by the engine
  FrameInputCollector input;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  bool mouseDown = false;
  // The player is away: the game's clock stands still until the window is back in front.
  bool minimized = false, unfocused = false, background = false;
  bool away() const { return minimized || unfocused || background; }

  ~Impl() {
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad.handle);
    pads.clear();
    if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    renderer.reset();
    sdlRenderer.reset();
    window.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Nothing else of SDL in use: let it release the rest too (its D-Bus connection).
    if (videoStarted && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
};

DesktopHost::DesktopHost(Engine& engine, DesktopOptions opt)
    : engine_(engine), opt_(std::move(opt)), impl_(std::make_unique<Impl>()) {
  // Touches are handled as touches; no synthetic mouse events from them, and no synthetic touches
  // from the mouse. The back button on phones arrives as a key.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Without a display SDL falls back to drivers that draw nowhere, and the game would run unseen
  // until killed: that is said in one line instead. Only the drivers of the displays named are
  // tried, and the console's (Wayland's, tried without one, would print a complaint of its own
  // first); a player who names a driver (SDL_VIDEODRIVER) gets it, whatever it is.
  const bool driverAsked = std::getenv("SDL_VIDEODRIVER") != nullptr;
  const auto named = [](const char* var) {
    const char* v = std::getenv(var);
    return v && *v;
  };
  const bool x11 = named("DISPLAY"), wayland = named("WAYLAND_DISPLAY"), displayNamed = x11 || wayland;
  if (!driverAsked && !(x11 && wayland))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11,KMSDRM" : wayland ? "wayland,KMSDRM" : "KMSDRM");
  const std::string noDisplay =
      std::string("no display to show the game on (") +
      (displayNamed ? "the display did not answer" : "neither DISPLAY nor WAYLAND_DISPLAY is set") +
      "); the headless runner needs none (--headless)";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string why = driverAsked ? std::string("cannot open the display: ") + SDL_GetError() : noDisplay;
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // what the failed start left (D-Bus)
    throw std::runtime_error(why);
  }
  impl_->videoStarted = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string drv = driver ? driver : "";
  if (!driverAsked && (drv == "offscreen" || drv == "dummy" || drv == "evdev"))
    throw std::runtime_error(noDisplay);
  // Game pads, plugged in now or later (each one arrives as an added device). Without them the
  // game plays as before.
  impl_->padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opt_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl_->window.reset(SDL_CreateWindow(opt_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(1, opt_.windowWidth), std::max(1, opt_.windowHeight), flags));
  if (!impl_->window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(impl_->window.get(), 108, 192);

  Uint32 rflags = SDL_RENDERER_ACCELERATED | (opt_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  impl_->sdlRenderer.reset(SDL_CreateRenderer(impl_->window.get(), -1, rflags));
  if (!impl_->sdlRenderer)  // no GPU: SDL's software renderer still works
    impl_->sdlRenderer.reset(SDL_CreateRenderer(impl_->window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!impl_->sdlRenderer)
    throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  impl_->renderer =
      std::make_unique<SdlRenderer>(impl_->sdlRenderer.get(), engine_.screenWidth(), engine_.screenHeight());
  impl_->renderer->RequireFont();

  auto audio = std::make_unique<SdlAudioDevice>();
  impl_->audio = audio.get();
  if (opt_.mute) {
    audio->SetMasterVolume(0);
    engine_.muted = true;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl_->sdlRenderer.get(), &info);
  engine_.log().Info(std::string("desktop: drawing with ") + (info.name ? info.name : "?") +
                     ", sound through " + audio->driver() + ", a " + std::to_string(engine_.screenWidth()) +
                     "x" + std::to_string(engine_.screenHeight()) + " screen");
  engine_.SetAudioDevice(std::move(audio));
}

DesktopHost::~DesktopHost() {
  // The engine outlives us; leave it a device that does not need SDL.
  engine_.SetAudioDevice(std::make_unique<SilentAudioDevice>());
}

SdlRenderer& DesktopHost::renderer() { return *impl_->renderer; }

LogicalScreen DesktopHost::ScreenFor(const DesktopOptions& opt) {
  if (!opt.fullscreen) return LogicalScreenFor(opt.windowWidth, opt.windowHeight);
  // The display's own shape (a desktop's is landscape: the 9 : 16 screen, centred).
  LogicalScreen s;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return s;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) s = LogicalScreenFor(mode.w, mode.h);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return s;
}

Vec2 DesktopHost::WindowToLogical(float wx, float wy) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(impl_->window.get(), &ww, &wh);
  Letterbox lb = impl_->renderer->CurrentLetterbox();
  // Window and output pixels differ on high-density screens.
  float sx = ww > 0 ? static_cast<float>(lb.outputWidth) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(lb.outputHeight) / static_cast<float>(wh) : 1.0f;
  return lb.ToLogical(wx * sx, wy * sy, engine_.screenHeight());
}

void DesktopHost::PumpEvents() {
  Impl& m = *impl_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        quit_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // A phone may end a game in the background without a word: save what was written first.
        engine_.progress().Flush();
        engine_.settings().Flush();
        m.background = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
        // Some drivers lose what render targets held (Direct3D): the layer is drawn again.
        m.renderer->ForgetLayers();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        m.background = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          engine_.progress().Flush();
          engine_.settings().Flush();
          m.minimized = true;
        }
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          m.minimized = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m.unfocused = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m.unfocused = false;
        if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
            (m.mouseDown || m.fingerDown)) {
          // The release may never come: end the hold where it is.
          m.mouseDown = m.fingerDown = false;
          m.input.CancelHold();
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) {
          bool full = (SDL_GetWindowFlags(m.window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(m.window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (auto k = MapKey(e.key.keysym.sym, e.key.keysym.mod)) {
          m.input.KeyDown(*k);
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
          if (!m.pads.emplace(id, Impl::Pad{c}).second) SDL_GameControllerClose(c);  // known already
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = m.pads.find(e.cdevice.which); it != m.pads.end()) {
          SDL_GameControllerClose(it->second.handle);
          m.pads.erase(it);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (auto k = MapPadButton(e.cbutton.button)) m.input.KeyDown(*k);
        break;
      case SDL_CONTROLLERAXISMOTION: {
        auto it = m.pads.find(e.caxis.which);
        const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX, y = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
        if (it == m.pads.end() || (!x && !y)) break;
        int& lean = x ? it->second.leanX : it->second.leanY;
        const Sint16 v = e.caxis.value;
        if (lean == 0 && (v > kStickPress || v < -kStickPress)) {
          lean = v > 0 ? 1 : -1;
          // Down and right are positive on a pad's axes.
          m.input.KeyDown(x ? (lean > 0 ? Key::PadRight : Key::PadLeft) : (lean > 0 ? Key::PadDown : Key::PadUp));
        } else if (lean != 0 && v < kStickRest && v > -kStickRest) {
          lean = 0;
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m.fingerDown) break;
        m.mouseDown = true;
        m.input.PointerDown(WindowToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m.mouseDown) break;
        m.mouseDown = false;
        m.input.PointerUp(WindowToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || m.fingerDown) break;
        m.input.PointerMove(WindowToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(m.window.get(), &ww, &wh);
        Vec2 p = WindowToLogical(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        if (e.type == SDL_FINGERDOWN) {
          if (m.fingerDown || m.mouseDown) break;  // only the first finger is the pointer
          m.fingerDown = true;
          m.finger = e.tfinger.fingerId;
          m.input.PointerDown(p);
        } else if (m.fingerDown && e.tfinger.fingerId == m.finger) {
          if (e.type == SDL_FINGERMOTION) {
            m.input.PointerMove(p);
          } else {
            m.fingerDown = false;
            m.input.PointerUp(p);
          }
        }
        break;
      }
      default:
        break;
    }
  }
}

int DesktopHost::Run() {
  using Clock = std::chrono::steady_clock;
  const bool timing = [] {
    const char* t = std::getenv("PB_TIMING");
    return t && std::string(t) == "1";
  }();
  auto period = [this] {
    int fps = engine_.time().targetFrameRate();
    return fps > 0 ? 1.0 / fps : 0.0;
  };
  Clock::time_point last = Clock::now();
  Clock::time_point deadline = last;
  std::uint64_t frames = 0;
  std::string timedScene;
  while (!quit_ && !QuitSignals::Requested()) {
    PumpEvents();
    if (quit_ || QuitSignals::Requested()) break;
    engine_.SetPaused(impl_->away());
    // Away, the game only keeps its picture up: wait for the player's return instead of spinning.
    if (impl_->away()) SDL_WaitEventTimeout(nullptr, 100);
    const Clock::time_point now = Clock::now();
    const double dt = FramePacer::FrameSeconds(frames == 0, std::chrono::duration<double>(now - last).count(),
                                               engine_.time().targetFrameRate());
    last = now;

    // The scene this frame runs and draws (a change it asks for comes at its end).
    const std::string drawnScene = engine_.activeScene() ? engine_.activeScene()->name() : std::string();
    engine_.RunFrame(dt, impl_->input.TakeFrame(), impl_->renderer.get());
    SDL_RenderPresent(impl_->sdlRenderer.get());
    ++frames;
    if (frames == 1 && timing)
      std::fprintf(stderr, "startup: first frame presented %.1f ms after process start\n",
                   SecondsSinceProcessStart() * 1000.0);
    if (timing && drawnScene != timedScene) {
      timedScene = drawnScene;  // how long each screen took to come up
      std::fprintf(stderr, "scene: %s first presented %.1f ms after process start\n", timedScene.c_str(),
                   SecondsSinceProcessStart() * 1000.0);
    }
    if (opt_.maxFrames > 0 && frames >= opt_.maxFrames) break;

    // Pace to the requested frame rate; after a stall, start counting afresh instead of racing.
    if (double p = period(); p > 0) {
      auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(p));
      deadline += step;
      const Clock::time_point after = Clock::now();
      if (deadline < after - step) deadline = after;
      std::this_thread::sleep_until(deadline);
    }
  }
  // However the game ends (window closed, quit from the title, a quit signal), what it wrote
  // without a flush of its own is saved, as a phone's engine does when an app ends.
  engine_.progress().Flush();
  engine_.settings().Flush();
  return 0;
}

}  // namespace eng
