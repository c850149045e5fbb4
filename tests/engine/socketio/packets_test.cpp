/*
 * Checks the text framing of the two protocol layers without a network. The outer Engine.IO layer
 * puts one type digit before its data, and the data of a message is itself a Socket.IO packet,
 * which has its own type digit, optional namespace, optional acknowledgement id and JSON payload.
 * Decoding yields an empty result for malformed input, so the tests assert that a packet exists
 * before reading its fields. Encoding is compared with exact text and also fed back through the
 * decoder.
 */
#include "engine/socketio/packets.h"

#include <gtest/gtest.h>

namespace engine::socketio {
namespace {

using nlohmann::json;

TEST(SocketIOPackets, DecodesWhatAServerSends) {
  struct Case {
    const char* text;
    SocketType type;
    const char* nsp;
    std::optional<int64_t> id;
    json data;
  };
  // The digits after the type are the id: "212[...]" is type 2 with id 12, and "37[...]" is type 3
  // with id 7. A namespace ends at its comma, so "2/admin,3[...]" has id 3; without one it is "/".
  const Case cases[] = {
      {"0{\"sid\":\"abc\"}", SocketType::Connect, "/", std::nullopt, json{{"sid", "abc"}}},
      {"0", SocketType::Connect, "/", std::nullopt, nullptr},
      {"2[\"game start\"]", SocketType::Event, "/", std::nullopt, json::array({"game start"})},
      {"2[\"countdown\",5]", SocketType::Event, "/", std::nullopt, json::array({"countdown", 5})},
      {"212[\"x\",{\"a\":1}]", SocketType::Event, "/", 12, json::array({"x", {{"a", 1}}})},
      {"2/admin,3[\"x\"]", SocketType::Event, "/admin", 3, json::array({"x"})},
      {"37[{\"ok\":true}]", SocketType::Ack, "/", 7, json::array({{{"ok", true}}})},
      {"1", SocketType::Disconnect, "/", std::nullopt, nullptr},
      {"4{\"message\":\"no\"}", SocketType::ConnectError, "/", std::nullopt, json{{"message", "no"}}},
  };
  for (const auto& c : cases) {
    auto p = DecodeSocket(c.text);
    ASSERT_TRUE(p) << c.text;
    EXPECT_EQ(p->type, c.type) << c.text;
    EXPECT_EQ(p->nsp, c.nsp) << c.text;
    EXPECT_EQ(p->id, c.id) << c.text;
    EXPECT_EQ(p->data, c.data) << c.text;
  }
}

TEST(SocketIOPackets, RefusesMalformedAndBinaryPackets) {
  // Events need a non-empty array that starts with a string, an acknowledgement needs an id, and a
  // connect payload may not be an array. The 16-digit id would fit in int64_t but is still
  // refused.
  for (const char* bad : {"", "9[\"x\"]", "2", "2{\"a\":1}", "2[1,2]", "2[]", "2[\"x\"", "3[\"no id\"]",
                          "51-[\"x\",{\"_placeholder\":true,\"num\":0}]", "0[1]",
                          "21234567890123456[\"x\"]", "2[\"\xff\xfe\"]"}) {
    EXPECT_FALSE(DecodeSocket(bad)) << bad;
  }
}

TEST(SocketIOPackets, EncodesEventsAsTheServerReadsThem) {
  // Null data leaves the array with the name alone, not with a trailing null.
  EXPECT_EQ(EncodeSocket(EventPacket("match start", nullptr)), "2[\"match start\"]");
  EXPECT_EQ(EncodeSocket(EventPacket("player connect", {{"playerID", 7}}, 3)),
            "23[\"player connect\",{\"playerID\":7}]");
  SocketPacket connect;
  connect.type = SocketType::Connect;
  EXPECT_EQ(EncodeSocket(connect), "0");
  // Text that is not UTF-8 goes out replaced, never as an exception.
  EXPECT_NO_THROW(EncodeSocket(EventPacket("x", {{"name", std::string("\xff")}})));
  // What is encoded decodes to the same packet.
  auto round = DecodeSocket(EncodeSocket(EventPacket("game update", {{"score", "12"}}, 42)));
  ASSERT_TRUE(round);
  EXPECT_EQ(round->id, 42);
  EXPECT_EQ(round->data[1]["score"], "12");
}

TEST(EngineIOPackets, OpenPacketAndFraming) {
  auto open = DecodeOpen(R"({"sid":"s1","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":4096})");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->sid, "s1");
  EXPECT_EQ(open->ping_interval_ms, 300);
  EXPECT_EQ(open->ping_timeout_ms, 200);
  EXPECT_EQ(open->max_payload, 4096);
  // A missing or non-text sid, a negative interval and a timeout given as text are each refused.
  for (const char* bad : {"", "{}", "[1]", R"({"sid":1})", R"({"sid":"s","pingInterval":-5})",
                          R"({"sid":"s","pingTimeout":"20"})"}) {
    EXPECT_FALSE(DecodeOpen(bad)) << bad;
  }
  auto ping = DecodeEngine("2");
  ASSERT_TRUE(ping);
  EXPECT_EQ(ping->type, EngineType::Ping);
  auto msg = DecodeEngine("42[\"x\"]");
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->type, EngineType::Message);
  // Only the outer 4 is removed; the remaining 2 belongs to the inner packet and is left for
  // DecodeSocket.
  EXPECT_EQ(msg->data, "2[\"x\"]");
  EXPECT_FALSE(DecodeEngine(""));
  EXPECT_FALSE(DecodeEngine("7"));
  EXPECT_EQ(EncodeEngine(EngineType::Pong), "3");
}

}  // namespace
}  // namespace engine::socketio
