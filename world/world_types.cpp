/*
 * Ties each component class of this module to a text name in the registry the caller passes in,
 * the same kind of name that the "type" entry in the ShatterPieces example carries.
 */
#include "world/world_types.h"

#include "world/active_drone_flying.h"
#include "world/camera_rotate.h"
#include "world/canvas_camera_handling.h"
#include "world/change_material_color.h"
#include "world/course_movers.h"
#include "world/drone_flight.h"
#include "world/floating_label.h"
#include "world/object_switch_zones.h"
#include "world/ping_pong.h"
#include "world/runner_pose.h"
#include "world/shatter_pieces.h"

namespace pk {

void registerWorldTypes(Registry& r) {
  r.add<CameraRotate>("CameraRotate");
  r.add<CanvasCameraHandling>("CanvasCameraHandling");
  r.add<ActiveDroneFlying>("ActiveDroneFlying");
  r.add<ActiveNextObj>("ActiveNextObj");
  r.add<HideObject>("HideObject");
  r.add<PingPong>("PingPong");
  r.add<DroneFlight>("DroneFlight");
  r.add<FloatingLabel>("FloatingLabel");
  // The name repeats the class's own spelling, lower-case first letter included, unlike the other
  // entries, so renaming either one breaks that match.
  r.add<changeMaterialColor>("changeMaterialColor");
  r.add<RunnerPose>("RunnerPose");
  r.add<ShatterPieces>("ShatterPieces");
  r.add<SlidingMover>("SlidingMover");
  r.add<SinkingPlatform>("SinkingPlatform");
  r.add<CrumblingPlatform>("CrumblingPlatform");
}

}  // namespace pk
