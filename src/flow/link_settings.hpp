#pragma once
// Every web link of the game, in one place: the maker's pages, the store pages and the policy.
namespace links {

inline constexpr const char* kMakerSite = "https://kaede-soft.example.com/";
inline constexpr const char* kPrivacyPolicy = "https://kaede-soft.example.com/privacy-policy-apps/";
inline constexpr const char* kTwitter = "https://twitter.example.com/kaede_soft";
inline constexpr const char* kYouTube = "https://youtube.example.com/channel/kaede-soft";
inline constexpr const char* kInstagram = "https://instagram.example.com/kaede_soft/?hl=ja";

// The app's store pages (short links) and the Google Play page that shares carry.
inline constexpr const char* kAppStoreShort = "https://apps.example.com/jp/app/puzzle-battle";
inline constexpr const char* kPlayStoreShort = "https://play.example.com/s/puzzle-battle";
inline constexpr const char* kPlayStorePage =
    "https://play.example.com/store/apps/details?id=com.example.kaedesoft.puzzlebattle";
// Where players leave a review (the store page's review section).
inline constexpr const char* kReview =
    "https://play.example.com/store/apps/details?id=com.example.kaedesoft.puzzlebattle&showAllReviews=true";

}  // namespace links

namespace links {

// The page that opens a shared board (?board=...&route=...): the game's own web build.
inline constexpr const char* kBoardLinkAddress = "https://kaede-soft.example.com/puzzle-battle/play/";

}  // namespace links
