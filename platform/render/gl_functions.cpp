/*
 * Fills the desktop's GL function pointers and queries the current context; the queries call
 * through those pointers, so loading comes first there.
 */
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/render/gl.h"

namespace pk {

#if !PK_GL_ES
bool loadGlFunctions(void* (*find)(const char*), std::string& missing) {
  bool ok = true;
  // A miss does not stop the search, but only the first missing name is kept.
  auto look = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(find(name));
    if (!fn && ok) {
      ok = false;
      missing = name;
    }
  };
#define PK_GL_LOOK(type, name) look(name, #name);
  PK_GL_FUNCTIONS(PK_GL_LOOK)
#undef PK_GL_LOOK
  return ok;
}
#endif

int glVersion() {
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!text) return 0;
  // "4.5 (Core Profile) Mesa ..." on the desktop, "OpenGL ES 3.0 ..." in the browser.
  while (*text && (*text < '0' || *text > '9')) ++text;
  int major = 0, minor = 0;
  if (std::sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
  return major * 10 + minor;
}

// Core profiles list extensions by index, not as one string; comparing whole names keeps a shared
// prefix from matching.
bool hasGlExtension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
}

}  // namespace pk
