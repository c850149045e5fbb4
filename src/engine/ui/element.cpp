/*
 * Keeps the element tree and answers questions about it. A parent owns its children, and each
 * child points back at its parent without owning it. Lookups walk down through the children, while
 * paths, visibility, opacity and canvas rects are worked out by walking up at each call. Nothing
 * inherited is cached, so a change to an ancestor shows in the next query.
 */
#include "engine/ui/element.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::ui {

namespace {
// Ids count up from 1 and do not return when an element dies; the atomic keeps them distinct
// across threads.
std::atomic<uint64_t> next_id{1};

// Fraction of a rect's width/height at which an anchor sits.
void AnchorFractions(Anchor anchor, float& fx, float& fy) {
  // Relies on Anchor listing three columns per row, top row first. Right is 5: 5 % 3 = 2 gives fx
  // 1.0 and 5 / 3 = 1 gives fy 0.5. Reordering the enum would move elements.
  int i = static_cast<int>(anchor);
  fx = static_cast<float>(i % 3) * 0.5f;
  fy = static_cast<float>(i / 3) * 0.5f;
}
}  // namespace

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Panel: return "panel";
    case Kind::Label: return "label";
    case Kind::Button: return "button";
    case Kind::Image: return "image";
    case Kind::Toggle: return "toggle";
    case Kind::TextInput: return "input";
  }
  return "element";
}

float Clamp01(float value) {
  // Must come before the clamp, whose comparisons are false for NaN and would hand it back.
  if (std::isnan(value)) return 0.0f;
  return std::clamp(value, 0.0f, 1.0f);
}

Element::Element(Kind kind, std::string name)
    : kind_(kind), name_(std::move(name)), id_(next_id.fetch_add(1)) {}

Element::~Element() = default;

std::string Element::Path() const {
  std::vector<const std::string*> names;
  // Stops at the element without a parent, which leaves the root's name out. Names are gathered
  // leaf first and joined in reverse.
  for (const Element* e = this; e->parent_; e = e->parent_) names.push_back(&e->name_);
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

void Element::CheckNewName(const std::string& name) const {
  // Lookups split paths at '/', so a name holding one could not be found. Add calls this before
  // building the child, so a refused name leaves the tree unchanged.
  if (name.empty() || name.find('/') != std::string::npos)
    throw UiError("bad element name \"" + name + "\" under \"" + Path() +
                  "\": names are not empty and hold no '/'");
  if (FindChild(name))
    throw UiError("\"" + Path() + "\" already has a child named \"" + name + "\"");
}

void Element::Adopt(std::unique_ptr<Element> child) {
  child->parent_ = this;
  // Growing the vector moves only the owning pointers, so the elements keep their addresses.
  children_.push_back(std::move(child));
}

Element* Element::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

Element* Element::Find(std::string_view path) const {
  const Element* at = this;
  // An empty path gives this element itself. A slash at the end is ignored ("A/" finds A), but a
  // doubled one asks for a child with an empty name and finds nothing.
  while (!path.empty()) {
    size_t slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    if (!at) return nullptr;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Element*>(at);
}

// Takes the same steps as Find, but keeps the last element reached so that the error can name it.
Element& Element::GetElement(std::string_view path) const {
  const Element* at = this;
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    const Element* next = at->FindChild(part);
    if (!next) {
      std::string where = at->Path();
      throw UiError("no element \"" + std::string(path) + "\": \"" +
                    (where.empty() ? std::string("(root)") : where) + "\" has no child \"" +
                    std::string(part) + "\"");
    }
    at = next;
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  return const_cast<Element&>(*at);
}

void Element::ThrowWrongKind(const Element& e, Kind wanted) {
  throw UiError("\"" + e.Path() + "\" is a " + std::string(KindName(e.kind())) + ", not a " +
                std::string(KindName(wanted)));
}

bool Element::Remove(std::string_view name) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c->name_ == name; });
  if (it == children_.end()) return false;
  // Detach first so that nothing reached during destruction sees a half-removed child.
  std::unique_ptr<Element> doomed = std::move(*it);
  // Later siblings move down one index. The subtree dies when the function returns, and references
  // into it die too.
  children_.erase(it);
  return true;
}

void Element::RemoveChildrenFrom(size_t index) {
  if (index >= children_.size()) return;
  // The tail leaves the list before it is destroyed, as in Remove. With 5 children, index 3 keeps
  // the first three.
  std::vector<std::unique_ptr<Element>> doomed(
      std::make_move_iterator(children_.begin() + static_cast<std::ptrdiff_t>(index)),
      std::make_move_iterator(children_.end()));
  children_.resize(index);
}

bool Element::Contains(const Element& other) const {
  // Climbing from `other` costs its depth, not the size of this subtree.
  for (const Element* e = &other; e; e = e->parent_)
    if (e == this) return true;
  return false;
}

bool Element::EffectivelyVisible() const {
  for (const Element* e = this; e; e = e->parent_)
    if (!e->visible_) return false;
  return true;
}

void Element::SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
float Element::alpha() const { return Clamp01(alpha_); }

float Element::EffectiveAlpha() const {
  float a = 1.0f;
  for (const Element* e = this; e; e = e->parent_) a *= e->alpha();
  return a;
}

bool Element::IsShown() const { return EffectivelyVisible() && EffectiveAlpha() > 0.0f; }

Rect Element::ScreenRect() const {
  // The root's own layout plays no part here.
  if (!parent_) return Rect{0, 0, kCanvasWidth, kCanvasHeight};  // the root fills the canvas
  return RectWithin(parent_->ScreenRect());
}

Rect Element::RectWithin(const Rect& outer) const {
  float fx, fy;
  AnchorFractions(layout_.anchor, fx, fy);
  Rect r;
  r.width = layout_.width;
  r.height = layout_.height;
  // The same fraction applies to both rects. With anchor Right, width 100 and x -20 in a 1280-wide
  // parent at 0: 1280 - 100 - 20 = 1160.
  r.x = outer.x + fx * outer.width - fx * r.width + layout_.x;
  r.y = outer.y + fy * outer.height - fy * r.height + layout_.y;
  return r;
}

}  // namespace engine::ui
