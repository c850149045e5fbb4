#pragma once
// The UI of one scene: the element tree on the canvas, its screens, and input as a person
// gives it. Clicks, toggles and typing are refused, with the reason, whenever a player could
// not do the same (the control is missing, hidden, inside something hidden, faded out,
// disabled, or behind a popup), so a test or bot cannot press what a player could not.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/screen_registry.h"
#include "engine/ui/widgets.h"

namespace engine::ui {

// The result of an input: ok, or the reason it was refused.
struct Outcome {
  bool ok = false;
  std::string reason;
  explicit operator bool() const { return ok; }
};

class UiRoot {
 public:
  UiRoot();
  UiRoot(const UiRoot&) = delete;
  UiRoot& operator=(const UiRoot&) = delete;
  ~UiRoot();

  // The canvas-sized root; screens add their panels here.
  Panel& root() { return *root_; }
  const Panel& root() const { return *root_; }
  template <class T>
  T& Add(std::string name) { return root_->Add<T>(std::move(name)); }
  Element* Find(std::string_view path) const { return root_->Find(path); }
  template <class T = Element>
  T& Get(std::string_view path) const { return root_->Get<T>(path); }

  // --- Input as a person gives it. Refusals are logged as warnings. ---
  // Runs the button's handler. The handler may change anything, its own button included,
  // and may destroy this root (a scene change); nothing here is touched after it returns.
  Outcome Click(std::string_view path);
  // Sets a toggle; its handler runs only when the state changes.
  Outcome SetToggle(std::string_view path, bool on);
  // Types characters at the end of an input (cut at its maximum length).
  Outcome TypeText(std::string_view path, std::string_view text);
  // Submits an input: its handler receives the text.
  Outcome Submit(std::string_view path);
  // Called with the control's path for every click and toggle taken, before its handler
  // runs (the menus' click sound).
  std::function<void(std::string_view path)> onPress;
  // Click that throws UiError with the reason when refused; for scripted flows.
  void ClickOrThrow(std::string_view path);

  // Why a control of that kind at the path cannot take input now; empty when it can.
  std::string WhyNotUsable(std::string_view path, Kind kind) const;
  // Paths of the controls of that kind that would take input now, in drawing order.
  std::vector<std::string> Usable(Kind kind = Kind::Button) const;

  // --- Pointer ---
  // The topmost shown element at a canvas point that stops the pointer, or nullptr. While a
  // popup is shown, a point outside its controls gives the popup itself.
  Element* ElementAt(float x, float y) const;
  // A click at a canvas point: presses the button or flips the toggle found there.
  Outcome ClickAt(float x, float y);

  // What is shown, one line per element in drawing order, below `under` (empty: all):
  //   Scoreboard/Score: "IND 45/2"
  //   Toss/Heads: button "HEADS" disabled
  std::string Describe(std::string_view under = {}) const;

  // --- Screens, one per type ---
  ScreenRegistry& screens() { return screens_; }
  template <class T, class... Args>
  T& AddScreen(Args&&... args) { return screens_.Add<T>(std::forward<Args>(args)...); }
  template <class T>
  T& Screen() const { return screens_.Get<T>(); }
  template <class T>
  T* FindScreen() const { return screens_.Find<T>(); }

 private:
  Outcome Refuse(std::string reason) const;
  const Element* TopModal() const;

  // Declared first: destroyed after the screens, which may still use their elements.
  std::unique_ptr<Panel> root_;
  ScreenRegistry screens_;
  // Controls whose handler is running; a nested input to one of them is refused. Shared
  // with the running inputs, so a handler may even end the scene that owns this root.
  std::shared_ptr<std::vector<uint64_t>> busy_ = std::make_shared<std::vector<uint64_t>>();
};

}  // namespace engine::ui
