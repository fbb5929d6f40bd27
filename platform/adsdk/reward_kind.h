#pragma once
// What a rewarded video grants. The numbers are the ones scenes and the store of the run
// (Data_GP.AdType) carry, so they never change; a kind not listed grants nothing.
namespace pk {

enum class RewardKind : int {
  None = 0,
  MenuCash = 2,            // main menu's offer: 500 cash
  LevelOffer = 3,          // the level's plain offer: nothing
  CharacterCash = 5,       // character screen's offer: 500 cash
  StoreRow = 6,            // store: one more video counted on the row last asked for
  Cash = 7,                // a reward control: 500 cash
  CashForCharacters = 8,   // a reward control: 500 cash, the character screen's cash refreshed
  MenuBigCash = 9,         // a reward control: 1500 cash
  UnlockLady = 10,         // level: the second character unlocked
  DoubleLevelCash = 11,    // level's success panel: the level's total paid once more
  SkipLevel = 12,          // level's panels: the level counts as passed, on to the next
  DoubleDailyReward = 13,  // main menu: the day's reward paid again
  LevelHealth = 14,        // level: 100 health
  LevelTime = 15,          // level: 300 s more on the clock
};

// Every kind that grants something or is offered by a screen, in number order.
inline constexpr RewardKind kRewardKinds[] = {
    RewardKind::MenuCash,
    RewardKind::LevelOffer,
    RewardKind::CharacterCash,
    RewardKind::StoreRow,
    RewardKind::Cash,
    RewardKind::CashForCharacters,
    RewardKind::MenuBigCash,
    RewardKind::UnlockLady,
    RewardKind::DoubleLevelCash,
    RewardKind::SkipLevel,
    RewardKind::DoubleDailyReward,
    RewardKind::LevelHealth,
    RewardKind::LevelTime,
};

constexpr int toInt(RewardKind kind) { return static_cast<int>(kind); }

}  // namespace pk
