#pragma once
// Marks what the system's notices must not cover while it is shown (the battle's board, a text
// being read), by the object's box. The buttons keep clear without a mark.
#include "platform/core/component.hpp"

namespace eng {

class KeepClear : public Component {};

}  // namespace eng
