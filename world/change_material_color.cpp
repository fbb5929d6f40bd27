/*
 * Each paint sets the three renderers, skipping unset ones, before the endless routine waits.
 */
#include "world/change_material_color.h"

namespace pk {

namespace {
void setMainColour(const Ref<MeshRenderer>& r, const Color& c) {
  if (!r) return;
  r->color = c;
  // Only the first material changes; front() needs a list that isn't empty.
  if (!r->materials.empty()) r->materials.front() = c;
}
}  // namespace

void changeMaterialColor::paint(const Color& c) {
  setMainColour(mat, c);
  setMainColour(mat1, c);
  setMainColour(mat2, c);
}

Routine changeMaterialColor::blink() {
  for (;;) {
    paint(col2);
    co_await wait(wt);
    paint(col1);
    co_await wait(wt);
  }
}

}  // namespace pk
