#pragma once
// The GLSL sources (internal to the renderer), embedded at build time from
// platform/render/shaders/. The shaders with variants (both mesh stages, the ui and billboard
// fragment stages) have no #version line: the pass that compiles them puts it and its defines
// first.
namespace pk::shaders {

extern const char* const meshVert;
extern const char* const meshFrag;
extern const char* const shadowVert;
extern const char* const shadowFrag;
extern const char* const skyVert;
extern const char* const skyFrag;
extern const char* const sunVert;
extern const char* const sunFrag;
extern const char* const copyVert;
extern const char* const copyFrag;
extern const char* const uiVert;
extern const char* const uiFrag;
extern const char* const billboardVert;
extern const char* const billboardFrag;

}  // namespace pk::shaders
