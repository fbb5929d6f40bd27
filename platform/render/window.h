#pragma once
// The game's window with its OpenGL 3.3 core context. Without a display it still works under the
// offscreen video driver (SDL_VIDEODRIVER=offscreen), which is how tests and screenshots run.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/input/input_state.h"

namespace pk {

struct WindowOptions {
  std::string title = "Parkour Course";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;
  int msaaSamples = 4;  // falls back to none when the driver refuses
  // On a software rasteriser every sample is shaded work on the CPU (2x doubles the frame
  // time), so there the window takes at most this many.
  int softwareMsaaSamples = 0;
  bool vsync = false;  // virtual displays ignore it; the game paces itself
};

class Window {
 public:
  // Null, with an error logged, when no window or GL 3.3 context can be had.
  static std::unique_ptr<Window> create(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds this frame's events into `input` (call input.beginFrame() first). Pointer positions
  // are in drawable pixels, the same space the UI draws in. Closing the window sets
  // quitRequested; F11 toggles fullscreen here as well as being reported.
  void pumpEvents(InputState& input);
  // Queues a key press or release on the window's own event queue, as the keyboard would (the
  // next pumpEvents() reads it): how a test plays by keyboard through the real input path.
  void queueKey(Key key, bool down);
  void swap();
  // Holds the pointer for a camera drag (hidden, in place, its movement unbounded: see
  // InputState::pointerMovedBy) or lets it go back where the drag began. Call every frame with
  // whether a hold is wanted now.
  void holdPointer(bool hold);
  bool pointerHeld() const;
  // Minimised or hidden: nothing drawn would be seen.
  bool minimized() const;
  // Whether the window was exposed, restored or shown since the last call: its picture must be
  // drawn again even when nothing in the game changed.
  bool takeExposed();
  // Sleeps until an event arrives or `milliseconds` pass (an idle window's pause between frames).
  void waitForEvent(int milliseconds);
  void toggleFullscreen();
  void setFullscreen(bool on) {
    if (on != fullscreen_) toggleFullscreen();
  }
  void setVsync(bool on);
  // The window's own icon: size x size RGBA pixels, rows from the top.
  void setIcon(const std::uint8_t* rgba, int size);
  bool fullscreen() const { return fullscreen_; }
  // What the window system was told last, read back: SDL's fullscreen flag, and the swap
  // interval of the context (1 with vsync; -1 when the driver cannot say).
  bool fullscreenShown() const;
  int swapInterval() const;
  glm::ivec2 drawableSize() const;
  glm::ivec2 size() const;
  int msaaSamples() const { return samples_; }
  // The GL driver draws on the CPU: every pixel and sample costs frame time.
  bool softwareRasteriser() const { return software_; }

 private:
  Window() = default;
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  bool fullscreen_ = false;
  bool exposed_ = true;
  int samples_ = 0;
  bool software_ = false;
};

}  // namespace pk
