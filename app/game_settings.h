#pragma once
// The settings the game reads, by name and kind. Their values live only in
// assets/config/settings.json; add a key there and here together.
#include "app/settings.h"

namespace pk {

inline constexpr SettingKey kGameSettings[] = {
    {"packageId", SettingKind::Text},      // the store's id of this app
    {"privacyUrl", SettingKind::Address},  // the privacy-policy page
    {"storeHost", SettingKind::Host},      // host of the store's web pages
    {"developerId", SettingKind::Text},    // the maker's id on the store
    // Promotion descriptors: an http(s) address, or a file under assets/ (the shipped lists).
    {"selfCrossPromoUrl", SettingKind::Text},
    {"nativeAdsUrl", SettingKind::Text},
    {"gameLink2Url", SettingKind::Text},
    {"gameLink3Url", SettingKind::Text},
    {"iconLinkUrl", SettingKind::Text},
    {"moreAppsUrl", SettingKind::Text},
    // Advertising: the reachability the platform reports (none, carrier, lan; none keeps every
    // ping and ad request on the machine), the remote configuration's address (http(s), or a
    // file under assets/) and the first network's test-device id.
    {"internetReachability", SettingKind::Text},
    {"remoteConfigUrl", SettingKind::Text},
    {"adTestDeviceId", SettingKind::Text},
    // How long a test ad stays up in a windowed run (a rewarded video's countdown), in seconds.
    {"testAdSeconds", SettingKind::Number},
};

}  // namespace pk
