#include "shell/selection/texture_selection.h"

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "shell/progress/database_manager.h"
#include "shell/selection/character_selection.h"
#include "shell/selection/skin_selection.h"
#include "shell/selection/skin_selection1.h"

namespace {
const pk::Color kWhite{{1.0f, 1.0f, 1.0f, 1.0f}};
const pk::Color kGreen{{0.0f, 1.0f, 0.0f, 1.0f}};

template <class T>
T* at(const std::vector<pk::Ref<T>>& list, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(i)].get();
}
void setLabel(pk::Text* t, const char* text, const pk::Color& c) {
  if (!t) return;
  t->text = text;
  t->color = c;
}
}  // namespace

bool TextureSelection::validIndex(int no) const {
  if (no >= 0 && no < Total && static_cast<std::size_t>(no) < Prices.size()) return true;
  pk::Log::warning("TextureSelection \"" + Vpref + "\": no texture " + std::to_string(no) +
                   " (of " + std::to_string(Total) + ")");
  return false;
}

void TextureSelection::unlock(int no) {
  if (pk::Object* l = at(Locks, no)) l->setActive(false);
  if (pk::Object* s = at(Select, no)) s->setActive(true);
}

void TextureSelection::markSelected(int no) {
  ResetSelectText();
  setLabel(at(SelectText, no), "Selected", kGreen);
}

void TextureSelection::onEnable() {
  DatabaseManager::SetCurrentCharacterPref(Vpref);
  pk::Prefs::setInt(Vpref + "0Status", 1);
  const int index = pk::Prefs::getInt("Selected" + Vpref, 0);
  for (int i = 0; i < Total; ++i) {
    if (pk::Prefs::getInt(Vpref + std::to_string(i) + "Status", 0) == 1) {
      unlock(i);
      setLabel(at(SelectText, i), "Select", kWhite);
    }
    if (pk::Text* p = at(PriceText, i); p && static_cast<std::size_t>(i) < Prices.size())
      p->text = std::to_string(Prices[static_cast<std::size_t>(i)]);
  }
  setLabel(at(SelectText, index), "Selected", kGreen);
}

void TextureSelection::SelectTexture(int no) {
  if (!validIndex(no)) return;
  CharacterSelection* screen = CharacterSelection::instance.get();
  if (screen) screen->PlayCharacterAnim();
  const int status = pk::Prefs::getInt(Vpref + std::to_string(no) + "Status", 0);
  pk::Log::info("Player : " + std::to_string(status));
  if (status == 1) {
    unlock(no);
    markSelected(no);
    pk::Prefs::setInt("Selected" + Vpref, no);
  } else if (status == 0) {
    const int price = Prices[static_cast<std::size_t>(no)];
    if (DatabaseManager::GetCash() < price) {
      pk::Log::info("Get more Cash");
      if (screen && screen->NotEnoughCashDialog) screen->NotEnoughCashDialog->setActive(true);
      return;
    }
    DatabaseManager::DeductCash(price);
    if (screen) screen->UpdateCashText();
    unlock(no);
    markSelected(no);
    pk::Prefs::setInt("Selected" + Vpref, no);
    pk::Prefs::setInt(Vpref + std::to_string(no) + "Status", 1);
  } else {
    ResetSelectText();
    return;
  }
  if (auto* s = getComponent<SkinSelection>()) s->SelectSkin(no);
  if (auto* s = getComponent<SkinSelection1>()) s->SelectSkin(no);
}

void TextureSelection::ResetSelectText() {
  for (int i = 0; i < Total; ++i) setLabel(at(SelectText, i), "Select", kWhite);
}

void TextureSelection::YesPurchaseTexture(int no) {
  if (!validIndex(no)) return;
  ResetSelectText();
  unlock(no);
  setLabel(at(SelectText, no), "Selected", kGreen);
  pk::Prefs::setInt(Vpref + std::to_string(no) + "Status", 1);
  pk::Prefs::setInt("Selected" + Vpref, no);
}

void TextureSelection::describe(pk::TypeBuilder<TextureSelection>& t) {
  t.field("Locks", &TextureSelection::Locks)
      .field("Select", &TextureSelection::Select)
      .field("Vpref", &TextureSelection::Vpref)
      .field("Total", &TextureSelection::Total)
      .field("SelectText", &TextureSelection::SelectText)
      .field("Prices", &TextureSelection::Prices)
      .field("PriceText", &TextureSelection::PriceText)
      .op("GetPrefType", &TextureSelection::GetPrefType)
      .op("SelectTexture", &TextureSelection::SelectTexture)
      .op("ResetSelectText", &TextureSelection::ResetSelectText)
      .op("YesPurchaseTexture", &TextureSelection::YesPurchaseTexture);
}
