#pragma once
// SDL, opened at run time when a window or a sound card is wanted: the library brings the
// display, input and sound stacks (dozens of libraries) that the command line, headless runs,
// scripts and the bot never use. The header gives the types and signatures; the browser build
// links SDL and fills the same table from it.
#include <SDL.h>

#include <string>

// The functions the game calls, each as SDL_<name>.
#define PK_SDL_FUNCTIONS(X)                        \
  X(InitSubSystem)                                 \
  X(QuitSubSystem)                                 \
  X(GetError)                                      \
  X(SetHint)                                       \
  X(SetHintWithPriority)                           \
  X(ResetHint)                                     \
  X(GetCurrentAudioDriver)                         \
  X(RWFromFile)                                    \
  /* The window, its GL context and its events. */ \
  X(CreateWindow)                                  \
  X(DestroyWindow)                                 \
  X(GetWindowID)                                   \
  X(GetWindowFlags)                                \
  X(GetWindowSize)                                 \
  X(SetWindowFullscreen)                           \
  X(SetWindowIcon)                                 \
  X(CreateRGBSurfaceWithFormatFrom)                \
  X(FreeSurface)                                   \
  X(GL_ResetAttributes)                            \
  X(GL_SetAttribute)                               \
  X(GL_CreateContext)                              \
  X(GL_DeleteContext)                              \
  X(GL_GetProcAddress)                             \
  X(GL_SetSwapInterval)                            \
  X(GL_GetDrawableSize)                            \
  X(GL_SwapWindow)                                 \
  X(PollEvent)                                     \
  X(PushEvent)                                     \
  X(WaitEventTimeout)                              \
  X(GameControllerOpen)                            \
  X(GameControllerClose)                           \
  X(GameControllerName)                            \
  X(GameControllerGetAxis)                         \
  X(GameControllerGetJoystick)                     \
  X(JoystickInstanceID)                            \
  X(SetRelativeMouseMode)                          \
  X(CaptureMouse)                                  \
  X(WarpMouseInWindow)                             \
  X(GetMouseState)                                 \
  X(GL_GetSwapInterval)                            \
  X(SetWindowSize)

namespace pk {

struct SdlLibrary {
#define PK_SDL_MEMBER(name) decltype(&::SDL_##name) name;
  PK_SDL_FUNCTIONS(PK_SDL_MEMBER)
#undef PK_SDL_MEMBER

  // The library, opened on the first call and kept for the process (SDL's drivers hold on to it).
  // Null, with `error` saying why, when it is missing or lacks a function.
  static const SdlLibrary* open(std::string& error);
};

}  // namespace pk
