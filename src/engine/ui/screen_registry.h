#pragma once
// The scene's screens, one instance per type, reached by type: `ui.Screen<Scoreboard>()`.
// There is no name to misspell and no cast at the caller; a missing screen is an error that
// names the type. Screens are destroyed with their scene, newest first.
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/element.h"

namespace engine::ui {

std::string ReadableTypeName(const std::type_info& type);

class ScreenRegistry {
 public:
  ScreenRegistry() = default;
  ScreenRegistry(const ScreenRegistry&) = delete;
  ScreenRegistry& operator=(const ScreenRegistry&) = delete;
  ~ScreenRegistry() { Clear(); }

  // Builds the scene's one screen of type T; a second one of the same type is an error.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    if (Find<T>()) throw UiError("this scene already has a " + ReadableTypeName(typeid(T)));
    auto screen = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *screen;
    slots_.push_back({std::type_index(typeid(T)), std::move(screen)});
    return ref;
  }
  template <class T>
  T* Find() const {
    for (const Slot& slot : slots_)
      if (slot.type == std::type_index(typeid(T))) return static_cast<T*>(slot.screen.get());
    return nullptr;
  }
  template <class T>
  T& Get() const {
    if (T* screen = Find<T>()) return *screen;
    throw UiError("this scene has no " + ReadableTypeName(typeid(T)));
  }
  size_t size() const { return slots_.size(); }
  // Destroys every screen, the newest first (a later screen may use an earlier one).
  void Clear() {
    while (!slots_.empty()) slots_.pop_back();
  }

 private:
  struct Slot {
    std::type_index type;
    std::shared_ptr<void> screen;  // keeps T's own deleter
  };
  std::vector<Slot> slots_;
};

}  // namespace engine::ui
