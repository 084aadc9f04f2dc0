#pragma once

// The values of the game that are ours to choose, in one place. They are fixed for the app and
// never change at run time. The two addresses are settings of the build (TENROOMS_STORE_PAGE_URL
// and TENROOMS_PRIVACY_POLICY_URL, written into the build's BuildSettings.cpp); each is empty
// unless the build sets it, and then the game shows its own page instead.

namespace game::settings {

/// The game's page in the app store, opened from the ending scene; empty: the game's own about
/// page opens instead.
extern const char* const kStorePageURL;
/// The privacy policy, opened from the settings window; empty: the policy shipped with the game
/// shows in the settings window.
extern const char* const kPrivacyPolicyURL;
/// The bottom banner's ad unit (the ad network's public test unit: it never pays out).
inline constexpr const char* kBannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
/// The rewarded video's ad unit (the ad network's public test unit: it never pays out).
inline constexpr const char* kRewardedVideoAdUnitId = "ca-app-pub-3940256099942544/5224354917";

} // namespace game::settings
