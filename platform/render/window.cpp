/*
 * Opens the SDL window and its OpenGL context, turns SDL's event queue into calls on the game's
 * InputState, and passes requests such as fullscreen, vsync and pointer hold back to SDL. SDL is
 * reached through function pointers in one library object, shared by every window and set by
 * create(), so create() must succeed before anything else here is used. Creation tries a short
 * list of sample counts, building and tearing down a window for each until a context is accepted.
 * After that pumpEvents() is the frame's entry point: it drains the queue, scales positions to
 * drawable pixels and then polls the sticks. The hold state set by holdPointer() decides whether
 * mouse events are read as movement or as positions.
 */
#include "platform/render/gl.h"
// The GL declarations must come before any header that pulls in system GL declarations.
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/render/window.h"
#include "platform/render/x_error_trap.h"
#include "platform/sdl/sdl_library.h"

namespace pk {

// Key values are SDL scancodes: pumpEvents() passes raw scancodes to the input state and
// queueKey() casts a Key straight back. These spot checks and the matching count stop the build if
// the two numberings drift apart.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A);
static_assert(static_cast<int>(Key::Escape) == SDL_SCANCODE_ESCAPE);
static_assert(static_cast<int>(Key::F11) == SDL_SCANCODE_F11);
static_assert(static_cast<int>(Key::Up) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::LeftShift) == SDL_SCANCODE_LSHIFT);
static_assert(static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT);
static_assert(kKeyCount == SDL_NUM_SCANCODES);

namespace {
// Opened by Window::create before anything else here runs: no window exists without it.
const SdlLibrary* g_sdl = nullptr;
// Dereferences without a check, so it may run only after create() has set g_sdl. A failed open
// leaves the pointer null, and the next create() tries again.
const SdlLibrary& sdl() { return *g_sdl; }
}  // namespace

// Everything SDL hands out for one window. It is made right after the video subsystem starts, so
// its destructor balances exactly one successful InitSubSystem call, on the early returns of
// create() as well.
struct Window::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Whether the controller subsystem started, so that the destructor quits it only if it did.
  bool controllers = false;
  // Open controllers in the order they connected, each closed here or on removal. Buttons are
  // taken from all of them, the sticks from the front one alone.
  std::vector<SDL_GameController*> pads;
  // The finger acting as the pointer; the id means something only while fingerDown is true, since
  // it is not cleared on lift.
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  // Held for a camera drag: relative mouse mode (hidden, unbounded), or the capture alone where
  // relative mode is refused; the pointer goes back where the drag began on release.
  enum class Hold : unsigned char { None, Relative, Captured } hold = Hold::None;
  // Pointer position in window coordinates, not drawable pixels, when the hold began;
  // WarpMouseInWindow takes the same units.
  int heldX = 0, heldY = 0;
  // Both stay zero for a window that started fullscreen, and toggleFullscreen() then leaves the
  // size to the window system.
  int windowedW = 0, windowedH = 0;  // the size before fullscreen, to go back to
  bool holdRefusedLogged = false;

  // Releases in reverse order of dependence: the pointer first, then the controllers while their
  // subsystem still runs, then the context before its window, and video last.
  ~Sdl() {
    if (hold == Hold::Relative) sdl().SetRelativeMouseMode(SDL_FALSE);
    if (hold == Hold::Captured) sdl().CaptureMouse(SDL_FALSE);
    for (SDL_GameController* p : pads) sdl().GameControllerClose(p);
    if (context) sdl().GL_DeleteContext(context);
    if (window) sdl().DestroyWindow(window);
    if (controllers) sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    sdl().QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// Must run before CreateWindow, because the window's pixel format is chosen from these attributes.
// The reset clears what the previous attempt asked for.
void setGlAttributes(int samples) {
  sdl().GL_ResetAttributes();
#if PK_GL_ES
  // The browser's WebGL 2, which SDL offers as OpenGL ES 3.0.
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Zero samples switches off both the buffer and the count; 4 asks for one multisample buffer
  // with 4 samples.
  sdl().GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  sdl().GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// Maps SDL's buttons by their place on the pad. Those without a counterpart here, such as
// shoulders and stick clicks, give nullopt and the caller drops them.
std::optional<GamepadButton> padButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DpadRight;
    default:
      return std::nullopt;
  }
}

// Extra side buttons give nullopt: the press is dropped, but pumpEvents() still takes the position
// and notes that the mouse was used.
std::optional<PointerButton> mouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return PointerButton::Primary;
    case SDL_BUTTON_RIGHT:
      return PointerButton::Secondary;
    case SDL_BUTTON_MIDDLE:
      return PointerButton::Middle;
    default:
      return std::nullopt;
  }
}

// The software rasteriser sizes its worker pool from the machine's CPU count, not from the CPUs
// this process may run on; with more workers than cores they only take turns. Unless the user
// chose, one worker per usable core (read before the first context starts the pool).
void fitRasterThreadsToAffinity() {
#ifndef __EMSCRIPTEN__
  // A value set by the user wins, even an empty one.
  if (std::getenv("LP_NUM_THREADS")) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  // On failure the variable stays unset and the rasteriser keeps its own default.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return;
  // Counts the CPUs in the affinity mask: a process pinned to 4 cores of a 64-core machine gets 4
  // workers, not 64.
  const int usable = CPU_COUNT(&set);
  if (usable <= 0) return;
  setenv("LP_NUM_THREADS", std::to_string(usable).c_str(), 0);
#endif
}

// True for the CPU rasterisers of the usual GL stack (by their renderer strings).
bool driverIsSoftware() {
  // Needs a current context and loaded GL functions, so create() calls this only after both steps.
  // A null string counts as hardware.
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!r) return false;
  const std::string name(r);
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("Software Rasterizer") != std::string::npos;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options) {
  std::string sdlError;
  if (!g_sdl) g_sdl = SdlLibrary::open(sdlError);
  if (!g_sdl) {
    Log::error("window: " + sdlError);
    return nullptr;
  }
  // Has to come before any window or context is made, as the worker count is read when the pool
  // starts.
  fitRasterThreadsToAffinity();
  if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("window: no video available: ") + sdl().GetError());
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. From the next line on, returning
  // null destroys w, and its Sdl releases whatever had been made so far.
  std::unique_ptr<Window> w(new Window());
  w->sdl_ = std::make_unique<Sdl>();
  Sdl& s = *w->sdl_;

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Zero or negative sizes fall back to the 1280x720 reference size.
  const int width = options.width > 0 ? options.width : 1280;
  const int height = options.height > 0 ? options.height : 720;

  // Multisampling first; some drivers have no such configuration, so try again without. A
  // software rasteriser is only known once a context exists: it is then made again with its
  // own, smaller sample count.
  const int softwareSamples = std::max(options.softwareMsaaSamples, 0);
  // Sample counts in the order to try. With 4 asked for and a software limit of 2 the list is 4,
  // 2, 0; with a limit of 0 it is 4, 0, 0, which the loop below shortens to 4, 0.
  int candidates[3] = {options.msaaSamples, std::min(options.msaaSamples, softwareSamples), 0};
  int count = 0;
  // Compacts the list in place, dropping negatives and adjacent repeats. The write position never
  // passes the element being read, so no value is overwritten before it is seen.
  for (int c : candidates)
    if (c >= 0 && (count == 0 || candidates[count - 1] != c)) candidates[count++] = c;
  std::string refused, missingGl;
  for (int i = 0; i < count && !s.context; ++i) {
    const int samples = candidates[i];
    setGlAttributes(samples);
    // Making a GL window loads the GL library, which tries a context of its own already.
    XErrorTrap trap;
    // Each attempt needs a new window, since the sample count belongs to the pixel format fixed
    // when the window is made.
    s.window = sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (s.window) {
      s.context = sdl().GL_CreateContext(s.window);
      // A refusal by the X server arrives as an error caught by the trap, possibly alongside a
      // context pointer, so the pointer alone does not prove success.
      if (!trap.caught().empty()) {
        refused = "the X server refused the OpenGL context (" + trap.caught() + ")";
        if (s.context) sdl().GL_DeleteContext(s.context);
        s.context = nullptr;
      }
    }
#if !PK_GL_ES
    // Comes before the driver check below, which already calls a GL function. Entry points are
    // looked up again for each new context.
    if (s.context && !loadGlFunctions(sdl().GL_GetProcAddress, missingGl)) {
      sdl().GL_DeleteContext(s.context);
      s.context = nullptr;
    }
#endif
    // A software driver was given more samples than its limit: with 4 tried and a limit of 2, this
    // context goes and the next round makes one with 2. The last candidate, 0, never exceeds the
    // limit, so this test cannot reject it.
    if (s.context && samples > softwareSamples && driverIsSoftware()) {
      sdl().GL_DeleteContext(s.context);
      s.context = nullptr;
    }
    if (s.context) {
      w->samples_ = samples;
    } else if (s.window) {
      // The context is already gone here, so the window can go too, leaving both pointers null for
      // the next attempt.
      sdl().DestroyWindow(s.window);
      s.window = nullptr;
    }
  }
  if (!s.context) {
    // Picks the most specific reason: an X refusal, then missing GL functions, then SDL's last
    // error. The first two are kept from earlier attempts, so they may not describe the last one.
    const std::string why = !refused.empty()     ? refused
                            : !missingGl.empty() ? "the GL driver lacks " + missingGl
                                                 : std::string(sdl().GetError());
    Log::error("window: cannot create an OpenGL 3.3 core context: " + why);
    return nullptr;
  }
#if !PK_GL_ES
  // The version is major times ten plus minor, so 33 stands for 3.3.
  if (glVersion() < 33) {
    Log::error("window: OpenGL 3.3 is needed, the driver offers " + std::to_string(glVersion()));
    return nullptr;
  }
#endif
  w->software_ = driverIsSoftware();
  sdl().GL_SetSwapInterval(options.vsync ? 1 : 0);
  w->fullscreen_ = options.fullscreen;

  // Touch is read as fingers; the mouse events SDL would synthesise from them are dropped below.
  sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Controllers are optional: a failure is logged and the game goes on without them.
  if (sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    s.controllers = true;
  } else {
    Log::warning(std::string("window: no game controller support: ") + sdl().GetError());
  }
  Log::info("window: " + std::to_string(width) + "x" + std::to_string(height) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
            (w->samples_ ? ", " + std::to_string(w->samples_) + "x MSAA" : std::string()));
  return w;
}

// Defaulted here rather than in the header because destroying the unique_ptr needs the full
// definition of Sdl.
Window::~Window() = default;

// The zeroed event leaves the repeat field at 0, so pumpEvents() does not discard it as an
// auto-repeat. A queued F11 press toggles fullscreen just as a real one does.
void Window::queueKey(Key key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
  e.key.windowID = sdl().GetWindowID(sdl_->window);
  if (sdl().PushEvent(&e) < 0)
    Log::warning(std::string("a queued key was dropped: ") + sdl().GetError());
}

void Window::pumpEvents(InputState& input) {
  Sdl& s = *sdl_;
  int ww = 1, wh = 1, dw = 1, dh = 1;
  sdl().GetWindowSize(s.window, &ww, &wh);
  sdl().GL_GetDrawableSize(s.window, &dw, &dh);
  // Mouse events come in window coordinates. On a high-density display with a 1280x720 window and
  // a 2560x1440 drawable the factor is 2, so a pointer at (100, 50) is reported at (200, 100). A
  // zero size gives a factor of 1 instead of a division by zero.
  const glm::vec2 toDrawable{ww > 0 ? static_cast<float>(dw) / ww : 1.0f,
                             wh > 0 ? static_cast<float>(dh) / wh : 1.0f};

  SDL_Event e;
  while (sdl().PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        input.requestQuit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            input.requestQuit();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            input.windowFocusLost(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.windowFocusLost(false);
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            exposed_ = true;  // what was on the window may be gone
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeats are dropped before the F11 test, so holding the key switches fullscreen
        // once instead of flickering.
        if (e.key.repeat) break;
        input.keyScancode(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) toggleFullscreen();
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Held in relative mode, only the movement means anything: the position is pinned.
        if (s.hold == Sdl::Hold::Relative)
          input.pointerMovedBy(glm::vec2(e.motion.xrel, e.motion.yrel) * toDrawable);
        else
          input.pointerMoved(glm::vec2(e.motion.x, e.motion.y) * toDrawable);
        input.mouseUsed();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // A click carries its own position, which is passed on before the button so that the press
        // lands where it happened. In relative mode the position means nothing and is skipped.
        if (s.hold != Sdl::Hold::Relative)
          input.pointerMoved(glm::vec2(e.button.x, e.button.y) * toDrawable);
        if (auto b = mouseButton(e.button.button))
          input.pointerButton(*b, e.type == SDL_MOUSEBUTTONDOWN);
        input.mouseUsed();
        break;
      case SDL_MOUSEWHEEL:
        input.scrolled(static_cast<float>(e.wheel.y));
        break;
      // The first finger down drives the pointer until it lifts; the others are further
      // touches (a thumb on the joystick, another on Jump).
      case SDL_FINGERDOWN:
        // Finger coordinates are fractions of the window, so they are multiplied by the drawable
        // size directly: 0.5 across a 2560-pixel drawable is 1280.
        if (s.fingerDown) {
          input.touchDown(e.tfinger.fingerId, {e.tfinger.x * static_cast<float>(dw),
                                               e.tfinger.y * static_cast<float>(dh)});
          break;
        }
        s.fingerDown = true;
        s.finger = e.tfinger.fingerId;
        // Position first, then the press, so the press is not taken at the place the previous
        // touch left.
        input.pointerMoved(
            {e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)});
        input.pointerButton(PointerButton::Primary, true);
        input.touched();
        break;
      case SDL_FINGERMOTION:
        if (s.fingerDown && e.tfinger.fingerId == s.finger)
          input.pointerMoved(
              {e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)});
        else
          input.touchMoved(e.tfinger.fingerId, {e.tfinger.x * static_cast<float>(dw),
                                                e.tfinger.y * static_cast<float>(dh)});
        break;
      case SDL_FINGERUP:
        // When the pointer finger lifts while others stay down, those remain plain touches; the
        // next finger to land becomes the pointer.
        if (!s.fingerDown || e.tfinger.fingerId != s.finger) {
          input.touchUp(e.tfinger.fingerId, {e.tfinger.x * static_cast<float>(dw),
                                             e.tfinger.y * static_cast<float>(dh)});
          break;
        }
        s.fingerDown = false;
        input.pointerMoved(
            {e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)});
        input.pointerButton(PointerButton::Primary, false);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index; for a removed one it is an instance id,
        // hence the lookup through the joystick below.
        if (SDL_GameController* pad = sdl().GameControllerOpen(e.cdevice.which)) {
          s.pads.push_back(pad);
          Log::info(std::string("gamepad connected: ") +
                    (sdl().GameControllerName(pad) ? sdl().GameControllerName(pad) : "?"));
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (std::size_t i = 0; i < s.pads.size(); ++i) {
          if (sdl().JoystickInstanceID(sdl().GameControllerGetJoystick(s.pads[i])) ==
              e.cdevice.which) {
            sdl().GameControllerClose(s.pads[i]);
            s.pads.erase(s.pads.begin() + static_cast<std::ptrdiff_t>(i));
            // Centres both sticks, because with no pad left the polling below is skipped and the
            // last tilt would persist. If another pad remains, its sticks are read right after the
            // loop.
            input.gamepadStick({0.0f, 0.0f});
            input.gamepadRightStick({0.0f, 0.0f});
            break;
          }
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (auto b = padButton(e.cbutton.button))
          input.gamepadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      default:
        break;
    }
  }
  // Sticks are polled once a call rather than followed by events. A raw y of -32767, fully up,
  // becomes 1 after the sign change.
  if (!s.pads.empty()) {
    SDL_GameController* pad = s.pads.front();
    const float x = sdl().GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
    const float y = sdl().GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
    input.gamepadStick({x, -y});  // SDL's stick is y-down
    const float rx = sdl().GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX) / 32767.0f;
    const float ry = sdl().GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY) / 32767.0f;
    input.gamepadRightStick({rx, -ry});
  }
}

// Does nothing when the state already matches, so it can be called every frame without losing the
// remembered position.
void Window::holdPointer(bool hold) {
  Sdl& s = *sdl_;
  if (hold == (s.hold != Sdl::Hold::None)) return;
  if (!hold) {
    if (s.hold == Sdl::Hold::Relative) {
      sdl().SetRelativeMouseMode(SDL_FALSE);
      // The warp follows the end of relative mode, during which the pointer is pinned.
      sdl().WarpMouseInWindow(s.window, s.heldX, s.heldY);
    } else {
      sdl().CaptureMouse(SDL_FALSE);
    }
    s.hold = Sdl::Hold::None;
    return;
  }
  // Read before relative mode starts, while the pointer still stands where the drag began.
  sdl().GetMouseState(&s.heldX, &s.heldY);
  if (sdl().SetRelativeMouseMode(SDL_TRUE) == 0) {
    s.hold = Sdl::Hold::Relative;
    return;
  }
  // Without relative mode the drag still follows the pointer outside the window, up to the
  // screen's edge.
  if (!s.holdRefusedLogged) {
    Log::warning(std::string("window: no relative mouse mode (") + sdl().GetError() +
                 "); a camera drag stops at the screen's edge");
    s.holdRefusedLogged = true;
  }
  sdl().CaptureMouse(SDL_TRUE);
  s.hold = Sdl::Hold::Captured;
}

bool Window::pointerHeld() const { return sdl_->hold != Sdl::Hold::None; }

// Asks SDL for the current flags instead of tracking events, so the answer does not depend on when
// pumpEvents() last ran.
bool Window::minimized() const {
  return (sdl().GetWindowFlags(sdl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// Reads and clears the flag, so several exposures between calls count as one. The flag starts out
// true, which makes the first call ask for a picture.
bool Window::takeExposed() {
  const bool was = exposed_;
  exposed_ = false;
  return was;
}

// With a null event pointer SDL leaves the event in the queue, where the next pumpEvents() finds
// it.
void Window::waitForEvent(int milliseconds) { sdl().WaitEventTimeout(nullptr, milliseconds); }

void Window::swap() {
  glFlush();
  sdl().GL_SwapWindow(sdl_->window);
}

void Window::setIcon(const std::uint8_t* rgba, int size) {
  // The surface borrows the caller's pixels, with size * 4 bytes a row (256 for a 64-pixel icon).
  // Freeing it below does not free them; they need to stay valid only during this call.
  SDL_Surface* icon = sdl().CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(rgba), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    Log::warning(std::string("window: no icon: ") + sdl().GetError());
    return;
  }
  sdl().SetWindowIcon(sdl_->window, icon);
  sdl().FreeSurface(icon);
}

void Window::setVsync(bool on) {
  if (sdl().GL_SetSwapInterval(on ? 1 : 0) != 0)
    Log::warning(std::string("window: cannot change vsync: ") + sdl().GetError());
}

bool Window::fullscreenShown() const {
  // SDL's desktop fullscreen flag contains this bit too, so the test covers both kinds of
  // fullscreen.
  return (sdl().GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

int Window::swapInterval() const { return sdl().GL_GetSwapInterval(); }

void Window::toggleFullscreen() {
  Sdl& s = *sdl_;
  const bool want = !fullscreen_;
  // Saved before the switch, since afterwards SDL would report the fullscreen size.
  if (want) sdl().GetWindowSize(s.window, &s.windowedW, &s.windowedH);
  if (sdl().SetWindowFullscreen(s.window, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::warning(std::string("window: cannot change fullscreen: ") + sdl().GetError());
    return;
  }
  // Without a window manager to restore it, the window would keep the screen's size.
  if (!want && s.windowedW > 0 && s.windowedH > 0)
    sdl().SetWindowSize(s.window, s.windowedW, s.windowedH);
  // Updated only after SDL accepted the change, so a refused switch leaves fullscreen() truthful
  // and setFullscreen() can try again.
  fullscreen_ = want;
}

// In pixels, the space pointer positions are reported in; size() gives window coordinates, which
// can be smaller on high-density displays.
glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  sdl().GL_GetDrawableSize(sdl_->window, &w, &h);
  return {w, h};
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  sdl().GetWindowSize(sdl_->window, &w, &h);
  return {w, h};
}

}  // namespace pk
