// The eleven avatar portraits ("Avatars/0".."Avatars/10"): friendly round faces, each
// with its own hair, colours and accessories, matching the default names (Alice, Jack,
// Emily, David, Anna, James, Ashley, Will, Jennifer, Adam); number 10 ("Player") is a
// neutral emblem.
#pragma once

#include "assets/asset_types.h"

namespace chessroom::assets {

inline constexpr int kAvatarCount = 11;
inline constexpr int kAvatarSize = 256;

Image makeAvatar(int index);  // index 0..10, clamped

}  // namespace chessroom::assets
