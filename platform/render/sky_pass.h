#pragma once
// The sky (internal to the renderer): a gradient from the horizon up with the sun's glow, drawn
// where no opaque mesh is, and the sun's disc on a small quad around it.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/gl_objects.h"
#include "platform/render/scene_draw_list.h"

namespace pk {

struct RenderStats;

class SkyPass {
 public:
  // Compiles the programs and uploads the grid; false when a program does not build.
  bool init();
  // The sky's colour well below the horizon, away from the sun's glow: the same in every such
  // direction, so the window is cleared to it and the sky drawn only over the rows that need more.
  static glm::vec3 lowColor(const SceneDrawList& s);
  void draw(const SceneDrawList& s, const glm::mat4& viewProj, const glm::vec3& toLight,
            glm::ivec2 viewport, RenderStats& stats);

 private:
  void uploadGrid();
  // The grid rows [first, end) that show anything but lowColor; first == end when none do.
  glm::ivec2 rowsToDraw(const SceneDrawList& s, const glm::mat4& invViewProj,
                        const glm::vec3& toLight) const;

  GlProgram skyProgram_, sunProgram_;
  GlVertexArray gridVao_, emptyVao_;
  GlBuffer gridVbo_;
  struct {
    GLint invViewProj, cameraPos, sky, horizon, gradient, toLight, lightColor;
  } sky_{};
  struct {
    GLint corners, invViewProj, cameraPos, viewport, toLight, lightColor;
  } sun_{};
};

}  // namespace pk
