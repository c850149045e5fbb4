/*
 * Checks the text form of input events, one event to a line: a frame number, an event name and its
 * arguments. Parsing gives either a list of stamped events or an error that names the line, and
 * formatting turns a list back into text that parses to an equal list. Key names are checked on
 * their own in both directions.
 */
#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"

using namespace engine;

TEST(InputScript, ParsesEveryEventKind) {
  // The text also covers what the parser has to skip or tolerate: a comment line, a blank line, a
  // comment after an event, a key in lower case and a line ending in \r\n.
  auto r = ParseInputScript(
      "# a short run\n"
      "\n"
      "12 key_down s   # keys by name, any case\n"
      "14 key_up Left\n"
      "20 pointer_move 310 -2.5\n"
      "21 button_down right 1 2\n"
      "22 button_up middle 3 4\n"
      "30 touch_begin 7 100 200\n"
      "31 touch_move 7 120.75 260\n"
      "32 touch_end 7 120.75 260\r\n");
  ASSERT_TRUE(r.ok()) << r.error;
  std::vector<StampedEvent> expected = {
      {12, InputEvent::KeyDown(Key::S)},
      {14, InputEvent::KeyUp(Key::Left)},
      {20, InputEvent::PointerMove({310, -2.5f})},
      {21, InputEvent::ButtonDown(MouseButton::Right, {1, 2})},
      {22, InputEvent::ButtonUp(MouseButton::Middle, {3, 4})},
      {30, InputEvent::TouchBegin(7, {100, 200})},
      {31, InputEvent::TouchMove(7, {120.75f, 260})},
      {32, InputEvent::TouchEnd(7, {120.75f, 260})},
  };
  EXPECT_EQ(r.events, expected);
  // Written back and read again it is the same.
  auto again = ParseInputScript(FormatInputScript(r.events));
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(again.events, expected);
}

TEST(InputScript, FloatsSurviveTheTextExactly) {
  // Neither 0.1f nor 1.0f / 3.0f has a short exact decimal form, and the comparison is exact, so
  // the writer must print enough digits to get the same float back.
  std::vector<StampedEvent> events = {{3, InputEvent::TouchMove(1, {0.1f, 1.0f / 3.0f})},
                                      {4, InputEvent::PointerMove({123456.789f, -1e-7f})}};
  auto r = ParseInputScript(FormatInputScript(events));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.events, events);
}

TEST(InputScript, BadLinesNameTheLineAndKeepNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1 key_down S\nx key_down S\n", "line 2: bad frame \"x\""},
      {"-4 key_down S\n", "line 1: bad frame \"-4\""},
      {"5\n", "line 1: missing event after the frame"},
      {"5 jump\n", "line 1: unknown event \"jump\""},
      {"5 key_down Shift\n", "line 1: unknown key \"Shift\""},
      {"5 key_down None\n", "line 1: unknown key \"None\""},
      {"5 key_down\n", "line 1: key_down takes 1 argument"},
      {"5 touch_begin 1 2\n", "line 1: touch_begin takes 3 arguments"},
      {"5 touch_begin one 2 3\n", "line 1: bad touch id \"one\""},
      {"5 pointer_move 1 nan\n", "line 1: bad position \"1 nan\""},
      {"5 pointer_move 1 inf\n", "line 1: bad position \"1 inf\""},
      {"5 button_down thumb 1 2\n", "line 1: unknown button \"thumb\""},
      {"\n\n\n7 pointer_move 1 2 3\n", "line 4: pointer_move takes 2 arguments"},
  };
  for (const auto& c : cases) {
    auto r = ParseInputScript(c.text);
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_TRUE(r.events.empty()) << c.text;
    std::string error;
    // The script loader has to refuse the same text and hand the parser's message on unchanged.
    EXPECT_FALSE(ScriptedInput::FromText(c.text, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(InputScript, KeyNamesRoundTrip) {
  // Starts at 1, so the enumerator with value 0 is left out of the round trip.
  for (int k = 1; k < kKeyCount; ++k) {
    Key key = static_cast<Key>(k);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  EXPECT_EQ(KeyFromName("escape"), Key::Escape);
  EXPECT_EQ(KeyFromName("7"), Key::Digit7);
  EXPECT_FALSE(KeyFromName(""));
}
