/*
 * Runs an outfit panel whose state lives in the store: an ownership status for each index and one
 * selected index, both keyed by Vpref. Enabling the panel makes its set the current one and
 * redraws the labels from the store. SelectTexture picks an owned outfit or buys one inside a
 * transaction, then passes the index to the skin components on the same object. YesPurchaseTexture
 * grants an outfit without touching the cash or those components. After either transaction,
 * ownership is read back before the outfit is shown as unlocked.
 */
#include "shell/selection/texture_selection.h"

#include "platform/core/log.h"
#include "platform/store/pref_transaction.h"
#include "platform/store/prefs.h"
#include "shell/common/screen_parts.h"
#include "shell/progress/database_manager.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/character_selection.h"
#include "shell/selection/skin_selection.h"
#include "shell/selection/skin_selection1.h"

namespace {
const pk::Color kWhite{{1.0f, 1.0f, 1.0f, 1.0f}};
const pk::Color kGreen{{0.0f, 1.0f, 0.0f, 1.0f}};

using screen::at;

// Status 1 means owned and 0 means for sale; SelectTexture neither selects nor sells at another
// value.
int ownership(const std::string& prefix, int i) {
  return pk::Prefs::getInt(store_keys::textureStatus(prefix, i), store_keys::kTextureStatusDefault);
}
void setLabel(pk::Text* t, const char* text, const pk::Color& c) {
  if (!t) return;
  t->text = text;
  t->color = c;
}
}  // namespace

// Total and Prices are filled separately, so both limit the index: with Total 5 and three prices,
// index 3 is refused. SelectTexture relies on this when it indexes Prices directly.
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

// The previous choice is not tracked, so the labels are all set back to "Select" before this one
// is marked.
void TextureSelection::markSelected(int no) {
  ResetSelectText();
  setLabel(at(SelectText, no), "Selected", kGreen);
}

void TextureSelection::onEnable() {
  DatabaseManager::SetCurrentCharacterPref(Vpref);
  // Outfit 0 is owned from the first opening. This comes before the loop, which reads ownership to
  // decide what to unlock.
  pk::Prefs::setInt(store_keys::textureStatus(Vpref, 0), 1);
  const int index =
      pk::Prefs::getInt(store_keys::selectedTexture(Vpref), store_keys::kSelectedTextureDefault);
  for (int i = 0; i < Total; ++i) {
    if (ownership(Vpref, i) == 1) {
      unlock(i);
      setLabel(at(SelectText, i), "Select", kWhite);
    }
    const int* price = at(Prices, i);
    if (pk::Text* p = at(PriceText, i); p && price) p->text = std::to_string(*price);
  }
  // Must follow the loop, which would overwrite it with "Select".
  setLabel(at(SelectText, index), "Selected", kGreen);
}

void TextureSelection::SelectTexture(int no) {
  if (!validIndex(no)) return;
  CharacterSelection* screen = CharacterSelection::instance.get();
  // Plays before ownership and cash are checked, so a tap that ends in the not-enough-cash dialog
  // plays it too.
  if (screen) screen->PlayCharacterAnim();
  const int status = ownership(Vpref, no);
  pk::Log::info("Player : " + std::to_string(status));
  if (status == 1) {
    unlock(no);
    markSelected(no);
    pk::Prefs::setInt(store_keys::selectedTexture(Vpref), no);
  } else if (status == 0) {
    const int price = Prices[static_cast<std::size_t>(no)];
    // Cash equal to the price is enough: 100 buys an outfit priced 100.
    if (DatabaseManager::GetCash() < price) {
      pk::Log::info("Get more Cash");
      if (screen && screen->NotEnoughCashDialog) screen->NotEnoughCashDialog->setActive(true);
      return;
    }
    {
      // Cash, selection and ownership are stored together or not at all.
      pk::PrefTransaction purchase;
      DatabaseManager::DeductCash(price);
      pk::Prefs::setInt(store_keys::selectedTexture(Vpref), no);
      pk::Prefs::setInt(store_keys::textureStatus(Vpref, no), 1);
      purchase.commit();
    }
    if (screen) screen->UpdateCashText();
    if (ownership(Vpref, no) != 1) return;  // not stored: still locked, the cash as it was
    unlock(no);
    markSelected(no);
  } else {
    ResetSelectText();
    return;
  }
  // Reached after selecting an owned outfit and after a stored purchase; the other paths have
  // returned by now.
  if (auto* s = getComponent<SkinSelection>()) s->SelectSkin(no);
  if (auto* s = getComponent<SkinSelection1>()) s->SelectSkin(no);
}

void TextureSelection::ResetSelectText() {
  for (int i = 0; i < Total; ++i) setLabel(at(SelectText, i), "Select", kWhite);
}

void TextureSelection::YesPurchaseTexture(int no) {
  if (!validIndex(no)) return;
  {
    pk::PrefTransaction grant;
    pk::Prefs::setInt(store_keys::textureStatus(Vpref, no), 1);
    pk::Prefs::setInt(store_keys::selectedTexture(Vpref), no);
    grant.commit();
  }
  if (ownership(Vpref, no) != 1) return;  // not stored: the panel stays as it was
  ResetSelectText();
  unlock(no);
  setLabel(at(SelectText, no), "Selected", kGreen);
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
