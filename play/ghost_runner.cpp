/*
 * Replays a recorded run as a tinted, see-through copy of the current character. spawn builds the
 * figure and stands it at the first sample, go starts its clock, and each update turns the elapsed
 * time into a position between two samples. A cursor into the track only moves forward and the
 * ghost stops at the last sample. Separately from the replay, its opacity follows the distance to
 * the player's runner, even before go and after the finish.
 */
#include "play/ghost_runner.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/graphics/mesh_renderer.h"
#include "shell/common/screen_parts.h"
#include "shell/level/character_manager.h"
#include "shell/selection/skin_selection.h"
#include "world/runner_pose.h"

namespace {

// The animator state that poses each RunnerMove (RunnerPose::moveOf reads it back).
constexpr const char* kStateOf[] = {"Idle",       "Run",   "Jump",   "Fall", "Land",
                                    "CrouchWalk", "Climb", "Ladder", "Rope", "MonkeyBars",
                                    "Balance",    "Crawl", "Hurt",   "Idle"};

// See-through and cool: the figure's own colours washed toward a light blue, so the ghost reads
// as a ghost against grass, sand and water alike.
void makeTranslucent(pk::Object& o, std::vector<pk::Ref<pk::MeshRenderer>>& meshes) {
  for (const auto& c : o.components()) {
    if (auto* mesh = dynamic_cast<pk::MeshRenderer*>(c.get())) {
      // The drawn colour is read before the materials are cleared, and the tinted result then
      // becomes the mesh's own colour.
      pk::Color col = mesh->drawColor();
      const glm::vec4 tint{0.45f, 0.78f, 1.0f, 1.0f};
      // Keeps 35% of the original and takes 65% of the tint: pure red (1, 0, 0) becomes about
      // (0.64, 0.51, 0.65). The mixed alpha is overwritten on the next line.
      col.rgba = glm::mix(col.rgba, tint, 0.65f);
      col.rgba.a = GhostRunner::kAlpha;
      mesh->color = col;
      mesh->materials.clear();
      // Kept so that fadeNearTheRunner can change the alpha later without walking the object tree
      // again.
      meshes.emplace_back(mesh);
    }
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) makeTranslucent(*o.child(i), meshes);
}

float lerpAngle(float a, float b, float t) {
  // remainder brings the difference into half a turn either way, so the figure turns the short way
  // round. From 3.0 to -3.0 the raw difference is -6, which becomes about 0.283, and halfway is
  // 3.14 instead of 0.
  float d = std::remainder(b - a, 6.2831853f);
  return a + d * t;
}

}  // namespace

GhostRunner* GhostRunner::spawn(const CharacterManager* spawner, RunTrack run) {
  const pk::Object* source = spawner ? screen::at(spawner->Chs, spawner->currentPlayer) : nullptr;
  if (!source || run.samples.empty()) {
    pk::Log::warning("GhostRunner: no character to make the ghost of; racing without one");
    return nullptr;
  }
  const RunSample& first = run.samples.front();
  const glm::quat facing = glm::angleAxis(first.yawRadians(), glm::vec3(0.0f, 1.0f, 0.0f));
  pk::Object* figure = pk::Engine::current()->instantiate(*source, first.position(), facing);
  figure->setName("Ghost");
  // Its outfit is the ghost's tint, not the player's choice.
  if (auto* skin = figure->getComponent<SkinSelection>()) skin->setEnabled(false);
  auto* ghost = figure->addComponent<GhostRunner>();
  makeTranslucent(*figure, ghost->meshes_);
  // Moved only after the starting position and facing were read from it; the pose below reads the
  // ghost's own track.
  ghost->run_ = std::move(run);
  ghost->animator_ = figure->getComponent<pk::Animator>();
  if (pk::Animator* a = ghost->animator_.get()) {
    ghost->speedId_ = a->floatId("Speed");
    ghost->monkeyId_ = a->floatId("monkeyMove");
    ghost->unbalancedId_ = a->boolId("unbalanced");
  }
  ghost->pose(ghost->run_.samples.front());
  return ghost;
}

void GhostRunner::go() {
  // A repeated call must not restart the clock or send the ghost back to the beginning.
  if (started_) return;
  started_ = true;
  startedAt_ = pk::Time::time();
  cursor_ = 0;
}

void GhostRunner::update() {
  if (started_ && !finished_) place(static_cast<float>(pk::Time::time() - startedAt_));
  fadeNearTheRunner();
}

void GhostRunner::fadeNearTheRunner() {
  float alpha = kAlpha;
  if (const pk::Object* runner = CharacterManager::SelectedPlayer.get();
      runner && runner != &object() && runner->activeInHierarchy()) {
    const float d = glm::length(runner->position() - object().position());
    // 0 at kNear or closer, 1 at kFar or beyond. The alpha thus runs from kAlpha * kNearShare up
    // to the full kAlpha.
    const float t = std::fmin(std::fmax((d - kNear) / (kFar - kNear), 0.0f), 1.0f);
    alpha = kAlpha * (kNearShare + (1.0f - kNearShare) * t);
  }
  // Exact comparison works because the clamp gives the same value outside the fading range, so the
  // meshes are left alone there.
  if (alpha == shownAlpha_) return;
  shownAlpha_ = alpha;
  for (const pk::Ref<pk::MeshRenderer>& m : meshes_)
    if (pk::MeshRenderer* mesh = m.get()) mesh->color.rgba.a = alpha;
}

void GhostRunner::place(float seconds) {
  // Samples carry step numbers and need not be evenly spaced. With samples at steps 0, 4 and 6 and
  // a time of 5 steps, the cursor rests on step 4 and t is 0.5.
  const std::vector<RunSample>& s = run_.samples;
  const float step = RunTrack::kStep;
  while (cursor_ + 1 < s.size() && float(s[cursor_ + 1].step) * step <= seconds) ++cursor_;
  pk::Object& o = object();
  // No later sample is left to blend towards, so the ghost is set exactly on the last one. A track
  // with a single sample finishes on the first update after go.
  if (cursor_ + 1 >= s.size()) {
    const RunSample& last = s.back();
    o.setPosition(last.position());
    o.setRotation(glm::angleAxis(last.yawRadians(), glm::vec3(0.0f, 1.0f, 0.0f)));
    pose(last);
    finished_ = true;
    finishedAfter_ = seconds;
    return;
  }
  const RunSample& a = s[cursor_];
  const RunSample& b = s[cursor_ + 1];
  const float from = float(a.step) * step, to = float(b.step) * step;
  // Two samples with the same step would divide by zero, so t stays 0 for them.
  const float t =
      to > from ? std::fmin(std::fmax((seconds - from) / (to - from), 0.0f), 1.0f) : 0.0f;
  o.setPosition(glm::mix(a.position(), b.position(), t));
  o.setRotation(
      glm::angleAxis(lerpAngle(a.yawRadians(), b.yawRadians(), t), glm::vec3(0.0f, 1.0f, 0.0f)));
  // Only position and facing are blended; the move and flag are taken from the earlier sample
  // until the cursor passes the next.
  pose(a);
}

void GhostRunner::pose(const RunSample& s) {
  pk::Animator* a = animator_.get();
  if (!a) return;
  // Play is called only when the move changes, since calling it every frame would keep restarting
  // the state at time 0.
  if (int(s.move) != move_) {
    move_ = s.move;
    // A move number beyond the table falls back to entry 0, Idle.
    a->Play(kStateOf[s.move < std::size(kStateOf) ? s.move : 0], 0, 0.0f);
  }
  // Scales the stored speed so that 255 gives 1.0 and 51 gives 0.2.
  a->setFloat(speedId_, float(s.speed) / 255.0f);
  // The sample's single flag drives both this parameter and the unbalanced one.
  a->setFloat(monkeyId_, s.flag ? 1.0f : 0.0f);
  a->setBool(unbalancedId_, s.flag);
}

void GhostRunner::describe(pk::TypeBuilder<GhostRunner>& t) {
  t.op("started", &GhostRunner::started)
      .op("finished", &GhostRunner::finished)
      .op("finishedAfter", &GhostRunner::finishedAfter)
      .op("runSeconds", &GhostRunner::runSeconds)
      .op("sampleCount", &GhostRunner::sampleCount)
      .op("shownAlpha", &GhostRunner::shownAlpha);
}
