#pragma once
// What sets the promotion handlers apart: their cache file names, their log prefix and the
// setting that holds their descriptor's address. Each handler class has one.
namespace pk {

struct PromoFamily {
  const char* settingsFile;  // the cached descriptor
  const char* iconPrefix;    // icon i is iconPrefix + i + ".png"
  const char* logPrefix;
  const char* urlSetting;  // the setting with the descriptor's address
};

inline constexpr PromoFamily kSelfCrossPromoFamily{"Velmoro_SelfCrossPromo.json", "SelfCrossPromo_",
                                                   "SelfCrossPromo: ", "selfCrossPromoUrl"};
inline constexpr PromoFamily kNativeAdsFamily{"Velmoro_NativeAds.json", "NativeAds_",
                                              "NativeAds: ", "nativeAdsUrl"};
inline constexpr PromoFamily kGameLink2Family{"GameLink2_NativeAds.json", "Gamelink2NativeAds_",
                                              "NativeAds: ", "gameLink2Url"};
inline constexpr PromoFamily kGameLink3Family{"GameLink3_NativeAds.json", "Gamelink3NativeAds_",
                                              "NativeAds: ", "gameLink3Url"};
inline constexpr PromoFamily kIconLinkFamily{"icon_Ads.json", "IconAds_",
                                             "NativeAds: ", "iconLinkUrl"};
inline constexpr PromoFamily kMoreAppsFamily{"Velmoro_MoreApps.json", "MoreAppIcon_",
                                             "MoreAppsPage: ", "moreAppsUrl"};

}  // namespace pk
