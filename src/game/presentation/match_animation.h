#pragma once
// The full-screen banner after a four, a six, a wicket or a hat-trick. It only shows and
// hides; whoever plays it decides how long it lasts and what follows.
#include <string>

#include "engine/ui/ui_root.h"

namespace crease {

class MatchAnimation {
 public:
  static constexpr const char* kPanel = "Animation";
  // How long a banner stays up, in seconds of game time.
  static constexpr float kSeconds = 1.5f;

  explicit MatchAnimation(engine::ui::UiRoot& ui);
  ~MatchAnimation();

  // 0 four, 1 six, 2 wicket, 3 hat-trick; any other type shows nothing.
  void Play(int type);
  void Hide();
  bool shown() const;
  int type() const { return type_; }

  static std::string BannerText(int type);

 private:
  engine::ui::UiRoot& ui_;
  engine::ui::Panel* panel_ = nullptr;
  int type_ = -1;
};

}  // namespace crease
