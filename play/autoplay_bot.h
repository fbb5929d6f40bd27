#pragma once
// AutoplayBot: plays a course along its CourseRoute with nothing but a player's input. Before
// each frame, `steer` looks at where the runner is (as a player looks at the screen) and sets
// the stick and the buttons of its own InputState, which it installs as the game's input; the
// level's PlayControls read it exactly as they read a gamepad. It never moves the runner.
//
// It gives up ("stuck") when the route makes no progress for `patience` seconds of game time.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/ref.h"
#include "platform/input/input_state.h"

namespace pk {
class Object;
class ThirdPersonController;
}  // namespace pk
class CourseRoute;

class AutoplayBot {
 public:
  AutoplayBot() = default;
  ~AutoplayBot();
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  // Starts following `route` with the runner that `cc` moves; installs the bot's input.
  // False (with `error`) when the route is empty.
  bool begin(CourseRoute& route, pk::ThirdPersonController& cc, std::string& error);
  // Sets the input for the coming frame of `dt` game seconds.
  void steer(float dt);
  // Releases everything and gives the input back to the platform.
  void end();

  bool running() const { return installed_; }
  bool routeDone() const;
  bool stuck() const { return stuck_; }
  std::size_t pointIndex() const { return index_; }
  std::size_t pointCount() const;

  // Plays on the keyboard (WASD, Space, C, E) instead of the gamepad: the keys' eight
  // directions at full speed, as a keyboard player has them.
  bool keyboard = false;
  // Keeps its hands to itself: the game's input is left as it is, and `hands` tells what the
  // bot would hold this frame, for a driver that plays it through another device (the browser
  // build's touch screen, through the on-screen joystick and buttons).
  bool handsOnly = false;
  struct Hands {
    glm::vec2 stick{0.0f};  // x right, y forward, in the unit disc
    bool jump = false, crouch = false, action = false;
  };
  const Hands& hands() const { return hands_; }
  float arriveRadius = 0.45f;  // a point counts as reached this close (or once passed)
  float patience = 20.0f;      // game seconds without reaching a point before giving up

 private:
  enum class Phase { Moving, StartingAction, OnAction };
  glm::vec3 runnerPosition() const;
  bool reached(std::size_t i) const;
  void arrive();
  bool decide(float dt);  // false: hands off everything this frame
  void push(glm::vec3 worldDirection);
  void apply(bool handsOn);

  pk::Ref<CourseRoute> route_;
  pk::Ref<pk::ThirdPersonController> cc_;
  pk::InputState input_;
  Hands hands_;
  bool installed_ = false;
  std::size_t index_ = 0;
  Phase phase_ = Phase::Moving;
  bool crouch_ = false;       // held from a crouch point to the next
  bool pressJump_ = false;    // one frame down
  bool pressAction_ = false;  // one frame down
  glm::vec2 stick_{0.0f};     // this frame's push, camera-relative
  float sinceProgress_ = 0.0f;
  float sinceActionPress_ = 0.0f;
  bool stuck_ = false;
  glm::vec3 from_{0.0f};  // where the current leg started
};
