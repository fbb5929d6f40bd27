/*
 * Defines four advertising enumerations and, for each, an EnumNames specialization that pairs
 * every enumerator with a text equal to its identifier. Code elsewhere picks its branch by
 * enumerator, while the tables supply the spelling. The compiler does not tie a table to its
 * enumeration, so an enumerator added above needs its own row below.
 */
#pragma once
// The advertising enumerations that scenes name: the banner's anchor and size, an ad point's
// location, and the native-ad panel's load state.
#include "platform/core/codec.h"

// AdMob_GP::anchorOf turns each of these into the network's own anchor by name, so the two
// enumerations need not share numbers.
enum class BannerPosition { Bottom = 0, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
// Adaptive differs from the rest: AdMob_GP::start computes its size from the screen, while the
// others map to fixed sizes.
enum class BannerSize {
  Banner = 0,
  SmartBanner,
  MediumRectangle,
  IABBanner,
  Leaderboard,
  Adaptive
};
// Adscaller_GP::AdsCall chooses the rule of an ad point by this value.
enum class AdLocation { MainMenu = 0, Selection, Pause, GameEnd };
enum class AdStatus { FirstCall = 0, Loaded, Progress, Failed };

namespace pk {
template <>
struct EnumNames<BannerPosition> {
  // Seven rows for the seven positions, in declaration order.
  static constexpr EnumName<BannerPosition> table[] = {
      {BannerPosition::Bottom, "Bottom"},         {BannerPosition::Top, "Top"},
      {BannerPosition::TopLeft, "TopLeft"},       {BannerPosition::TopRight, "TopRight"},
      {BannerPosition::BottomLeft, "BottomLeft"}, {BannerPosition::BottomRight, "BottomRight"},
      {BannerPosition::Center, "Center"}};
};
template <>
struct EnumNames<BannerSize> {
  static constexpr EnumName<BannerSize> table[] = {{BannerSize::Banner, "Banner"},
                                                   {BannerSize::SmartBanner, "SmartBanner"},
                                                   {BannerSize::MediumRectangle, "MediumRectangle"},
                                                   {BannerSize::IABBanner, "IABBanner"},
                                                   {BannerSize::Leaderboard, "Leaderboard"},
                                                   {BannerSize::Adaptive, "Adaptive"}};
};
template <>
struct EnumNames<AdLocation> {
  static constexpr EnumName<AdLocation> table[] = {{AdLocation::MainMenu, "MainMenu"},
                                                   {AdLocation::Selection, "Selection"},
                                                   {AdLocation::Pause, "Pause"},
                                                   {AdLocation::GameEnd, "GameEnd"}};
};
template <>
struct EnumNames<AdStatus> {
  static constexpr EnumName<AdStatus> table[] = {{AdStatus::FirstCall, "FirstCall"},
                                                 {AdStatus::Loaded, "Loaded"},
                                                 {AdStatus::Progress, "Progress"},
                                                 {AdStatus::Failed, "Failed"}};
};
}  // namespace pk
