#pragma once

/// What the house adverts promote: the game itself, in its own words.
namespace HouseAdContent {
inline constexpr const char* Tag = "آگهی";
inline constexpr const char* Title = "آهنگر";
inline constexpr const char* Advertiser = "کُروِل گیمز";
inline constexpr const char* Tagline = "با هر ضربه‌ی چکش یک سلاح تازه بساز و قهرمانت را به نبرد بفرست!";
inline constexpr const char* Features = "ده دوران، صدها سلاح و زره، نبردی بی‌پایان";
inline constexpr const char* Short = "سلاح بساز، نبرد کن!";
inline constexpr const char* Action = "بازی کن";
/// Sprites of the atlas.
inline constexpr const char* IconSprite = "forge";
inline constexpr const char* ChoicesSprite = "info";
}  // namespace HouseAdContent
