/*
 * Applies player input to the element tree and prints the shown tree as text. Input by path is
 * first checked against what a player could do, then changes the control or runs its handler; a
 * pointer click is turned into a path and takes the same route. The topmost shown popup limits
 * what can be reached, and the shared list of busy ids stops a control from being entered again
 * while its handler runs. A handler may destroy the root, so what is needed during or after the
 * call is copied or shared beforehand.
 */
#include "engine/ui/ui_root.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"

namespace engine::ui {

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

bool Interactable(const Element& e) {
  // Each cast relies on the kind matching the class. Kinds without an enabled state count as
  // interactable.
  switch (e.kind()) {
    case Kind::Button: return static_cast<const Button&>(e).interactable();
    case Kind::Toggle: return static_cast<const Toggle&>(e).interactable();
    case Kind::TextInput: return static_cast<const TextInput&>(e).interactable();
    default: return true;
  }
}

// Visits the shown elements below `e` (not `e` itself) in drawing order: parents before
// children, earlier siblings before later ones. Hidden or faded-out subtrees are skipped.
template <class F>
void ForEachShownBelow(const Element& e, const F& visit) {
  // The starting element's own visibility is not tested, so a caller that cares must check it.
  for (size_t i = 0; i < e.ChildCount(); ++i) {
    const Element& child = e.ChildAt(i);
    if (!child.visible() || child.alpha() <= 0.0f) continue;
    visit(child);
    ForEachShownBelow(child, visit);
  }
}

// Pops the control whose handler ran, also when the handler throws.
class BusyScope {
 public:
  BusyScope(std::shared_ptr<std::vector<uint64_t>> busy, uint64_t id) : busy_(std::move(busy)) {
    // Nested inputs end in reverse order, so the last id is the scope's own when it pops. Holding
    // a share of the list keeps that pop valid after the root is gone.
    busy_->push_back(id);
  }
  ~BusyScope() { busy_->pop_back(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  std::shared_ptr<std::vector<uint64_t>> busy_;
};

void AppendEscaped(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // would be escaped as control characters. Byte 0x1b comes out as \x1b.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::string TwoDecimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

// Writes one line. Apart from a toggle's on or off, states are added only when they differ from
// the plain case, such as disabled, modal or partly faded.
void DescribeOne(std::string& out, const Element& e, const std::string& path) {
  out += path;
  out += ": ";
  switch (e.kind()) {
    case Kind::Panel:
      out += "panel";
      break;
    case Kind::Label:
      AppendEscaped(out, static_cast<const Label&>(e).text());
      break;
    case Kind::Button: {
      const auto& b = static_cast<const Button&>(e);
      out += "button ";
      AppendEscaped(out, b.text());
      if (!b.interactable()) out += " disabled";
      break;
    }
    case Kind::Image: {
      const auto& img = static_cast<const Image&>(e);
      out += "image ";
      AppendEscaped(out, img.picture());
      if (img.fill() < 1.0f) out += " fill " + TwoDecimals(img.fill());
      break;
    }
    case Kind::Toggle: {
      const auto& t = static_cast<const Toggle&>(e);
      out += "toggle ";
      AppendEscaped(out, t.text());
      out += t.on() ? " on" : " off";
      if (!t.interactable()) out += " disabled";
      break;
    }
    case Kind::TextInput: {
      const auto& in = static_cast<const TextInput&>(e);
      out += "input ";
      AppendEscaped(out, in.text());
      if (in.max_length() > 0) out += " max " + std::to_string(in.max_length());
      if (!in.interactable()) out += " disabled";
      break;
    }
  }
  if (e.modal()) out += " modal";
  if (!e.colour().empty()) out += " colour " + e.colour();
  // This is the element's own alpha, not the product with its ancestors: 0.5 inside a parent at
  // 0.5 prints 0.50.
  if (e.alpha() < 1.0f) out += " alpha " + TwoDecimals(e.alpha());
  out += '\n';
}

void DescribeBelow(std::string& out, const Element& e, const std::string& path) {
  for (size_t i = 0; i < e.ChildCount(); ++i) {
    const Element& child = e.ChildAt(i);
    if (!child.visible() || child.alpha() <= 0.0f) continue;
    // The path grows on the way down, which saves a climb for each element; the empty case avoids
    // a leading slash below the root.
    std::string child_path = path.empty() ? child.name() : path + "/" + child.name();
    DescribeOne(out, child, child_path);
    DescribeBelow(out, child, child_path);
  }
}

// Reason why `e` cannot take input as a control of `kind` while `top` is the shown popup.
std::string WhyNot(const Element& e, Kind kind, const Element* top,
                   const std::vector<uint64_t>& busy) {
  std::string path = e.Path();
  // The kind is settled first because the button cast further down depends on it. The order of the
  // checks also decides which reason is given when several apply.
  if (e.kind() != kind)
    return Quoted(path) + " is a " + std::string(KindName(e.kind())) + ", not a " +
           std::string(KindName(kind));
  for (const Element* at = &e; at; at = at->parent()) {
    if (at->visible()) continue;
    if (at == &e) return Quoted(path) + " is hidden";
    return Quoted(path) + " is inside hidden " + Quoted(at->Path());
  }
  if (e.EffectiveAlpha() <= 0.0f) return Quoted(path) + " is faded out";
  if (!Interactable(e)) return Quoted(path) + " is disabled";
  // Only buttons are refused here for having no handler. A toggle without one can still flip, and
  // an input can still be typed into; Submit makes its own check.
  if (kind == Kind::Button && !static_cast<const Button&>(e).has_handler())
    return Quoted(path) + " has no handler";
  // The popup and everything below it pass; all other elements count as behind it.
  if (top && !top->Contains(e)) return Quoted(path) + " is behind popup " + Quoted(top->Path());
  // Ids are compared, not paths, so a new control built under the same name during the handler is
  // not taken for the busy one.
  if (std::find(busy.begin(), busy.end(), e.id()) != busy.end())
    return Quoted(path) + " is already handling an input";
  return {};
}

}  // namespace

// The empty name is possible because the root is built directly and skips the name check in Add.
UiRoot::UiRoot() : root_(std::make_unique<Panel>("")) {
  root_->SetLayout({Anchor::TopLeft, 0, 0, kCanvasWidth, kCanvasHeight});
}

// Screens go while the tree is still whole, since their destructors may use its elements.
UiRoot::~UiRoot() { screens_.Clear(); }

Outcome UiRoot::Refuse(std::string reason) const {
  log::Warn("ui: " + reason);
  return {false, std::move(reason)};
}

const Element* UiRoot::TopModal() const {
  const Element* top = nullptr;
  ForEachShownBelow(*root_, [&](const Element& e) {
    // Each later match replaces the earlier one, so the popup drawn last wins, including one
    // nested in another.
    if (e.modal()) top = &e;
  });
  return top;
}

std::string UiRoot::WhyNotUsable(std::string_view path, Kind kind) const {
  const Element* e = root_->Find(path);
  if (!e) {
    try {
      // Find gives no reason, so Get repeats the failed walk for the message in its exception,
      // which names the missing part.
      root_->Get(path);
    } catch (const UiError& missing) {
      return missing.what();
    }
  }
  return WhyNot(*e, kind, TopModal(), *busy_);
}

std::vector<std::string> UiRoot::Usable(Kind kind) const {
  std::vector<std::string> paths;
  // Found once for the whole walk, as each search visits the shown tree.
  const Element* top = TopModal();
  ForEachShownBelow(*root_, [&](const Element& e) {
    if (e.kind() == kind && WhyNot(e, kind, top, *busy_).empty()) paths.push_back(e.Path());
  });
  return paths;
}

Outcome UiRoot::Click(std::string_view path) {
  if (std::string why = WhyNotUsable(path, Kind::Button); !why.empty()) return Refuse(why);
  // The check above has shown that the path exists and holds a button, so neither the lookup nor
  // the cast can fail.
  auto& button = static_cast<Button&>(*root_->Find(path));
  // A copy runs, so the handler may remove its own button (and so itself) safely.
  Button::Handler handler = button.handler_;
  BusyScope busy(busy_, button.id());
  if (onPress) onPress(path);
  handler();
  // Built without reading any member, as the handler may have destroyed this root.
  return {true, {}};
}

void UiRoot::ClickOrThrow(std::string_view path) {
  Outcome outcome = Click(path);
  if (!outcome) throw UiError("cannot click: " + outcome.reason);
}

Outcome UiRoot::SetToggle(std::string_view path, bool on) {
  if (std::string why = WhyNotUsable(path, Kind::Toggle); !why.empty()) return Refuse(why);
  auto& toggle = static_cast<Toggle&>(*root_->Find(path));
  // Asking for the present state succeeds without calling onPress or the handler.
  if (toggle.on_ == on) return {true, {}};
  // Set before the callbacks, so a handler that reads the toggle sees the new state.
  toggle.on_ = on;
  if (onPress) onPress(path);
  if (!toggle.handler_) return {true, {}};
  Toggle::Handler handler = toggle.handler_;
  BusyScope busy(busy_, toggle.id());
  handler(on);
  return {true, {}};
}

Outcome UiRoot::TypeText(std::string_view path, std::string_view text) {
  if (std::string why = WhyNotUsable(path, Kind::TextInput); !why.empty()) return Refuse(why);
  auto& input = static_cast<TextInput&>(*root_->Find(path));
  input.SetText(input.text() + std::string(text));
  return {true, {}};
}

Outcome UiRoot::Submit(std::string_view path) {
  if (std::string why = WhyNotUsable(path, Kind::TextInput); !why.empty()) return Refuse(why);
  auto& input = static_cast<TextInput&>(*root_->Find(path));
  if (!input.handler_) return Refuse(Quoted(input.Path()) + " has no submit handler");
  TextInput::Handler handler = input.handler_;
  std::string text = input.text();  // the handler may clear or remove the field
  BusyScope busy(busy_, input.id());
  handler(text);
  return {true, {}};
}

Element* UiRoot::ElementAt(float x, float y) const {
  const Element* top = TopModal();
  // With a popup up, the search begins at it, so nothing outside is considered.
  const Element* start = top ? top : root_.get();
  const Element* hit = nullptr;
  if (!root_->IsShown()) return nullptr;
  // Rects are carried down the walk so that each is computed once.
  struct Walk {
    float x, y;
    const Element*& hit;
    void operator()(const Element& e, const Rect& rect) const {
      for (size_t i = 0; i < e.ChildCount(); ++i) {
        const Element& child = e.ChildAt(i);
        if (!child.visible() || child.alpha() <= 0.0f) continue;
        Rect r = child.RectWithin(rect);
        // Later elements are drawn on top, so the last match is kept. The walk goes on into
        // children even when the point misses this rect, because a child may lie outside its
        // parent.
        if (child.blocks_pointer() && r.Contains(x, y)) hit = &child;
        (*this)(child, r);
      }
    }
  };
  Walk{x, y, hit}(*start, start->ScreenRect());
  // The walk tests only what is below its start, so the popup itself is filled in here; without a
  // popup this stays null.
  if (!hit) hit = top;  // a popup swallows taps outside its controls
  return const_cast<Element*>(hit);
}

Outcome UiRoot::ClickAt(float x, float y) {
  Element* e = ElementAt(x, y);
  std::string where = "(" + TwoDecimals(x) + ", " + TwoDecimals(y) + ")";
  if (!e) return Refuse("nothing to press at " + where);
  // Going through Click applies the usual checks, so a disabled button found at the point is
  // refused with its reason.
  if (e->kind() == Kind::Button) return Click(e->Path());
  if (e->kind() == Kind::Toggle) return SetToggle(e->Path(), !static_cast<Toggle*>(e)->on());
  return Refuse(Quoted(e->Path()) + " at " + where + " is a " + std::string(KindName(e->kind())) +
                ", nothing to press");
}

std::string UiRoot::Describe(std::string_view under) const {
  std::string out;
  if (under.empty()) {
    // The root gets no line of its own.
    if (root_->IsShown()) DescribeBelow(out, *root_, "");
    return out;
  }
  const Element& start = root_->Get(under);
  // IsShown also covers the ancestors, which the walk below never looks at. A hidden start gives
  // an empty text, while an unknown path has already thrown UiError.
  if (!start.IsShown()) return out;
  std::string path = start.Path();
  DescribeOne(out, start, path);
  DescribeBelow(out, start, path);
  return out;
}

}  // namespace engine::ui
