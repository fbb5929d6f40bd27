#pragma once
// The UI of a frame: walks every live canvas (in sort order) and its active elements, lays them
// out on a canvas sized to the window's shape (authored at 1280x720), draws them in the game's
// style, and routes the pointer and the back key to what lies on top.
#include <array>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/handle.h"
#include "platform/input/input_state.h"
#include "platform/render/texture_id.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_rect.h"
#include "platform/view/resolved_names.h"

namespace pk {

class Object;
class Button;
class Canvas;
class DragArea;
class Image;
class RuntimeSpriteTextures;
class Slider;
class Text;

class UiView {
 public:
  // Lays out and draws; remembers where the interactive elements are for the next input.
  void build(glm::vec2 windowSize, float seconds, UiDrawList& out);
  // Pointer taps, slider drags, drag areas and the back key. Call between frames, after build.
  // Marks the pointer claimed (InputState::claimPointer) from the frame it goes down on an
  // element that takes it to the frame it comes up, so no game control also acts on that press.
  void handleInput(InputState& input);

  // A mouse drag (not a finger's) on a drag area that holds the pointer is going on, and that
  // drag area is still what lies on top where it began: the window should hold the pointer in
  // place. False from the frame the button comes up, or a panel (the pause, a dialog) covers the
  // drag area, or the drag area goes away.
  bool holdsPointer() const { return holdsPointer_; }

  // The topmost element under a window point that takes pointer input (a button, a slider, a
  // drag area, or a panel that blocks what lies below it); null when there is none.
  Object* hit(glm::vec2 windowPoint) const;
  // A button's window rectangle as last drawn (tests, the screenshot check).
  bool rectOf(const Object& object, Rect& out) const;
  // Where images find the textures of sprites made at run time (none: such images are skipped).
  void setRuntimeTextures(RuntimeSpriteTextures* textures) { runtimeTextures_ = textures; }

 private:
  enum class HitKind : unsigned char { Button, Slider, Drag, Blocker };
  struct Hit {
    Handle object;
    HitKind kind;
    Rect rect;
  };
  // An element with the parts the view draws, found once per change of the trees: the
  // elements of a canvas are kept in depth-first order, each knowing where its subtree ends.
  struct Node {
    Object* object;
    const UiRect* layout;
    const Image* image;
    const Button* button;
    const Slider* slider;
    const Text* text;
    const DragArea* drag;
    std::size_t end;  // one past the last element of its subtree
  };
  struct CanvasNodes {
    const Object* canvas;
    std::size_t begin, end;
  };
  // Looks again at the trees when they changed (or a canvas not seen before went live).
  void refreshNodes();
  void collectNodes(Object& o);
  const CanvasNodes* nodesOf(const Object& canvas) const;
  void drawTree(std::size_t at, const UiBox& parent, UiDrawList& out);
  Rect toWindow(const UiBox& b) const;
  // A built-in sprite's id, or a run-time sprite's serial with the top bit set; 0 for none.
  std::uint32_t spriteOf(const Image& img);

  float scale_ = 1.0f;
  glm::vec2 canvasSize_{1280.0f, 720.0f};
  float seconds_ = 0.0f;
  glm::vec2 pointer_{-1.0f};
  bool pointerDown_ = false;
  std::vector<Hit> hits_;  // in draw order: the last one containing a point is on top
  std::vector<Canvas*> canvases_;
  std::vector<Node> nodes_;
  std::vector<CanvasNodes> canvasNodes_;
  std::uint64_t nodesStamp_ = ~std::uint64_t{0};
  ResolvedNames sprites_;  // the images' sprite ids, in draw order
  Handle pressed_;         // the element the pointer went down on
  HitKind pressedKind_ = HitKind::Blocker;
  bool pressedByMouse_ = false;
  bool holdsPointer_ = false;
  // The drag area (joystick, hold button) each further finger went down on, by touch slot.
  std::array<Handle, InputState::kMaxTouches> touchPressed_{};
  RuntimeSpriteTextures* runtimeTextures_ = nullptr;
};

}  // namespace pk
