#include "platform/render/x_error_trap.h"

#ifdef __EMSCRIPTEN__

// A page has no X server and no dynamic loader: nothing to trap.
namespace pk {
XErrorTrap::XErrorTrap() { (void)previous_, (void)installed_; }
XErrorTrap::~XErrorTrap() = default;
std::string XErrorTrap::caught() const { return {}; }
}  // namespace pk

#else

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace pk {
namespace {

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using Sync = int (*)(Display*, Bool);

// One trap at a time; window creation is on the main thread.
int g_code = 0, g_request = 0, g_minor = 0;

int record(Display*, XErrorEvent* event) {
  if (g_code == 0) {
    g_code = event->error_code;
    g_request = event->request_code;
    g_minor = event->minor_code;
  }
  return 0;
}

// The X library as SDL loaded it, never loaded by us.
void* loadedX11Symbol(const char* name) {
  void* lib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return nullptr;
  void* symbol = ::dlsym(lib, name);
  ::dlclose(lib);  // SDL still holds it
  return symbol;
}

}  // namespace

XErrorTrap::XErrorTrap() {
  g_code = g_request = g_minor = 0;
  auto set = reinterpret_cast<SetErrorHandler>(loadedX11Symbol("XSetErrorHandler"));
  if (!set) return;
  previous_ = reinterpret_cast<void*>(set(record));
  installed_ = true;
}

XErrorTrap::~XErrorTrap() {
  if (!installed_) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(loadedX11Symbol("XSetErrorHandler")))
    set(reinterpret_cast<XErrorHandler>(previous_));
}

std::string XErrorTrap::caught() const {
  if (g_code == 0) return {};
  return "X error " + std::to_string(g_code) + " on request " + std::to_string(g_request) + "." +
         std::to_string(g_minor);
}

}  // namespace pk

#endif
