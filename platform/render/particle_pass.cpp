/*
 * Rebuilds the particles' vertices for the current viewer and draws them, adding to the frame's
 * counters; without particles it does nothing.
 */
#include "platform/render/particle_pass.h"

#include "platform/render/renderer.h"

namespace pk {

void ParticlePass::draw(const SceneDrawList& s, const BillboardViewer& viewer,
                        const glm::mat4& viewProj, RenderStats& stats) {
  if (s.particles.empty()) return;
  batcher_.buildParticles(s, viewer);
  stats.drawCalls += drawer_.draw(batcher_.vertices(), viewProj);
  stats.particles += batcher_.items();
}

}  // namespace pk
