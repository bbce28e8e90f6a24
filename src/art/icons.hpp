#pragma once
// Button icons, store badges, the lock and the card panel.
#include "platform/draw/sprite.hpp"

namespace art {

inline constexpr int kIconSize = 128;
inline constexpr int kBadgeWidth = 300;
inline constexpr int kBadgeHeight = 96;
inline constexpr int kPanelSize = 256;

eng::Sprite MakeIconAttack();
eng::Sprite MakeIconHeal();
eng::Sprite MakeIconShare();
eng::Sprite MakeIconCamera();
eng::Sprite MakeIconLink();
eng::Sprite MakeIconLock();
eng::Sprite MakeBadgePlay();
eng::Sprite MakeBadgeAppStore();
eng::Sprite MakeFramePanel();

}  // namespace art
