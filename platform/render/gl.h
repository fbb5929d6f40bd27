#pragma once
// The GL the renderer draws with (internal to the renderer; include it before any other header
// that declares GL). On the desktop: OpenGL 3.3 core, its functions looked up once the window's
// context exists. In the browser build: WebGL 2, which emscripten exposes as OpenGL ES 3.0; the
// few calls ES lacks are mapped here, and compileProgram turns the shaders' "#version 330 core"
// into ES 3.0's.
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
// The core profile's types, constants and function types only: the GL library comes with the
// window (SDL opens it with the context), so the functions are looked up then
// (loadGlFunctions), never linked at program start.
#include <GL/glcorearb.h>

#include <string>
#define PK_GL_ES 0
// The extension's name for the value the core profile took over later.
#define GL_TEXTURE_MAX_ANISOTROPY_EXT GL_TEXTURE_MAX_ANISOTROPY

// Every function the renderer may call, all of the 3.3 core profile (a 3.3 context has them all).
#define PK_GL_FUNCTIONS(X)                                                     \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                   \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                                     \
  X(PFNGLBEGINQUERYPROC, glBeginQuery)                                         \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                         \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                         \
  X(PFNGLBINDBUFFERBASEPROC, glBindBufferBase)                                 \
  X(PFNGLBINDBUFFERRANGEPROC, glBindBufferRange)                               \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                               \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                             \
  X(PFNGLBINDSAMPLERPROC, glBindSampler)                                       \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                                       \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                               \
  X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                                   \
  X(PFNGLBLENDFUNCPROC, glBlendFunc)                                           \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                           \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                               \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                         \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                   \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                 \
  X(PFNGLCLEARPROC, glClear)                                                   \
  X(PFNGLCLEARBUFFERFVPROC, glClearBufferfv)                                   \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                         \
  X(PFNGLCLEARDEPTHPROC, glClearDepth)                                         \
  X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync)                                 \
  X(PFNGLCOLORMASKPROC, glColorMask)                                           \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                                   \
  X(PFNGLCOPYBUFFERSUBDATAPROC, glCopyBufferSubData)                           \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                   \
  X(PFNGLCREATESHADERPROC, glCreateShader)                                     \
  X(PFNGLCULLFACEPROC, glCullFace)                                             \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                   \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                         \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                   \
  X(PFNGLDELETEQUERIESPROC, glDeleteQueries)                                   \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                       \
  X(PFNGLDELETESAMPLERSPROC, glDeleteSamplers)                                 \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                                     \
  X(PFNGLDELETESYNCPROC, glDeleteSync)                                         \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                 \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                         \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                           \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                                           \
  X(PFNGLDEPTHRANGEPROC, glDepthRange)                                         \
  X(PFNGLDISABLEPROC, glDisable)                                               \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)             \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                         \
  X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced)                       \
  X(PFNGLDRAWBUFFERPROC, glDrawBuffer)                                         \
  X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                       \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                     \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                   \
  X(PFNGLDRAWRANGEELEMENTSPROC, glDrawRangeElements)                           \
  X(PFNGLENABLEPROC, glEnable)                                                 \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)               \
  X(PFNGLENDQUERYPROC, glEndQuery)                                             \
  X(PFNGLFENCESYNCPROC, glFenceSync)                                           \
  X(PFNGLFINISHPROC, glFinish)                                                 \
  X(PFNGLFLUSHPROC, glFlush)                                                   \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)               \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                     \
  X(PFNGLFRONTFACEPROC, glFrontFace)                                           \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                         \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                               \
  X(PFNGLGENQUERIESPROC, glGenQueries)                                         \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                             \
  X(PFNGLGENSAMPLERSPROC, glGenSamplers)                                       \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                                       \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                               \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                 \
  X(PFNGLGETERRORPROC, glGetError)                                             \
  X(PFNGLGETFLOATVPROC, glGetFloatv)                                           \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                       \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                           \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                     \
  X(PFNGLGETQUERYOBJECTIVPROC, glGetQueryObjectiv)                             \
  X(PFNGLGETQUERYOBJECTUI64VPROC, glGetQueryObjectui64v)                       \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                             \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                       \
  X(PFNGLGETSTRINGPROC, glGetString)                                           \
  X(PFNGLGETSTRINGIPROC, glGetStringi)                                         \
  X(PFNGLGETUNIFORMBLOCKINDEXPROC, glGetUniformBlockIndex)                     \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                         \
  X(PFNGLISENABLEDPROC, glIsEnabled)                                           \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                       \
  X(PFNGLMAPBUFFERRANGEPROC, glMapBufferRange)                                 \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                       \
  X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                   \
  X(PFNGLQUERYCOUNTERPROC, glQueryCounter)                                     \
  X(PFNGLREADBUFFERPROC, glReadBuffer)                                         \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                         \
  X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                       \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
  X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                           \
  X(PFNGLSCISSORPROC, glScissor)                                               \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                                     \
  X(PFNGLSTENCILFUNCPROC, glStencilFunc)                                       \
  X(PFNGLSTENCILMASKPROC, glStencilMask)                                       \
  X(PFNGLSTENCILOPPROC, glStencilOp)                                           \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                         \
  X(PFNGLTEXPARAMETERFPROC, glTexParameterf)                                   \
  X(PFNGLTEXPARAMETERFVPROC, glTexParameterfv)                                 \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                   \
  X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                   \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                           \
  X(PFNGLUNIFORM1FVPROC, glUniform1fv)                                         \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                           \
  X(PFNGLUNIFORM1IVPROC, glUniform1iv)                                         \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                                           \
  X(PFNGLUNIFORM2FVPROC, glUniform2fv)                                         \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                                           \
  X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                         \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                           \
  X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                         \
  X(PFNGLUNIFORMBLOCKBINDINGPROC, glUniformBlockBinding)                       \
  X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                             \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                             \
  X(PFNGLUNMAPBUFFERPROC, glUnmapBuffer)                                       \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                         \
  X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                       \
  X(PFNGLVERTEXATTRIBIPOINTERPROC, glVertexAttribIPointer)                     \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                       \
  X(PFNGLVIEWPORTPROC, glViewport)

namespace pk {

// Null until loadGlFunctions; called by their own names, as the GL headers would declare them.
#define PK_GL_POINTER(type, name) inline type name = nullptr;
PK_GL_FUNCTIONS(PK_GL_POINTER)
#undef PK_GL_POINTER

// Looks every function up through `find` (the window's GL library; call with its context
// current). False, with the first function the driver lacks in `missing`, when one is missing.
bool loadGlFunctions(void* (*find)(const char*), std::string& missing);

}  // namespace pk
#endif

namespace pk {
// The context's version as major * 10 + minor (33 for 3.3); 0 when it cannot be read.
int glVersion();
// Whether the context offers the named extension (e.g. "GL_EXT_texture_filter_anisotropic").
bool hasGlExtension(const char* name);
}  // namespace pk
