#include "shell/selection/skin_selection1.h"

#include "platform/core/log.h"
#include "shell/selection/skin_selection.h"

void SkinSelection1::start() {
  for (const auto& s : Skins)
    if (s) s->setActive(false);
  _skinNum = selectedSkinOfCurrentSet();
  if (_skinNum < 0 || static_cast<std::size_t>(_skinNum) >= Skins.size()) {
    pk::Log::warning("SkinSelection1 on \"" + object().name() + "\": no skin " +
                     std::to_string(_skinNum) + " (it has " + std::to_string(Skins.size()) +
                     "); wearing the first");
    _skinNum = 0;
    if (Skins.empty()) return;
  }
  if (const auto& s = Skins[static_cast<std::size_t>(_skinNum)]) s->setActive(true);
}

void SkinSelection1::SelectSkin(int no) {
  if (no < 0 || static_cast<std::size_t>(no) >= Skins.size()) {
    pk::Log::warning("SkinSelection1 on \"" + object().name() + "\": no skin " +
                     std::to_string(no) + " (it has " + std::to_string(Skins.size()) + ")");
    return;
  }
  for (const auto& s : Skins)
    if (s) s->setActive(false);
  if (const auto& s = Skins[static_cast<std::size_t>(no)]) s->setActive(true);
}

void SkinSelection1::describe(pk::TypeBuilder<SkinSelection1>& t) {
  t.field("_skinNum", &SkinSelection1::_skinNum)
      .field("Skins", &SkinSelection1::Skins)
      .op("SelectSkin", &SkinSelection1::SelectSkin);
}
