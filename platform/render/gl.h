#pragma once
// The GL the renderer draws with (internal to the renderer). On the desktop: OpenGL 3.3 core
// through libepoxy (which must come before any header that declares GL). In the browser build:
// WebGL 2, which emscripten exposes as OpenGL ES 3.0; the few calls ES lacks are mapped here, and
// compileProgram turns the shaders' "#version 330 core" into ES 3.0's.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// The extensions' names, after the core API they extend.
#include <GLES2/gl2ext.h>

namespace pk::gles {
// ES 3.0 has no single-buffer call: the one draw buffer is set through the list form.
inline void drawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }
}  // namespace pk::gles
#define PK_GL_ES 1
#else
#include <epoxy/gl.h>
#define PK_GL_ES 0
#endif
