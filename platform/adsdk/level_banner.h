#pragma once
// The level screen's banner steps without the level knowing the advertising code: the
// advertising module installs what "level shown" and "level left" do (request the banner when
// its switch is on, hide it); without it both do nothing.
#include <functional>

namespace pk {

class LevelBanner {
 public:
  static void install(std::function<void()> shown, std::function<void()> left) {
    s().shown = std::move(shown);
    s().left = std::move(left);
  }
  static void levelShown() {
    if (s().shown) s().shown();
  }
  static void levelLeft() {
    if (s().left) s().left();
  }

 private:
  struct Steps {
    std::function<void()> shown, left;
  };
  static Steps& s() {
    static Steps st;
    return st;
  }
};

}  // namespace pk
