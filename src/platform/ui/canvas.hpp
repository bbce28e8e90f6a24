#pragma once
// Marks the root of a scene's UI.
#include "platform/core/component.hpp"

namespace eng {

class Canvas : public Component {};

}  // namespace eng
