#pragma once
// The mobile-services layer: initialised once per run; gives the mediated ads and the share facility.
namespace eng {

class MobileServices {
 public:
  [[nodiscard]] bool IsInitialized() const { return initialized_; }
  void Initialize() { initialized_ = true; ++initCount_; }
  [[nodiscard]] int initCount() const { return initCount_; }

 private:
  bool initialized_ = false;
  int initCount_ = 0;
};

}  // namespace eng
