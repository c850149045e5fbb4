#pragma once
// The kinds of element a screen is made of. Handlers run only through UiRoot, which checks
// first that a player could reach the control.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/ui/element.h"

namespace engine::ui {

class Panel : public Element {
 public:
  static constexpr Kind kKind = Kind::Panel;
  explicit Panel(std::string name) : Element(kKind, std::move(name)) {}
};

class Label : public Element {
 public:
  static constexpr Kind kKind = Kind::Label;
  explicit Label(std::string name) : Element(kKind, std::move(name)) {}
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class Button : public Element {
 public:
  static constexpr Kind kKind = Kind::Button;
  using Handler = std::function<void()>;
  explicit Button(std::string name) : Element(kKind, std::move(name)) { SetBlocksPointer(true); }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }
  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  bool has_handler() const { return static_cast<bool>(handler_); }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool interactable() const { return interactable_; }

 private:
  friend class UiRoot;
  std::string text_;
  Handler handler_;
  bool interactable_ = true;
};

class Image : public Element {
 public:
  static constexpr Kind kKind = Kind::Image;
  explicit Image(std::string name) : Element(kKind, std::move(name)) {}
  void SetPicture(std::string picture) { picture_ = std::move(picture); }
  const std::string& picture() const { return picture_; }
  // How much of the picture is drawn, 0..1 (a bar that empties); clamped, NaN counts as 0.
  void SetFill(float fill) { fill_ = Clamp01(fill); }
  float fill() const { return Clamp01(fill_); }
  // The stored fill, for a tween that writes floats; reads clamp it.
  float* FillTarget() { return &fill_; }

 private:
  std::string picture_;
  float fill_ = 1.0f;
};

class Toggle : public Element {
 public:
  static constexpr Kind kKind = Kind::Toggle;
  using Handler = std::function<void(bool on)>;
  explicit Toggle(std::string name) : Element(kKind, std::move(name)) { SetBlocksPointer(true); }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }
  // Sets the state from code; the handler is for the player's changes only.
  void SetOn(bool on) { on_ = on; }
  bool on() const { return on_; }
  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool interactable() const { return interactable_; }

 private:
  friend class UiRoot;
  std::string text_;
  bool on_ = false;
  Handler handler_;
  bool interactable_ = true;
};

class TextInput : public Element {
 public:
  static constexpr Kind kKind = Kind::TextInput;
  using Handler = std::function<void(const std::string& text)>;
  explicit TextInput(std::string name) : Element(kKind, std::move(name)) {
    SetBlocksPointer(true);
  }
  // Sets the text, cut to the maximum length (in characters, never inside one).
  void SetText(std::string text);
  const std::string& text() const { return text_; }
  // 0 means no limit. A shorter limit cuts the current text.
  void SetMaxLength(size_t max_chars);
  size_t max_length() const { return max_length_; }
  void SetSubmitHandler(Handler handler) { handler_ = std::move(handler); }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool interactable() const { return interactable_; }

 private:
  friend class UiRoot;
  std::string text_;
  size_t max_length_ = 0;
  Handler handler_;
  bool interactable_ = true;
};

// Makes `list` hold exactly `count` rows named prefix + index (0-based): missing rows are
// added as panels and filled by `build`, rows from `count` on are removed, existing rows and
// other children are left as they are. For cards with one row per player.
void SyncRows(Element& list, std::string_view prefix, size_t count,
              const std::function<void(Panel& row, size_t index)>& build);

}  // namespace engine::ui
