// The Socket.IO client against the real multiplayer server on loopback.
#include "engine/socketio/client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "support/multiplayer_server.h"

namespace engine::socketio {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

using testsupport::PumpUntil;

// A client that remembers every event it got.
struct Recorder {
  // The handlers capture this, so a Recorder has to stay at one address while its client can still
  // call them. They are registered in the constructor body, when the counters and lists below
  // already exist.
  Recorder(MainLoopQueue& queue, ClientOptions options) : client(queue, std::move(options)) {
    client.OnConnect([this] { ++connects; });
    client.OnDisconnect([this](const std::string& r) { disconnects.push_back(r); });
    client.OnError([this](const std::string& e) { errors.push_back(e); });
  }
  // An event is kept only if Record was called for its name first; Count gives 0 for a name that
  // was never recorded. The handler holds its own copy of the name because it outlives this call.
  void Record(const std::string& event) {
    client.On(event, [this, event](const json& p) { got.emplace_back(event, p); });
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& [e, p] : got) n += e == event;
    return n;
  }
  json Last(const std::string& event) const {
    // Searches from the back, so with several events of one name the newest wins.
    for (auto it = got.rbegin(); it != got.rend(); ++it)
      if (it->first == event) return it->second;
    // A missing event comes back as JSON null, so a comparison with the expected payload fails
    // instead of reading past the list.
    return nullptr;
  }
  Client client;
  int connects = 0;
  std::vector<std::string> disconnects;
  std::vector<std::string> errors;
  std::vector<std::pair<std::string, json>> got;
};

ClientOptions Options(const testsupport::MultiplayerServer& server) {
  ClientOptions o;
  o.url = server.Url();
  // Short delays let the reconnect test see several failed attempts within one PumpUntil wait.
  // Options not set here keep their defaults, reconnection included, and tests that need otherwise
  // change their own copy.
  o.reconnection_delay = 50ms;
  o.reconnection_delay_max = 200ms;
  return o;
}

TEST(SocketIOEndpoint, ParsesServerAddresses) {
  auto e = ParseEndpoint("http://127.0.0.1:3000");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->host, "127.0.0.1");
  EXPECT_EQ(e->port, "3000");
  EXPECT_EQ(e->path, "/socket.io/");
  auto p = ParseEndpoint("ws://localhost/rooms");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->port, "80");
  EXPECT_EQ(p->path, "/rooms/");
  // In order: empty text, no scheme, a scheme that is not accepted, no host, a letter inside the
  // port, and an empty port after the colon.
  for (const char* bad : {"", "127.0.0.1:3000", "ftp://x:1", "http://:3000", "http://x:30a0", "http://x:"})
    EXPECT_FALSE(ParseEndpoint(bad)) << bad;
}

TEST(SocketIOClient, ConnectsOnlyWhenToldAndTradesEventsWithAcknowledgements) {
  testsupport::MultiplayerServer server;
  MainLoopQueue queue;
  Recorder r(queue, Options(server));
  r.Record("player connected");
  // The wait and the pump give an unasked-for connection the chance to show up; checking State
  // straight away would prove little.
  std::this_thread::sleep_for(100ms);
  queue.Pump();
  EXPECT_EQ(r.client.State(), ClientState::Disconnected);
  EXPECT_EQ(r.connects, 0);
  // Sent before the connection opens, it waits and goes out once it does.
  r.client.Emit("player connect", {{"playerID", 5}});
  r.client.Connect();
  ASSERT_TRUE(PumpUntil(queue, [&] { return r.Count("player connected") == 1; })) << server.Log();
  EXPECT_EQ(r.connects, 1);
  EXPECT_TRUE(r.client.Connected());
  EXPECT_EQ(r.Last("player connected")["winCoins5"], json::array({1000, 800, 600, 400, 200}));
  // Both start as JSON null, which doubles as "no answer yet" in the wait below.
  json taken, refused;
  r.client.Emit("player connect", {{"playerID", 5}}, [&](const json& a) { taken = a; });
  // This client never entered a room, so the server must refuse, and the refusal arrives through
  // the same acknowledgement as a success would.
  r.client.Emit("match start", nullptr, [&](const json& a) { refused = a; });
  ASSERT_TRUE(PumpUntil(queue, [&] { return !taken.is_null() && !refused.is_null(); }));
  // An acknowledgement carries an array of arguments, here [{"ok":true}], which is why the refusal
  // is read through refused[0].
  EXPECT_EQ(taken, json::array({{{"ok", true}}}));
  EXPECT_EQ(refused[0]["ok"], false);
  EXPECT_EQ(refused[0]["reason"], "not in a room");
  r.client.Disconnect();
  ASSERT_TRUE(PumpUntil(queue, [&] { return r.client.State() == ClientState::Disconnected; }));
  // Comparing the whole list also shows that the client's own Disconnect is reported once and not
  // twice.
  EXPECT_EQ(r.disconnects, std::vector<std::string>{"io client disconnect"});
}

TEST(SocketIOClient, TwoClientsPlayARoomThroughEveryEvent) {
  testsupport::MultiplayerServer server;
  MainLoopQueue queue;
  // Both clients share one queue, so a single PumpUntil moves both sides of the room forward.
  Recorder a(queue, Options(server)), b(queue, Options(server));
  for (auto* r : {&a, &b})
    for (const char* e : {"player connected", "room info", "room found", "room not found", "player entered room",
                          "countdown", "game start", "game update", "game next ball", "game finish",
                          "emoticon recieve", "player exit room", "countdown rematch", "game abandoned"})
      r->Record(e);
  a.client.Connect();
  b.client.Connect();
  // One id goes out as a number and the other as text; the server has to answer both.
  a.client.Emit("player connect", {{"playerID", 11}});
  b.client.Emit("player connect", {{"playerID", "12"}});
  ASSERT_TRUE(PumpUntil(queue, [&] { return a.Count("player connected") && b.Count("player connected"); }));
  a.client.Emit("create room", {{"playerID", 11}, {"playerName", "Asha"}, {"roomOvers", 2}});
  ASSERT_TRUE(PumpUntil(queue, [&] { return a.Count("room info") == 1; }));
  // The server picks the room's id, so b can only learn it from a's "room info".
  std::string room = a.Last("room info")["roomID"];
  // A wrong id comes first, to show that a refused join leaves b able to join the right room
  // afterwards.
  b.client.Emit("join room", {{"playerID", 12}, {"playerName", "Ben"}, {"roomID", "ZZZZZZ"}});
  ASSERT_TRUE(PumpUntil(queue, [&] { return b.Count("room not found") == 1; }));
  b.client.Emit("join room", {{"playerID", 12}, {"playerName", "Ben"}, {"roomID", room}});
  ASSERT_TRUE(PumpUntil(queue, [&] { return b.Count("room info") == 1 && a.Count("player entered room") == 1; }));
  EXPECT_EQ(b.Count("room found"), 1);
  // The player list is flat text of id and name pairs, with the room's creator ahead of the player
  // who joined.
  EXPECT_EQ(b.Last("room info")["playerList"], "11|Asha|12|Ben");
  EXPECT_EQ(b.Last("room info")["ballParameters"], a.Last("room info")["ballParameters"]);
  EXPECT_EQ(a.Last("player entered room"), (json{{"playerName", "Ben"}, {"playerID", 12}}));
  b.client.Emit("emoticon send", {{"playerID", 12}, {"emoticonindex", 2}});
  ASSERT_TRUE(PumpUntil(queue, [&] { return a.Count("emoticon recieve") == 1; }));
  EXPECT_EQ(a.Last("emoticon recieve"), (json{{"playerID", 12}, {"emoticonindex", 2}}));
  a.client.Emit("match start");
  ASSERT_TRUE(PumpUntil(queue, [&] { return a.Count("game start") && b.Count("game start"); }));
  EXPECT_GE(b.Count("countdown"), 1);
  // Both bat twelve balls; a hits 2 a ball, b is out on every third.
  int b_wickets = 0;
  for (int ball = 1; ball <= 12; ++ball) {
    if (ball % 3 == 0) ++b_wickets;
    // Scores are running totals sent as text: on ball 12 a sends "24", and b's wickets have gone
    // up at balls 3, 6, 9 and 12, making 4.
    a.client.Emit("match score", {{"playerID", 11}, {"playerName", "Asha"}, {"score", std::to_string(2 * ball)},
                                  {"wickets", 0}, {"lastBallScore", 2}, {"balls", ball}});
    b.client.Emit("match score", {{"playerID", 12}, {"playerName", "Ben"}, {"score", "0"},
                                  {"wickets", b_wickets}, {"lastBallScore", 0}, {"balls", ball}});
    // "game next ball" is awaited after both scores are in, which keeps the players in step. The
    // twelfth ball ends the two-over match, so "game finish" is awaited after the loop instead.
    if (ball < 12) {
      ASSERT_TRUE(PumpUntil(queue, [&] { return a.Count("game next ball") == ball && b.Count("game next ball") == ball; }))
          << server.Log();
    }
  }
  ASSERT_TRUE(PumpUntil(queue, [&] { return a.Count("game finish") && b.Count("game finish"); })) << server.Log();
  // One update for each of b's twelve scores. What a receives leaves out the name and the ball
  // number that b sent.
  EXPECT_EQ(a.Count("game update"), 12);
  EXPECT_EQ(a.Last("game update"), (json{{"playerID", 12}, {"score", "0"}, {"wickets", 4}, {"lastBallScore", 0}}));
  json table = a.Last("game finish");
  EXPECT_EQ(table, b.Last("game finish"));
  // The runs come back as numbers although they were sent as text, and the higher total is ranked
  // first.
  EXPECT_EQ(table, json::parse(R"([{"id":11,"name":"Asha","runs":24,"wickets":0,"rank":1},
                                    {"id":12,"name":"Ben","runs":0,"wickets":4,"rank":2}])"));
  // Again: both ask for a rematch and a new room starts.
  for (auto* r : {&a, &b}) r->client.Emit("rematch room");
  // Counts run over the Recorder's whole life, so 2 means the second room. Nobody emits "match
  // start" this time: the rematch starts by itself.
  ASSERT_TRUE(PumpUntil(queue, [&] { return a.Count("room info") == 2 && b.Count("game start") == 2; }));
  EXPECT_GE(b.Count("countdown rematch"), 1);
  b.client.Emit("exit room", {{"playerID", 12}});
  ASSERT_TRUE(PumpUntil(queue, [&] { return a.Count("player exit room") == 1; }));
  EXPECT_EQ(a.Last("player exit room"), (json{{"playerID", 12}}));
}

TEST(SocketIOClient, ReportsAServerKilledMidRoomAndReconnectsWhenItIsBack) {
  auto server = std::make_unique<testsupport::MultiplayerServer>();
  // Remembered before the kill, because the client goes on trying the same address and the
  // replacement server must listen there.
  int port = server->Port();
  MainLoopQueue queue;
  Recorder r(queue, Options(*server));
  r.Record("room info");
  r.Record("player connected");
  // Each time the connection opens the player says who he is again.
  r.client.OnConnect([&] {
    // This handler stands in for the one Recorder set, so it has to do the counting itself; the
    // check for exactly 2 connects at the end relies on that.
    ++r.connects;
    r.client.Emit("player connect", {{"playerID", 21}});
  });
  r.client.Connect();
  ASSERT_TRUE(PumpUntil(queue, [&] { return r.Count("player connected") == 1; }));
  r.client.Emit("find room", {{"playerID", 21}, {"playerName", "Cal"}, {"roomOvers", 5}});
  ASSERT_TRUE(PumpUntil(queue, [&] { return r.Count("room info") == 1; }));
  server->Kill();
  ASSERT_TRUE(PumpUntil(queue, [&] { return !r.disconnects.empty(); }));
  EXPECT_EQ(r.disconnects[0], "transport close");
  // Reconnection is on, so a lost server leads to Connecting and not to Disconnected.
  EXPECT_EQ(r.client.State(), ClientState::Connecting);
  // While it is down the attempts fail and are retried.
  ASSERT_TRUE(PumpUntil(queue, [&] { return r.client.ReconnectAttempts() >= 2; }));
  EXPECT_FALSE(r.errors.empty());
  // The new server is constructed before the old object is destroyed, so the port must already be
  // free at this point; the Kill above is what ended its former user.
  server = std::make_unique<testsupport::MultiplayerServer>(std::map<std::string, std::string>{}, port);
  // A second "player connected" shows more than an open connection: the player's id was sent again
  // by the connect handler and answered.
  ASSERT_TRUE(PumpUntil(queue, [&] { return r.Count("player connected") == 2; }, 10000ms));
  EXPECT_EQ(r.connects, 2);
  EXPECT_TRUE(r.client.Connected());
}

TEST(SocketIOClient, ASilentServerTimesTheConnectionOut) {
  testsupport::MultiplayerServer server;
  server.Pause();  // it still accepts the connection but never answers
  MainLoopQueue queue;
  auto options = Options(server);
  options.connect_timeout = 300ms;
  // With no retry to follow, the failed attempt ends in Disconnected, which is checked below.
  options.reconnection = false;
  Recorder r(queue, options);
  auto start = std::chrono::steady_clock::now();
  r.client.Connect();
  ASSERT_TRUE(PumpUntil(queue, [&] { return !r.errors.empty(); }));
  auto took = std::chrono::steady_clock::now() - start;
  // The lower bound sits 50 ms under the timeout to allow for timer slack, yet an attempt that
  // failed at once would not pass.
  EXPECT_GE(took, 250ms);
  EXPECT_NE(r.errors[0].find("\"ConnectionTimedOut\""), std::string::npos) << r.errors[0];
  EXPECT_EQ(r.client.State(), ClientState::Disconnected);
  EXPECT_EQ(r.connects, 0);
  server.Resume();
  // The test shortened the timeout, so the default is checked separately on untouched options.
  EXPECT_EQ(ClientOptions{}.connect_timeout, 10000ms);
}

TEST(SocketIOClient, AServerThatStopsAnsweringIsDroppedAfterItsPingTimeout) {
  // Short heartbeat settings keep the test quick: the 500 ms wait below spans about five ping
  // intervals.
  testsupport::MultiplayerServer server(
      std::map<std::string, std::string>{{"CREASE_MP_PING_INTERVAL_MS", "100"}, {"CREASE_MP_PING_TIMEOUT_MS", "100"}});
  MainLoopQueue queue;
  auto options = Options(server);
  options.reconnection = false;
  Recorder r(queue, options);
  r.client.Connect();
  ASSERT_TRUE(PumpUntil(queue, [&] { return r.client.Connected(); }));
  // Pings are answered: the connection outlives several heartbeats.
  std::this_thread::sleep_for(500ms);
  // A drop during the sleep would be delivered here, before the checks that none happened.
  queue.Pump();
  EXPECT_TRUE(r.client.Connected());
  EXPECT_TRUE(r.disconnects.empty());
  server.Pause();
  ASSERT_TRUE(PumpUntil(queue, [&] { return !r.disconnects.empty(); }, 3000ms));
  EXPECT_EQ(r.disconnects[0], "ping timeout");
  server.Resume();
}

TEST(SocketIOClient, AnAddressThatIsNoServerIsAnError) {
  MainLoopQueue queue;
  ClientOptions o;
  o.url = "not a url";
  Recorder r(queue, o);
  r.client.Connect();
  // Connect itself reports nothing to the caller; the bad address has to arrive through the error
  // handler.
  ASSERT_TRUE(PumpUntil(queue, [&] { return !r.errors.empty(); }));
  EXPECT_NE(r.errors[0].find("not a server address"), std::string::npos);
}

}  // namespace
}  // namespace engine::socketio
