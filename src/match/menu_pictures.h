// The pictures of the menus, drawn by code: every fighter's portrait and every stage's
// preview from their own data, and a few signs (coin, star, lock, an empty preview, the
// random stage). Registered once the templates are loaded.
#pragma once
#include <string>
#include <vector>

namespace sl {

class Scene;

inline constexpr char kStagePrefix[] = "stage/";
inline constexpr char kRandomStagePicture[] = "stage/random";
inline constexpr char kCoinPicture[] = "icon/coin";
inline constexpr char kStarPicture[] = "icon/star";
inline constexpr char kLockPicture[] = "icon/lock";
inline constexpr char kEmptyPreviewPicture[] = "icon/empty";

// Registers every picture; returns the names of the portraits and stage previews made.
std::vector<std::string> RegisterMenuPictures(const Scene& templates);

}  // namespace sl
