#pragma once
// The retained UI model: a tree of named elements that screens write to and a renderer only
// draws. Elements are found by path from their parent ("BattingCard/Row3/Runs"). An element
// keeps its address for as long as it lives, so a screen that updates every ball looks its
// elements up once and keeps references to them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::ui {

// The virtual canvas every layout is expressed in; a renderer scales it to its window.
inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

enum class Kind { Panel, Label, Button, Image, Toggle, TextInput };
std::string_view KindName(Kind kind);

// Code used the model wrongly: a bad name, a missing element, the wrong kind at a path.
class UiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(float px, float py) const {
    return width > 0 && height > 0 && px >= x && px < x + width && py >= y && py < y + height;
  }
};

// Where an element sits in its parent's rect: the anchor point of the parent and the same
// point of the element meet, then the offset moves the element (x to the right, y down).
struct Layout {
  Anchor anchor = Anchor::TopLeft;
  float x = 0, y = 0;
  float width = 0, height = 0;
};

class Element {
 public:
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Element* parent() const { return parent_; }
  // The path from the root, e.g. "Scoreboard/Score"; the root's own path is empty.
  std::string Path() const;
  // A number no other element of this run has; stable while the element lives.
  uint64_t id() const { return id_; }

  // --- Children ---
  // Adds a child of kind T. Names are not empty, hold no '/', and are unique among siblings.
  template <class T>
  T& Add(std::string name) {
    CheckNewName(name);
    auto child = std::make_unique<T>(std::move(name));
    T& ref = *child;
    Adopt(std::move(child));
    return ref;
  }
  // The element at a path below this one, or nullptr.
  Element* Find(std::string_view path) const;
  // Like Find, but nullptr also when the element is of another kind.
  template <class T>
  T* FindAs(std::string_view path) const {
    Element* e = Find(path);
    return e && IsA<T>(*e) ? static_cast<T*>(e) : nullptr;
  }
  // The element at a path; throws UiError saying which part is missing or what kind it is.
  template <class T = Element>
  T& Get(std::string_view path) const {
    Element& e = GetElement(path);
    if constexpr (!std::is_same_v<T, Element>) {
      if (e.kind() != T::kKind) ThrowWrongKind(e, T::kKind);
    }
    return static_cast<T&>(e);
  }
  // Removes and destroys the direct child of that name; false when there is none.
  bool Remove(std::string_view name);
  void RemoveChildrenFrom(size_t index);
  size_t ChildCount() const { return children_.size(); }
  Element& ChildAt(size_t index) const { return *children_.at(index); }
  // True when `other` is this element or lies below it.
  bool Contains(const Element& other) const;

  // --- Visibility and fading ---
  void SetVisible(bool visible) { visible_ = visible; }
  bool visible() const { return visible_; }
  // This element and every ancestor are visible.
  bool EffectivelyVisible() const;
  // Opacity 0..1; values outside are clamped, NaN counts as 0.
  void SetAlpha(float alpha);
  float alpha() const;
  // The product of the alphas from the root down to here.
  float EffectiveAlpha() const;
  // The stored alpha, for a tween that writes floats. Reads clamp whatever is written there.
  // Stop the tween before the element is removed.
  float* AlphaTarget() { return &alpha_; }
  // What a player sees: effectively visible and not fully faded out.
  bool IsShown() const;

  // --- Look and layout ---
  // A colour name for the renderer ("white", "red"); empty is the element's default.
  void SetColour(std::string colour) { colour_ = std::move(colour); }
  const std::string& colour() const { return colour_; }
  void SetLayout(const Layout& layout) { layout_ = layout; }
  const Layout& layout() const { return layout_; }
  // The element's rect on the canvas, from its own and its ancestors' layouts.
  Rect ScreenRect() const;
  // The element's rect when its parent occupies `parent_rect`.
  Rect RectWithin(const Rect& parent_rect) const;

  // A modal element (a popup) takes all input while it is shown: nothing outside it can be
  // pressed, and it covers the pointer everywhere.
  void SetModal(bool modal) { modal_ = modal; }
  bool modal() const { return modal_; }
  // Whether the pointer stops at this element (controls do; panels and images only when set,
  // e.g. a backdrop that should swallow taps).
  void SetBlocksPointer(bool blocks) { blocks_pointer_ = blocks; }
  bool blocks_pointer() const { return blocks_pointer_; }

 protected:
  Element(Kind kind, std::string name);

 private:
  friend class UiRoot;
  template <class T>
  static bool IsA(const Element& e) {
    if constexpr (std::is_same_v<T, Element>) return true;
    else return e.kind() == T::kKind;
  }
  void CheckNewName(const std::string& name) const;
  void Adopt(std::unique_ptr<Element> child);
  Element& GetElement(std::string_view path) const;
  Element* FindChild(std::string_view name) const;
  [[noreturn]] static void ThrowWrongKind(const Element& e, Kind wanted);

  Kind kind_;
  std::string name_;
  Element* parent_ = nullptr;
  uint64_t id_;
  std::vector<std::unique_ptr<Element>> children_;
  bool visible_ = true;
  float alpha_ = 1.0f;
  std::string colour_;
  Layout layout_;
  bool modal_ = false;
  bool blocks_pointer_ = false;
};

// Clamps a 0..1 amount; NaN becomes 0.
float Clamp01(float value);

}  // namespace engine::ui
