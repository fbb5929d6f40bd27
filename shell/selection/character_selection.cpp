/*
 * Runs the character screen from one index, currentCharacter, and the preference store. awake
 * turns the stored choice into that index and draws the first picture; browse moves the index and
 * has CharacterStatus redraw bars, buttons, price and outfit panels by ownership. Buying takes two
 * steps: BuyButtonClicked checks the cash and asks, YesButtonClickedBuyDialog pays.
 * SelectCharacter stores the choice before the delayed change of scene. Ownership and balance are
 * reread from the store instead of being kept here, and the lists filled by the scene must all
 * follow the same character order.
 */
#include "shell/selection/character_selection.h"

#include "platform/adsdk/rewarded_request.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/pref_transaction.h"
#include "platform/store/prefs.h"
#include "shell/common/scene_flow.h"
#include "shell/common/screen_parts.h"
#include "shell/progress/database_manager.h"
#include "shell/progress/store_keys.h"

using screen::show;

namespace {
// Reads the store on each call, so a purchase counts at once; a character with no entry is
// unowned. Not to be confused with the member CharacterStatus, which redraws the screen.
int characterStatus(int n) {
  return pk::Prefs::getInt(store_keys::characterStatus(n), store_keys::kCharacterStatusDefault);
}
}  // namespace

// Null when the list has no such model; callers test for it.
pk::Object* CharacterSelection::model(int n) const { return screen::at(Characters, n); }

int CharacterSelection::priceOf(int n) const {
  if (const int* price = screen::at(CharacterPrices, n)) return *price;
  pk::Log::warning("CharacterSelection: no price for character " + std::to_string(n));
  return 0;
}

// Without a specification for n the bars keep the values of the character shown before.
void CharacterSelection::fillBars(int n) {
  const CharacterSpecification* spec = screen::at(Spec, n);
  if (!spec) {
    pk::Log::warning("CharacterSelection: no health and power for character " + std::to_string(n));
    return;
  }
  const CharacterSpecification& s = *spec;
  // The 0 to 100 scale becomes a fill fraction: Health 75 fills 0.75 of the bar.
  if (HealthBar) HealthBar->fillAmount = s.Health / 100.0f;
  if (PowerBar) PowerBar->fillAmount = s.Power / 100.0f;
}

void CharacterSelection::awake() {
  instance = this;
  // Wide: the stored number may be at either end of the int range.
  const long long stored = store_keys::read(store_keys::kSelectedCharacterOnScreen);
  // The store counts from 1 and the lists from 0: with five characters a stored 3 becomes index 2,
  // while 0 or 6 falls back on index 0. The check comes before the narrowing cast, so stored - 1
  // fits an int.
  if (stored < 1 || stored > totalCharacters) {
    pk::Log::warning("CharacterSelection: stored selection " + std::to_string(stored) +
                     " is not one of the " + std::to_string(totalCharacters) +
                     " characters; showing the first");
    currentCharacter = 0;
  } else {
    currentCharacter = static_cast<int>(stored - 1);
  }
  // The first character is marked as owned on each visit, so there is one that can be selected
  // without buying.
  pk::Prefs::setInt(store_keys::characterStatus(0), 1);
  pk::Time::setTimeScale(1.0f);
  // Only switches the chosen model on. Unlike browse it switches no other model off, so the scene
  // has to start with the others inactive.
  if (pk::Object* m = model(currentCharacter)) m->setActive(true);
  showArrows();
  ActiveSkin();
  if (cashText) cashText->text = " " + std::to_string(DatabaseManager::GetCash());
  fillBars(currentCharacter);
}

void CharacterSelection::start() { show(SelectionArea, true); }

void CharacterSelection::showArrows() {
  // Hidden on the last character: with five, index 4 gives 5 != 5, which is false. The sum is made
  // in long long because the index can also be set from outside and + 1 could overflow an int.
  show(right, static_cast<long long>(currentCharacter) + 1 != totalCharacters);
  show(left, currentCharacter != 0);
}

// Shared by both arrows. A step past either end is logged and changes nothing; otherwise the index
// moves first, because the arrows, the model and the status are all drawn from it.
void CharacterSelection::browse(int step) {
  const long long next = static_cast<long long>(currentCharacter) + step;
  if (next < 0 || next >= totalCharacters) {
    pk::Log::warning("CharacterSelection: no character " + std::to_string(next) + " to browse to");
    return;
  }
  currentCharacter = static_cast<int>(next);
  showArrows();
  // Switches every model off, not just the previous one, so a single model remains whichever were
  // active before.
  for (int i = 0; i < totalCharacters; ++i)
    if (pk::Object* m = model(i)) m->setActive(false);
  if (pk::Object* m = model(currentCharacter)) m->setActive(true);
  CharacterStatus(currentCharacter);
}

void CharacterSelection::LeftClicked() { browse(-1); }
void CharacterSelection::RightClicked() { browse(+1); }

// Redraws the screen for an owned (1) or unowned (0) character. The bars, status and price follow
// the argument but ActiveSkin follows currentCharacter, so the two have to be the same, as they
// are when browse calls this.
void CharacterSelection::CharacterStatus(int CharacterNumber) {
  fillBars(CharacterNumber);
  const int status = characterStatus(CharacterNumber);
  if (status == 1) {
    show(SelectButton, true);
    show(BuyButton, false);
    if (CharacterPriceText) CharacterPriceText->text.clear();
    ActiveSkin();
  } else if (status == 0) {
    show(BuyButton, true);
    show(SelectButton, false);
    if (CharacterPriceText) CharacterPriceText->text = std::to_string(priceOf(CharacterNumber));
    // An unowned character's outfits stay out of reach: its own panel and the one shared by all
    // are both hidden.
    for (const auto& p : SkinPanels) show(p, false);
    show(texturesPanel, false);
  }
}

// Only asks; nothing is paid until the dialog is confirmed. A balance equal to the price is
// enough, and with less the click does nothing.
void CharacterSelection::BuyButtonClicked() {
  const int price = priceOf(currentCharacter);
  if (DatabaseManager::GetCash() < price) return;
  if (BuyDialogTitle) {
    // The player confirms a purchase knowing which runner and for how much.
    const std::string* name = screen::at(CharacterNames, currentCharacter);
    BuyDialogTitle->text = "Buy " + (name ? *name : std::string("this runner")) + " for " +
                           std::to_string(price) + "?";
  }
  show(BuyDialog, true);
}

// Follows BuyButtonClicked, which has compared the balance with the price before opening the
// dialog.
void CharacterSelection::YesButtonClickedBuyDialog() {
  show(BuyDialog, false);
  {
    // Ownership and cash are stored together or not at all.
    pk::PrefTransaction purchase;
    pk::Prefs::setInt(store_keys::characterStatus(currentCharacter), 1);
    DatabaseManager::DeductCash(priceOf(currentCharacter));
    purchase.commit();
  }
  UpdateCashText();
  // Asks the store whether the purchase arrived, so the buttons show what was really saved. The
  // cash text above is reread for the same reason.
  if (characterStatus(currentCharacter) != 1) {  // not stored: the offer stays open
    show(BuyButton, true);
    return;
  }
  if (CharacterPriceText) CharacterPriceText->text.clear();
  show(SelectButton, true);
  show(BuyButton, false);
  ActiveSkin();
}

void CharacterSelection::NoButtonClickedBuyDialog() {
  show(BuyDialog, false);
  show(BuyButton, true);
}

void CharacterSelection::OkButtonNotEnoughCash() {
  show(NotEnoughCashDialog, false);
  // The dialog follows an outfit tap, on an owned character too: Buy (with its price) belongs
  // beside an unowned one only.
  if (characterStatus(currentCharacter) != 1) show(BuyButton, true);
}

// On an unowned character this acts as a click on Buy, so a selection is stored for owned
// characters only.
void CharacterSelection::SelectCharacter() {
  if (characterStatus(currentCharacter) == 1) {
    if (currentCharacter < 0 || currentCharacter >= totalCharacters) {
      // Only a damaged state gets here; its number would not even fit the stored int.
      pk::Log::warning("CharacterSelection: no character " + std::to_string(currentCharacter) +
                       " to select");
      return;
    }
    // Index + 1, which awake undoes: index 2 is stored as 3. Written before the scene change is
    // started, since the next scenes rely on it.
    pk::Prefs::setInt(store_keys::kSelectedCharacterOnScreen.name, currentCharacter + 1);
    LoadNextScene();
  } else {
    BuyButtonClicked();
  }
}

void CharacterSelection::LoadNextScene() {
  show(Loading, true);
  // Leaves the loading picture up for two seconds. The method is given by name, so renaming it
  // means changing this string and its entry in describe as well.
  invoke("LoadLevelNextttt", 2.0f);
}

void CharacterSelection::LoadLevelNextttt() { scene_flow::load(scene_flow::kLevelSelection); }

// The character being browsed is not stored; leaving this way keeps the earlier choice.
void CharacterSelection::BackButtonClicked() { scene_flow::load(scene_flow::kMainMenu); }

// Adds no cash itself: AddCashOnRewardedVideo is handed over as the callback that does.
void CharacterSelection::ShowRewardedVideo() {
  pk::RewardedRequest::request(pk::RewardKind::CharacterCash, *this,
                               &CharacterSelection::AddCashOnRewardedVideo);
}

void CharacterSelection::AddCashOnRewardedVideo() {
  // SetCash adds to the balance: 1200 becomes 1700.
  DatabaseManager::SetCash(500);
  UpdateCashText();
}

void CharacterSelection::UpdateCashText() {
  if (cashText) cashText->text = std::to_string(DatabaseManager::GetCash());
}

void CharacterSelection::AddCoins() {
  DatabaseManager::SetCash(1000);
  UpdateCashText();
}

// An index outside the texture list is logged and the flag keeps its present texture.
void CharacterSelection::ChangeFlag(int num) {
  const std::string* texture = screen::at(flagTextures, num);
  if (!texture) {
    pk::Log::warning("CharacterSelection: no flag texture " + std::to_string(num));
    return;
  }
  if (flagMat) flagMat->texture = *texture;
}

void CharacterSelection::PlayCharacterAnim() {
  pk::Object* m = model(currentCharacter);
  pk::Animator* a = m ? m->getComponentInChildren<pk::Animator>(true) : nullptr;
  if (!a) {
    pk::Log::warning("CharacterSelection: the model of character " +
                     std::to_string(currentCharacter) + " has no animator");
    return;
  }
  // Plays the state that layer 0 is already in, from time 0, so the current animation restarts
  // instead of changing.
  a->Play(a->GetCurrentState(0), 0, 0.0f);
}

// Opens the shared panel and, inside the list, only the panel at the current index; SkinPanels
// therefore has to be in character order.
void CharacterSelection::ActiveSkin() {
  show(texturesPanel, true);
  screen::showOnly(SkinPanels, currentCharacter);
}

// Each whenSet belongs to the field just before it: setting currentCharacter or totalCharacters
// redraws the arrows, which depend on both.
void CharacterSelection::describe(pk::TypeBuilder<CharacterSelection>& t) {
  t.field("cashText", &CharacterSelection::cashText)
      .field("CharacterPriceText", &CharacterSelection::CharacterPriceText)
      .field("BuyButton", &CharacterSelection::BuyButton)
      .field("SelectButton", &CharacterSelection::SelectButton)
      .field("BuyDialog", &CharacterSelection::BuyDialog)
      .field("NotEnoughCashDialog", &CharacterSelection::NotEnoughCashDialog)
      .field("Loading", &CharacterSelection::Loading)
      .field("right", &CharacterSelection::right)
      .field("left", &CharacterSelection::left)
      .field("currentCharacter", &CharacterSelection::currentCharacter)
      .whenSet(&CharacterSelection::showArrows)
      .field("CharacterPrices", &CharacterSelection::CharacterPrices)
      .field("Characters", &CharacterSelection::Characters)
      .staticField("instance", &CharacterSelection::instance)
      .field("totalCharacters", &CharacterSelection::totalCharacters)
      .whenSet(&CharacterSelection::showArrows)
      .field("Spec", &CharacterSelection::Spec)
      .field("HealthBar", &CharacterSelection::HealthBar)
      .field("PowerBar", &CharacterSelection::PowerBar)
      .field("flagMat", &CharacterSelection::flagMat)
      .field("flagTextures", &CharacterSelection::flagTextures)
      .field("texturesPanel", &CharacterSelection::texturesPanel)
      .field("SkinPanels", &CharacterSelection::SkinPanels)
      .field("SelectionArea", &CharacterSelection::SelectionArea)
      .field("CharacterNames", &CharacterSelection::CharacterNames)
      .field("BuyDialogTitle", &CharacterSelection::BuyDialogTitle)
      .op("LeftClicked", &CharacterSelection::LeftClicked)
      .op("RightClicked", &CharacterSelection::RightClicked)
      .op("BuyButtonClicked", &CharacterSelection::BuyButtonClicked)
      .op("YesButtonClickedBuyDialog", &CharacterSelection::YesButtonClickedBuyDialog)
      .op("NoButtonClickedBuyDialog", &CharacterSelection::NoButtonClickedBuyDialog)
      .op("OkButtonNotEnoughCash", &CharacterSelection::OkButtonNotEnoughCash)
      .op("SelectCharacter", &CharacterSelection::SelectCharacter)
      .op("LoadNextScene", &CharacterSelection::LoadNextScene)
      .op("LoadLevelNextttt", &CharacterSelection::LoadLevelNextttt)
      .op("BackButtonClicked", &CharacterSelection::BackButtonClicked)
      .op("ShowRewardedVideo", &CharacterSelection::ShowRewardedVideo)
      .op("AddCashOnRewardedVideo", &CharacterSelection::AddCashOnRewardedVideo)
      .op("UpdateCashText", &CharacterSelection::UpdateCashText)
      .op("AddCoins", &CharacterSelection::AddCoins)
      .op("ChangeFlag", &CharacterSelection::ChangeFlag)
      .op("PlayCharacterAnim", &CharacterSelection::PlayCharacterAnim)
      .op("CharacterStatus", &CharacterSelection::CharacterStatus)
      .op("ActiveSkin", &CharacterSelection::ActiveSkin);
}
