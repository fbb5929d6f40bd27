#include "platform/sdl/sdl_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <type_traits>

namespace pk {
namespace {

struct Opened {
  SdlLibrary api{};
  bool ok = false;
  std::string error;
};

#ifdef __EMSCRIPTEN__
// The page links SDL: the table holds its functions' own addresses.
Opened load() {
  Opened o;
#define PK_SDL_LINKED(name) o.api.name = &::SDL_##name;
  PK_SDL_FUNCTIONS(PK_SDL_LINKED)
#undef PK_SDL_LINKED
  o.ok = true;
  return o;
}
#else
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

Opened load() {
  Opened o;
  void* lib = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = ::dlerror();
    o.error = std::string("cannot load the SDL library ") + kLibraryName + ": " +
              (why ? why : "not found");
    return o;
  }
  auto sym = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(::dlsym(lib, name));
    if (!fn && o.error.empty()) o.error = std::string("the SDL library lacks ") + name;
  };
#define PK_SDL_FIND(name) sym(o.api.name, "SDL_" #name);
  PK_SDL_FUNCTIONS(PK_SDL_FIND)
#undef PK_SDL_FIND
  // Never closed, even when it lacks a function: what it started when loaded may still run.
  o.ok = o.error.empty();
  return o;
}
#endif

}  // namespace

const SdlLibrary* SdlLibrary::open(std::string& error) {
  static const Opened opened = load();
  if (!opened.ok) error = opened.error;
  return opened.ok ? &opened.api : nullptr;
}

}  // namespace pk
