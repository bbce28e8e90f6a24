#pragma once
// Plays batches of moves one after the other; all moves of a batch together.
#include <deque>
#include <vector>

#include "battle/anim_data.hpp"
#include "platform/core/component.hpp"

class TweenAnimationManager : public eng::Component {
 public:
  std::deque<std::vector<AnimData>> animQueue;
  bool isTween = false;
  int tweenAnimationCount = 0;
  int endAnimCount = 0;

  void AddListAnimData(std::vector<AnimData> animData);

 protected:
  void Update() override;

 private:
  void EndOne();
};
