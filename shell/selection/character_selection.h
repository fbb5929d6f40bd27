#pragma once
// The character screen: browse the characters, see their bars, buy one for cash, open its
// outfit panel and select it for play. Character names, prices and specs are scene data.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/selection/character_specification.h"

class CharacterSelection : public pk::Component {
 public:
  pk::Ref<pk::Text> cashText;
  pk::Ref<pk::Text> CharacterPriceText;
  pk::Ref<pk::Object> BuyButton;
  pk::Ref<pk::Object> SelectButton;
  pk::Ref<pk::Object> BuyDialog;
  pk::Ref<pk::Object> NotEnoughCashDialog;
  pk::Ref<pk::Object> Loading;
  pk::Ref<pk::Object> right;
  pk::Ref<pk::Object> left;
  int currentCharacter = 0;
  std::vector<int> CharacterPrices;
  std::vector<pk::Ref<pk::Object>> Characters;
  static inline pk::Ref<CharacterSelection> instance;
  int totalCharacters = 0;
  std::vector<CharacterSpecification> Spec;
  pk::Ref<pk::Image> HealthBar;
  pk::Ref<pk::Image> PowerBar;
  pk::Ref<pk::MeshRenderer> flagMat;
  std::vector<std::string> flagTextures;
  pk::Ref<pk::Object> texturesPanel;
  std::vector<pk::Ref<pk::Object>> SkinPanels;
  pk::Ref<pk::Object> SelectionArea;
  // What the buy dialog names: the runners in index order, and the dialog's question.
  std::vector<std::string> CharacterNames;
  pk::Ref<pk::Text> BuyDialogTitle;

  void awake() override;
  void start() override;

  void LeftClicked();
  void RightClicked();
  void BuyButtonClicked();
  void YesButtonClickedBuyDialog();
  void NoButtonClickedBuyDialog();
  void OkButtonNotEnoughCash();
  void SelectCharacter();
  void LoadNextScene();
  void LoadLevelNextttt();
  void BackButtonClicked();
  void ShowRewardedVideo();
  void AddCashOnRewardedVideo();
  void UpdateCashText();
  void AddCoins();
  void ChangeFlag(int num);
  void PlayCharacterAnim();
  void CharacterStatus(int CharacterNumber);
  void ActiveSkin();

  static void describe(pk::TypeBuilder<CharacterSelection>& t);

 private:
  // The arrows follow the character shown: called wherever it or the count changes, never per
  // frame.
  void showArrows();
  void browse(int step);
  void fillBars(int n);
  int priceOf(int n) const;
  pk::Object* model(int n) const;
};
