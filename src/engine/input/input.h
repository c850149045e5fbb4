#pragma once
// Per-frame input state: keys, the mouse pointer and touches, each with what changed during
// the current frame. BeginFrame() moves to the next frame and applies that frame's events
// from the source, so everything read during a frame sees the same state.
//
// Keys and buttons: GetKeyDown is true on the frame the key went down, GetKeyUp on the frame
// it came up, GetKey while it is held. A press and release inside one frame gives Down, Up
// and GetKey all true for that frame, so a short tap is never lost. A repeated down while
// held, or an up while not held, changes nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/input_source.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  ScreenPoint position;        // where the finger is now
  ScreenPoint start_position;  // where it touched down
  ScreenPoint delta;           // movement during this frame
  bool began = false;          // touched down this frame
  bool moved = false;          // moved this frame
  bool ended = false;          // lifted this frame (the touch is gone next frame)

  // Ended wins over Began (a tap inside one frame), Began over Moved.
  TouchPhase Phase() const {
    if (ended) return TouchPhase::Ended;
    if (began) return TouchPhase::Began;
    return moved ? TouchPhase::Moved : TouchPhase::Stationary;
  }
};

class Input {
 public:
  explicit Input(InputSource* source = nullptr) : source_(source) {}

  void SetSource(InputSource* source) { source_ = source; }
  InputSource* source() const { return source_; }

  // Everything held and where the pointer and the touches are, with this frame's changes:
  // saved and put back to run a stretch of play again from the same input state. The source
  // and the frame count are not part of it.
  struct State {
    std::array<bool, kKeyCount * 3> keys{};
    std::array<bool, kMouseButtonCount * 3> buttons{};
    std::array<ScreenPoint, kMouseButtonCount> pressAt{}, releaseAt{};
    ScreenPoint pointer, pointerAtStart;
    std::vector<Touch> touches;
    std::vector<ScreenPoint> touchAtStart;
  };
  State SaveState() const;
  void RestoreState(const State& state);
  // Starts the next frame (the first call starts frame 0) and applies its events.
  void BeginFrame();
  // The same, with the events given directly instead of polled from the source.
  void BeginFrame(const std::vector<InputEvent>& events);
  // The current frame; -1 before the first BeginFrame.
  int64_t Frame() const { return frame_; }
  // Back to the state before the first frame: nothing held, no touches.
  void Reset();

  bool GetKeyDown(Key key) const { return Edge(key).down; }
  bool GetKey(Key key) const { return Edge(key).held || Edge(key).down; }
  bool GetKeyUp(Key key) const { return Edge(key).up; }
  bool AnyKeyDown() const;

  ScreenPoint PointerPosition() const { return pointer_; }
  ScreenPoint PointerDelta() const { return {pointer_.x - pointer_at_start_.x, pointer_.y - pointer_at_start_.y}; }
  bool GetButtonDown(MouseButton b) const { return Edge(b).down; }
  bool GetButton(MouseButton b) const { return Edge(b).held || Edge(b).down; }
  bool GetButtonUp(MouseButton b) const { return Edge(b).up; }
  // Where the button last went down and came up.
  ScreenPoint PressPosition(MouseButton b) const { return press_at_[Index(b)]; }
  ScreenPoint ReleasePosition(MouseButton b) const { return release_at_[Index(b)]; }

  // The touches of this frame in the order they began, including those that ended this frame.
  const std::vector<Touch>& Touches() const { return touches_; }
  // The live touch with this id (or the one that ended this frame); null when none.
  const Touch* FindTouch(int id) const;
  // Touches still on the screen after this frame's events.
  int ActiveTouchCount() const;
  // The primary pointer is held: the left mouse button or any finger on the screen.
  bool PrimaryHeld() const { return GetButton(MouseButton::Left) || ActiveTouchCount() > 0; }

 private:
  struct EdgeState {
    bool held = false, down = false, up = false;
  };
  static int Index(Key k) { return static_cast<int>(k); }
  static int Index(MouseButton b) { return static_cast<int>(b); }
  const EdgeState& Edge(Key k) const;
  const EdgeState& Edge(MouseButton b) const;
  static void Press(EdgeState& s);
  static void Release(EdgeState& s);
  void StartFrame();
  void Apply(const InputEvent& e);
  Touch* LiveTouch(int id);

  InputSource* source_ = nullptr;
  int64_t frame_ = -1;
  std::array<EdgeState, kKeyCount> keys_{};
  std::array<EdgeState, kMouseButtonCount> buttons_{};
  std::array<ScreenPoint, kMouseButtonCount> press_at_{}, release_at_{};
  ScreenPoint pointer_, pointer_at_start_;
  std::vector<Touch> touches_;
  std::vector<ScreenPoint> touch_at_start_;  // parallel to touches_: position when the frame began
  std::vector<InputEvent> scratch_;
};

}  // namespace engine
