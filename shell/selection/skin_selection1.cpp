/*
 * Shows one object of Skins by index, taken from the stored choice at start or from the caller of
 * SelectSkin later. The two paths treat a bad index differently: start falls back to index 0,
 * while SelectSkin logs it and leaves the display as it is.
 */
#include "shell/selection/skin_selection1.h"

#include "platform/core/log.h"
#include "shell/common/screen_parts.h"
#include "shell/selection/skin_selection.h"

void SkinSelection1::start() {
  for (const auto& s : Skins)
    if (s) s->setActive(false);
  _skinNum = selectedSkinOfCurrentSet();
  if (!screen::inRange(Skins.size(), _skinNum)) {
    pk::Log::warning("SkinSelection1 on \"" + object().name() + "\": no skin " +
                     std::to_string(_skinNum) + " (it has " + std::to_string(Skins.size()) +
                     "); wearing the first");
    // With three skins a stored 3 is out of range and becomes 0.
    _skinNum = 0;
    if (Skins.empty()) return;
  }
  if (pk::Object* s = screen::at(Skins, _skinNum)) s->setActive(true);
}

void SkinSelection1::SelectSkin(int no) {
  if (!screen::inRange(Skins.size(), no)) {
    pk::Log::warning("SkinSelection1 on \"" + object().name() + "\": no skin " +
                     std::to_string(no) + " (it has " + std::to_string(Skins.size()) + ")");
    return;
  }
  screen::showOnly(Skins, no);
}

void SkinSelection1::describe(pk::TypeBuilder<SkinSelection1>& t) {
  t.field("_skinNum", &SkinSelection1::_skinNum)
      .field("Skins", &SkinSelection1::Skins)
      .op("SelectSkin", &SkinSelection1::SelectSkin);
}
