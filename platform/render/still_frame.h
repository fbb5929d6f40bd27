#pragma once
// The still scene (internal to the renderer): a scene that did not change since the last frame
// is not drawn again. Its picture is kept in a texture (saved on the second still frame, so
// moving scenes pay nothing) and copied back.
#include <glm/vec2.hpp>

#include "platform/render/gl_objects.h"
#include "platform/render/scene_draw_list.h"

namespace pk {

struct RenderStats;

class StillFrame {
 public:
  // Compiles the copy program; false when it does not build. `multisampled`: the window's
  // framebuffer, which a blit cannot write.
  bool init(bool multisampled);
  // The same draws, camera, light and size as the scene last remembered.
  bool sameAsLast(const SceneDrawList& s, glm::ivec2 viewport) const;
  void remember(const SceneDrawList& s, glm::ivec2 viewport);
  // Copies the scene drawn just now into the saved picture; false when that cannot be had (the
  // scene is then simply drawn every frame).
  bool save(glm::ivec2 viewport);
  // Puts the saved picture on the window.
  void draw(glm::ivec2 viewport, RenderStats& stats);
  // Forgets the remembered scene (the picture would differ: a new quality, say).
  void invalidate() { lastValid_ = false; }

 private:
  SceneDrawList last_;
  glm::ivec2 lastViewport_{0};
  bool lastValid_ = false;
  bool multisampled_ = false;
  GlProgram copyProgram_;
  GlVertexArray emptyVao_;
  GlFramebuffer fbo_;
  GlTexture texture_;
  glm::ivec2 size_{0};
};

}  // namespace pk
