#pragma once
// Compiles and links a GLSL program (internal to the renderer); 0 with the driver's log on error.
#include <cstdint>

namespace pk {

std::uint32_t compileProgram(const char* name, const char* vertexSource,
                             const char* fragmentSource);

}  // namespace pk
