#pragma once
// The outfit panel of one character: owned outfits are chosen, others bought with one tap.
// Each panel keeps its outfits under its own prefix `Vpref` in the store.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

class TextureSelection : public pk::Component {
 public:
  std::vector<pk::Ref<pk::Object>> Locks;
  std::vector<pk::Ref<pk::Object>> Select;
  std::string Vpref;
  int Total = 0;
  std::vector<pk::Ref<pk::Text>> SelectText;
  std::vector<int> Prices;
  std::vector<pk::Ref<pk::Text>> PriceText;

  void onEnable() override;

  std::string GetPrefType() const { return Vpref; }
  void SelectTexture(int no);
  void ResetSelectText();
  void YesPurchaseTexture(int no);

  static void describe(pk::TypeBuilder<TextureSelection>& t);

 private:
  void markSelected(int no);
  void unlock(int no);
  bool validIndex(int no) const;
};
