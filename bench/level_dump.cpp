// level_dump: the bot's run of a level, headless, as the render bench's bot run plays it (high
// quality, no ghost), recorded for building a side-by-side scene in another engine.
//
//   level_dump MODE:LEVEL OUT.json [PATH.txt]
//
// OUT.json: the first running frame's draw list (kind, object path, colour, world matrix, and
// whether the draw moved later in the run), its camera, light, sky and fog, then every running
// frame as [t, camera x y z, camera rotation w x y z, runner's feet x y z, draws].
// PATH.txt: the same frames, one line each: "t cx cy cz qw qx qy qz fx fy fz" (the renderer's
// camera, which looks down -Z). Exit status 0 only when the bot finished the level.
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "platform/app/application.h"
#include "platform/core/active_list.h"
#include "platform/core/object.h"
#include "platform/core/scene_manager.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/render/scene_draw_list.h"
#include "platform/store/prefs.h"
#include "platform/view/scene_view.h"
#include "play/autoplay_run.h"
#include "play/game_play_script.h"
#include "world/camera_rotate.h"

namespace {

constexpr int kHighQuality = 4;  // as render_bench's bot run

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct RunFrame {
  float t;
  glm::vec3 cameraPosition;
  glm::quat cameraRotation;
  glm::vec3 feet;
  std::size_t draws;
};

std::string pathOf(const pk::Object* o) {
  std::string path;
  for (; o; o = o->parent()) path = "/" + o->name() + path;
  return path;
}

// Object names come from data files: keep the JSON well formed whatever they hold.
void writeJsonString(std::FILE* f, const std::string& s) {
  std::fputc('"', f);
  for (const unsigned char c : s) {
    if (c == '"' || c == '\\')
      std::fprintf(f, "\\%c", c);
    else if (c < 0x20)
      std::fprintf(f, "\\u%04x", c);
    else
      std::fputc(c, f);
  }
  std::fputc('"', f);
}

void writeVec3(std::FILE* f, const glm::vec3& v) {
  std::fprintf(f, "[%.6g, %.6g, %.6g]", v.x, v.y, v.z);
}
void writeVec4(std::FILE* f, const glm::vec4& v) {
  std::fprintf(f, "[%.6g, %.6g, %.6g, %.6g]", v.x, v.y, v.z, v.w);
}

void writeJson(std::FILE* f, const std::string& spec, const AutoplayResult& r,
               const pk::SceneDrawList& first, const std::vector<std::string>& names,
               const std::vector<char>& moved, const std::vector<RunFrame>& frames) {
  std::fprintf(f, "{\"spec\": ");
  writeJsonString(f, spec);
  std::fprintf(f, ", \"finished\": %s, \"seconds\": %.4f,\n", r.finished ? "true" : "false",
               r.seconds);
  std::fprintf(f, "\"camera\": {\"fov\": %.6g, \"near\": %.6g, \"far\": %.6g},\n",
               first.camera.fovYDegrees, first.camera.nearPlane, first.camera.farPlane);
  std::fprintf(f, "\"light\": {\"direction\": ");
  writeVec3(f, first.light.direction);
  std::fprintf(f, ", \"color\": ");
  writeVec3(f, first.light.color);
  std::fprintf(f, ", \"ambient\": ");
  writeVec3(f, first.light.ambient);
  std::fprintf(f, "},\n\"sky\": ");
  writeVec4(f, first.skyColor);
  std::fprintf(f, ", \"horizon\": ");
  writeVec4(f, first.horizonColor);
  std::fprintf(f, ", \"fog\": %.6g,\n\"draws\": [\n", first.fogDistance);
  for (std::size_t i = 0; i < first.draws.size(); ++i) {
    const pk::MeshDraw& d = first.draws[i];
    std::fprintf(f, " {\"kind\": %d, \"name\": ", static_cast<int>(d.kind));
    writeJsonString(f, names[i]);
    std::fprintf(f, ", \"moves\": %d, \"color\": ", moved[i] ? 1 : 0);
    writeVec4(f, d.material.color);
    std::fprintf(f, ", \"world\": [");
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row)
        std::fprintf(f, "%.6g%s", d.world[c][row], (c == 3 && row == 3) ? "" : ", ");
    std::fprintf(f, "]}%s\n", i + 1 < first.draws.size() ? "," : "");
  }
  std::fprintf(f, "],\n\"frames\": [\n");
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const RunFrame& x = frames[i];
    std::fprintf(f, " [%.5f, %.5g, %.5g, %.5g, %.6g, %.6g, %.6g, %.6g, %.5g, %.5g, %.5g, %zu]%s\n",
                 x.t, x.cameraPosition.x, x.cameraPosition.y, x.cameraPosition.z,
                 x.cameraRotation.w, x.cameraRotation.x, x.cameraRotation.y, x.cameraRotation.z,
                 x.feet.x, x.feet.y, x.feet.z, x.draws, i + 1 < frames.size() ? "," : "");
  }
  std::fprintf(f, "]}\n");
}

void writePath(std::FILE* f, const std::string& spec, const std::vector<RunFrame>& frames) {
  std::fprintf(f, "# the bot's run of %s (level_dump): every running frame at 1/60 s;\n",
               spec.c_str());
  std::fprintf(f,
               "# t cam_x cam_y cam_z q_w q_x q_y q_z feet_x feet_y feet_z (renderer camera: "
               "looks down -Z)\n");
  for (const RunFrame& x : frames)
    std::fprintf(f, "%.5f %.5g %.5g %.5g %.6g %.6g %.6g %.6g %.5g %.5g %.5g\n", x.t,
                 x.cameraPosition.x, x.cameraPosition.y, x.cameraPosition.z, x.cameraRotation.w,
                 x.cameraRotation.x, x.cameraRotation.y, x.cameraRotation.z, x.feet.x, x.feet.y,
                 x.feet.z);
}

// Opened before the run, so a bad path costs no minute of play.
File openForWriting(const char* path) {
  File f(std::fopen(path, "w"));
  if (!f) std::fprintf(stderr, "level_dump: cannot write %s\n", path);
  return f;
}

// Written and closed; false (with a line saying so) when the disk refused any of it.
bool finish(File f, const char* path) {
  const bool ok = !std::ferror(f.get());
  if (std::fclose(f.release()) != 0 || !ok) {
    std::fprintf(stderr, "level_dump: writing %s failed\n", path);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: level_dump MODE:LEVEL OUT.json [PATH.txt]\n");
    return 2;
  }
  const std::string spec = argv[1];
  const char* jsonPath = argv[2];
  const char* pathPath = argc > 3 ? argv[3] : nullptr;
  File json = openForWriting(jsonPath);
  File path = pathPath ? openForWriting(pathPath) : nullptr;
  if (!json || (pathPath && !path)) return 1;

  bench::BenchGame g("level_dump");
  if (!g.ok) {
    std::fprintf(stderr, "level_dump: the game did not start\n");
    return 1;
  }
  pk::Prefs::setInt("Ghosts", 0);
  pk::Application::setQualityLevel(kHighQuality);

  pk::SceneView view;
  pk::SceneDrawList first, current;
  std::vector<std::string> names;
  std::vector<char> moved;
  std::vector<RunFrame> frames;
  frames.reserve(1 << 13);
  float t = 0.0f;
  const AutoplayResult r = autoplayLevel(spec, [&](float dt) {
    g.game->frame(dt);
    if (!GamePlayScript::levelRunning()) return true;
    t += dt;
    view.build(current);
    glm::vec3 feet(0.0f);
    if (auto* cam = g.game->engine().scenes().findFirst<pk::CameraRotate>())
      if (const pk::Object* runner = cam->targetObject.get()) feet = runner->position();
    if (frames.empty()) {
      first = current;
      // SceneView adds one draw per live mesh renderer, in the live list's order.
      for (const pk::MeshRenderer* m : pk::ActiveList<pk::MeshRenderer>::items())
        names.push_back(pathOf(&m->object()));
      names.resize(first.draws.size());
      moved.assign(first.draws.size(), 0);
    } else if (current.draws.size() == first.draws.size()) {
      for (std::size_t i = 0; i < current.draws.size(); ++i)
        if (current.draws[i].world != first.draws[i].world) moved[i] = 1;
    }
    frames.push_back(
        {t, current.camera.position, current.camera.rotation, feet, current.draws.size()});
    return true;
  });

  writeJson(json.get(), spec, r, first, names, moved, frames);
  bool written = finish(std::move(json), jsonPath);
  if (path) {
    writePath(path.get(), spec, frames);
    written = finish(std::move(path), pathPath) && written;
  }
  std::fprintf(stderr, "level_dump: %s finished=%d seconds=%.2f frames=%zu draws=%zu\n",
               spec.c_str(), r.finished ? 1 : 0, r.seconds, frames.size(), first.draws.size());
  if (!written) return 1;
  if (!r.finished) {
    std::fprintf(stderr, "level_dump: the bot did not finish %s: %s\n", spec.c_str(),
                 r.line.c_str());
    return 3;
  }
  return 0;
}
