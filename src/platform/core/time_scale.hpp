#pragma once
// A pace shared by a group of components (the battle's presentation): the waits of their timed
// sequences and their animators run `value` times as fast as game time. 1 is game time itself.
namespace eng {

struct TimeScale {
  double value = 1;
};

}  // namespace eng
