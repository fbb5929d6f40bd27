#pragma once
// CourseRoute: the way through a course as data, on the course's root object. Each point is a
// place (in the root's local space) and what a runner does on reaching it:
//   run     just get there
//   jump    jump on arrival (the next point is where to land)
//   crouch  crouch from here until the next point
//   action  press the action button here and ride the move (ladder, rope, crawl) to its end
//   climb   push into the climbable wall ahead until over its top (the next point)
// The autoplay bot follows it with a player's input; level designers read it as the intended
// line. A hand-edited point inside a solid is warned about when the course starts.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

enum class RouteAction : unsigned char { Run, Jump, Crouch, Action, Climb };
template <>
struct pk::EnumNames<RouteAction> {
  static constexpr pk::EnumName<RouteAction> table[] = {
      {RouteAction::Run, "run"},       {RouteAction::Jump, "jump"},
      {RouteAction::Crouch, "crouch"}, {RouteAction::Action, "action"},
      {RouteAction::Climb, "climb"},
  };
};

struct RoutePoint {
  glm::vec3 to{0.0f};
  RouteAction action = RouteAction::Run;
  static void describe(pk::StructBuilder<RoutePoint>& b) {
    b.field("to", &RoutePoint::to).field("action", &RoutePoint::action);
  }
};

class CourseRoute : public pk::Component {
 public:
  std::vector<RoutePoint> points;

  // Point `i` in world space.
  glm::vec3 worldPoint(std::size_t i) const {
    const pk::Object& o = object();
    return o.position() + o.rotation() * points[i].to;
  }

  // Warns (naming the course, the point and the solid) about each point where a standing runner
  // would be inside a solid or that is no finite place; the number of such points.
  int warnAboutBlockedPoints() const;
  void start() override { warnAboutBlockedPoints(); }

  static void describe(pk::TypeBuilder<CourseRoute>& t) {
    t.field("points", &CourseRoute::points)
        .op("warnAboutBlockedPoints", &CourseRoute::warnAboutBlockedPoints);
  }
};
