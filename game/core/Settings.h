#pragma once

// The four values of the game that are ours to choose, in one place. They are fixed for the app
// and never change at run time.

namespace game::settings {

/// The game's page in the app store, opened from the ending scene.
inline constexpr const char* kStorePageURL = "https://tenrooms.example/store";
/// The privacy policy, opened from the settings window.
inline constexpr const char* kPrivacyPolicyURL = "https://tenrooms.example/privacy";
/// The bottom banner's ad unit (the ad network's public test unit: it never pays out).
inline constexpr const char* kBannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
/// The rewarded video's ad unit (the ad network's public test unit: it never pays out).
inline constexpr const char* kRewardedVideoAdUnitId = "ca-app-pub-3940256099942544/5224354917";

} // namespace game::settings
