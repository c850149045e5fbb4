// The game's side of a room (ServerManager, the room page and the multiplayer scoreboard)
// against the real multiplayer server on loopback. The other players of a room are bots on
// plain Socket.IO clients, since the room state is one per process as in the game.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <memory>

#include "engine/socketio/client.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/online/multiplayer_page.h"
#include "game/online/multiplayer_state.h"
#include "game/online/score_board_multi_player.h"
#include "game/online/server_manager.h"
#include "game/persistence/progress_stores.h"
#include "support/multiplayer_server.h"

namespace crease {
namespace {

using nlohmann::json;
using testsupport::PumpUntil;
using namespace std::chrono_literals;

// Another player of the room: bats `runs(ball)` (-1: out) whenever the room bowls to him.
class Bot {
 public:
  // The handlers are registered before Connect, so no reply can arrive ahead of them. They capture
  // this and run when the test pumps the queue, so the bot's fields change only inside PumpUntil
  // or Pump.
  Bot(engine::MainLoopQueue& queue, const std::string& url, int id, std::string name)
      : client_(queue, Options(url)), id_(id), name_(std::move(name)) {
    client_.On("player connected", [this](const json&) { connected = true; });
    client_.On("room info", [this](const json& p) { room = p; });
    // The start event doubles as the call for the first ball; each later ball waits for "game next
    // ball".
    client_.On("game start", [this](const json&) {
      started = true;
      Bat();
    });
    client_.On("game next ball", [this](const json&) { Bat(); });
    client_.On("game finish", [this](const json& p) { table = p; });
    client_.On("player duplicate", [this](const json&) { duplicate = true; });
    client_.Connect();
    client_.Emit("player connect", {{"playerID", id_}});
  }
  void Find(int overs) { client_.Emit("find room", {{"playerID", id_}, {"playerName", name_}, {"roomOvers", overs}}); }
  void Join(const std::string& room_id) {
    client_.Emit("join room", {{"playerID", id_}, {"playerName", name_}, {"roomID", room_id}});
  }
  void Create(int overs) {
    client_.Emit("create room", {{"playerID", id_}, {"playerName", name_}, {"roomOvers", overs}});
  }
  void Exit() { client_.Emit("exit room", {{"playerID", id_}}); }
  void Start() { client_.Emit("match start"); }

  // Receives the ball number counted from 1. Replace it before the match starts, as the first ball
  // is batted as soon as the start event is handled.
  std::function<int(int)> runs = [](int) { return 1; };
  bool connected = false, started = false, duplicate = false;
  json room, table;

 private:
  // Runs in the initialiser list before id_ and name_ are set; being static, it cannot touch them.
  static engine::socketio::ClientOptions Options(const std::string& url) {
    engine::socketio::ClientOptions o;
    o.url = url;
    o.reconnection = false;
    return o;
  }
  // Bats one ball and reports the running totals. It needs "room info" to have arrived first,
  // because value() throws on a JSON null, which is what room is until then. The innings ends at
  // overs * 6 balls, 12 for two overs, or at ten wickets; after that a call sends nothing.
  void Bat() {
    if (ball_ >= room.value("overs", 2) * 6 || wickets_ >= 10) return;
    int r = runs(++ball_);
    // An out adds a wicket and leaves the score alone; the -1 itself is never sent, as
    // lastBallScore is raised to 0.
    if (r < 0) ++wickets_; else score_ += r;
    client_.Emit("match score", {{"playerID", id_}, {"playerName", name_}, {"score", std::to_string(score_)},
                                 {"wickets", wickets_}, {"lastBallScore", std::max(r, 0)}, {"balls", ball_}});
  }
  engine::socketio::Client client_;
  int id_;
  std::string name_;
  int ball_ = 0, score_ = 0, wickets_ = 0;
};

// Stands in for the ground: bats a ball whenever the room says so and reports it as the
// match model does after each ball.
class Batsman : public MultiplayerEvents {
 public:
  // Registers itself with the server and leaves again in the destructor, so the server must
  // outlive it.
  Batsman(ServerManager& server, ScoreBoardMultiPlayer& board) : server_(server), board_(board) {
    server_.AddListener(this);
  }
  ~Batsman() override { server_.RemoveListener(this); }
  // Same convention as the bot: the ball number counts from 1 and a negative result is an out. Two
  // runs a ball make 24 for none over 12 balls.
  std::function<int(int)> runs = [](int) { return 2; };
  // The match figures are static and shared with the board, so they start from zero here before
  // the first ball is counted.
  void OnGameStart() override {
    CONTROLLER::currentMatchScores = CONTROLLER::currentMatchBalls = CONTROLLER::currentMatchWickets = 0;
    started = true;
    Bat();
  }
  void OnGameNextBall() override { Bat(); }
  void OnWaitingForOthers() override { waited = true; }
  void OnGameFinish(int r, int w) override {
    rank = r;
    winnings = w;
  }
  bool started = false, waited = false;
  // -1 means that no finish has come yet; the tests wait for rank to leave it.
  int rank = -1, winnings = -1;
  std::function<void(int balls)> onBall;

 private:
  // Bats one ball in a fixed order: the shared figures first, then the board that shows them, then
  // the report to the server, and last the test's hook, which therefore sees the board as it
  // stands after this ball. There is no limit on balls or wickets here: the innings ends when
  // OnGameNextBall stops coming.
  void Bat() {
    int r = runs(CONTROLLER::currentMatchBalls + 1);
    CONTROLLER::currentMatchBalls += 1;
    if (r < 0) CONTROLLER::currentMatchWickets += 1; else CONTROLLER::currentMatchScores += r;
    board_.Refresh(CONTROLLER::currentMatchBalls);
    server_.SendMatchScore(CONTROLLER::currentMatchScores, CONTROLLER::currentMatchWickets, std::max(r, 0),
                           CONTROLLER::currentMatchBalls);
    if (onBall) onBall(CONTROLLER::currentMatchBalls);
  }
  ServerManager& server_;
  ScoreBoardMultiPlayer& board_;
};

class RoomFlowTest : public ::testing::Test {
 protected:
  // The tickets are set to 3 in the store and in the game state alike, so that the two agree at
  // the start, as they would after a load.
  void SetUp() override {
    ProgressStores::Install(&secure, &plain);
    secure.SetInt("userTickets", 3);
    CONTROLLER::tickets = 3;
    Multiplayer::Reset();
  }
  // Takes the fixture's stores out of use before they are destroyed and clears the static room and
  // game state, which would otherwise carry over into the next test of the process.
  void TearDown() override {
    ProgressStores::Install(nullptr, nullptr);
    Multiplayer::Reset();
    CONTROLLER::ResetToDefaults();
  }
  // The game's side, connected to `url`.
  void Game(const std::string& url, std::chrono::milliseconds timeout = 10000ms) {
    ServerManagerOptions o;
    o.url = url;
    o.connect_timeout = timeout;
    o.reconnection_delay = 50ms;
    // The server manager comes first because the page, the board and the batsman each take a
    // reference to it.
    server = std::make_unique<ServerManager>(queue, o, identity);
    page = std::make_unique<MultiplayerPage>(ui, *server);
    board = std::make_unique<ScoreBoardMultiPlayer>(ui, *server);
    batsman = std::make_unique<Batsman>(*server, *board);
  }
  std::string Label(const std::string& path) const { return ui.Get<engine::ui::Label>(path).text(); }
  bool Visible(const std::string& path) const { return ui.Get(path).visible(); }

  // Members are destroyed in reverse order: the batsman, board and page go before the server they
  // refer to, and the server before the identity, ui, queue and stores. Keep that order when
  // adding a member.
  engine::MemoryStore secure, plain;
  engine::MainLoopQueue queue;
  engine::ui::UiRoot ui;
  // The bots use ids from 902 up, so they count as other players; the duplicate test reuses 901 on
  // purpose.
  FixedIdentity identity{901, "Asha"};
  std::unique_ptr<ServerManager> server;
  std::unique_ptr<MultiplayerPage> page;
  std::unique_ptr<ScoreBoardMultiPlayer> board;
  std::unique_ptr<Batsman> batsman;
};

TEST_F(RoomFlowTest, AQuickRoomFromThePageToTheFinalTable) {
  testsupport::MultiplayerServer mp;
  Game(mp.Url());
  page->ShowMe();
  // ShowMe shows the loading page at once. The landing page can follow only when the queue is
  // pumped, as the server's answer is delivered there.
  EXPECT_EQ(page->pageName(), "loading");
  ASSERT_TRUE(PumpUntil(queue, [&] { return page->pageName() == "landing"; })) << mp.Log();
  EXPECT_EQ(Multiplayer::entryTickets, 1);
  ASSERT_TRUE(ui.Click("MultiplayerPage/Landing/Quick"));
  ASSERT_TRUE(PumpUntil(queue, [&] { return page->pageName() == "room"; }));
  EXPECT_EQ(Label("MultiplayerPage/Room/Overs"), "2 OVERS MATCH.");
  EXPECT_EQ(Label("MultiplayerPage/Room/Slot0/Name"), "Asha");
  EXPECT_TRUE(Visible("MultiplayerPage/Room/Slot0/You"));
  EXPECT_EQ(Label("MultiplayerPage/Room/Slot1/Name"), "waiting for player...");
  std::string at9;
  // The label is read inside the hook because later balls overwrite it. After ball 9 of 12 it has
  // to say 3 left.
  batsman->onBall = [&](int balls) {
    if (balls == 9) at9 = Label("ScoreBoardMultiPlayer/BallsLeft");
  };
  Bot bot(queue, mp.Url(), 902, "Ben");
  // Balls 4, 8 and 12 are outs and the other nine give a run each: 9 for 3.
  bot.runs = [](int ball) { return ball % 4 == 0 ? -1 : 1; };
  // The bot asks for a room only after the server has acknowledged its player id.
  ASSERT_TRUE(PumpUntil(queue, [&] { return bot.connected; }));
  bot.Find(2);
  ASSERT_TRUE(PumpUntil(queue, [&] { return Multiplayer::playerCount == 2; }));
  EXPECT_EQ(Label("MultiplayerPage/Room/Slot1/Name"), "Ben");
  EXPECT_FALSE(Visible("MultiplayerPage/Room/Slot1/You"));
  // Nobody clicks here: a quick room with two players starts on its own after the countdown.
  ASSERT_TRUE(PumpUntil(queue, [&] { return batsman->started; }));
  // The countdown was shown, the entry charged, the deliveries are the bot's too.
  EXPECT_EQ(Label("MultiplayerPage/Room/Countdown").rfind("Time to wait ", 0), 0u);
  // One of the three tickets is spent as the match starts, and the stored balance must follow the
  // one in memory.
  EXPECT_EQ(CONTROLLER::tickets, 2);
  EXPECT_EQ(CONTROLLER::spendTickets, 1);
  EXPECT_EQ(secure.GetInt("userTickets", -1), 2);
  EXPECT_EQ(CONTROLLER::PlayModeSelected, 6);
  EXPECT_EQ(CONTROLLER::totalOvers, 2);
  // The overs the game holds are compared with those parsed from the room info the bot received,
  // so both sides are shown to face the same deliveries.
  EXPECT_EQ(Multiplayer::oversData, *ParseBallParameters(bot.room["ballParameters"], 2));
  ASSERT_TRUE(PumpUntil(queue, [&] { return batsman->rank != -1; })) << mp.Log();
  // 24 runs for none beat the bot's 9 for 3.
  EXPECT_EQ(batsman->rank, 1);
  EXPECT_EQ(batsman->winnings, 500);
  EXPECT_EQ(CONTROLLER::Coins, 500);
  EXPECT_EQ(CONTROLLER::FreeSpin, 1);
  EXPECT_TRUE(board->gameOverShown());
  EXPECT_EQ(Label("ScoreBoardMultiPlayer/GameOver/Winnings"), "+500 COINS");
  EXPECT_EQ(Label("ScoreBoardMultiPlayer/Row0/Rank"), "1ST");
  EXPECT_EQ(Label("ScoreBoardMultiPlayer/Row0/Score"), "24/0");
  EXPECT_EQ(Label("ScoreBoardMultiPlayer/Row1/Name"), "Ben");
  EXPECT_EQ(Label("ScoreBoardMultiPlayer/Row1/Score"), "9/3");
  EXPECT_EQ(Label("ScoreBoardMultiPlayer/Position"), "1ST/2");
  EXPECT_EQ(at9, "3 BALLS LEFT");
  // The player has left multiplayer by the time the final table is on show, so the flag cannot be
  // used to tell whether the table is visible.
  EXPECT_FALSE(Multiplayer::isInMultiplayer);
  // The bot has its own connection, so its finish event may come after the game's and needs a wait
  // of its own. The table stays a JSON null until then.
  ASSERT_TRUE(PumpUntil(queue, [&] { return bot.table.is_array(); }));
  EXPECT_EQ(bot.table[0]["id"], 901);
}

TEST_F(RoomFlowTest, NoRoomWithoutTheEntryInTickets) {
  testsupport::MultiplayerServer mp;
  Game(mp.Url());
  // Both copies of the balance are emptied, since SetUp put three tickets into each.
  CONTROLLER::tickets = 0;
  secure.SetInt("userTickets", 0);
  page->ShowMe();
  ASSERT_TRUE(PumpUntil(queue, [&] { return page->pageName() == "landing"; }));
  for (const char* button : {"MultiplayerPage/Landing/Quick", "MultiplayerPage/PrivateRoom/Create"}) {
    // Hides the message left by the previous button, so that the check below speaks for this click
    // alone.
    page->info().Hide();
    // The Create button lies on the private page, which has to be opened first.
    if (std::string(button).find("Private") != std::string::npos) {
      ASSERT_TRUE(ui.Click("MultiplayerPage/Landing/Private"));
    }
    ASSERT_TRUE(ui.Click(button));
    EXPECT_TRUE(page->info().shown()) << button;
    EXPECT_EQ(page->info().text(), kInsufficientTickets);
  }
  // Nothing should happen, so there is no event to wait for. The pause gives a request sent by
  // mistake time to be answered, and the pump would then deliver the answer and raise playerCount.
  std::this_thread::sleep_for(100ms);
  queue.Pump();
  EXPECT_EQ(Multiplayer::playerCount, 0);
  EXPECT_NE(page->pageName(), "room");
}

TEST_F(RoomFlowTest, PrivateRoomsByIdWithTheirMessages) {
  testsupport::MultiplayerServer mp;
  Game(mp.Url());
  page->ShowMe();
  ASSERT_TRUE(PumpUntil(queue, [&] { return page->pageName() == "landing"; }));
  ASSERT_TRUE(ui.Click("MultiplayerPage/Landing/Private"));
  ASSERT_TRUE(ui.Click("MultiplayerPage/PrivateRoom/Join"));
  // An empty id is refused on the page itself: the message is there right after the click, with no
  // pumping in between.
  EXPECT_EQ(page->message(), "Room ID can't be empty.");
  ASSERT_TRUE(ui.TypeText("MultiplayerPage/PrivateRoom/RoomIdInput", "NOROOM"));
  ASSERT_TRUE(ui.Click("MultiplayerPage/PrivateRoom/Join"));
  // This wait relies on the earlier message having been cleared by now. If it were still there,
  // the wait would end at once and the next check would see the wrong text.
  ASSERT_TRUE(PumpUntil(queue, [&] { return !page->message().empty(); }));
  EXPECT_EQ(page->message(), "Room ID you're trying to join is either expired or does not exist");
  // The player hosts a room; a bot joins it by its id; the host starts it.
  ASSERT_TRUE(ui.Click("MultiplayerPage/PrivateRoom/Create"));
  ASSERT_TRUE(PumpUntil(queue, [&] { return page->pageName() == "room"; }));
  EXPECT_EQ(Label("MultiplayerPage/Room/RoomID"), "ROOM ID: " + Multiplayer::roomID);
  // A host alone in the room sees the waiting note; the Continue button appears once the guest has
  // joined.
  EXPECT_TRUE(Visible("MultiplayerPage/Room/Waiting"));
  EXPECT_FALSE(Visible("MultiplayerPage/Room/Continue"));
  Bot guest(queue, mp.Url(), 903, "Cleo");
  ASSERT_TRUE(PumpUntil(queue, [&] { return guest.connected; }));
  guest.Join(Multiplayer::roomID);
  ASSERT_TRUE(PumpUntil(queue, [&] { return Visible("MultiplayerPage/Room/Continue"); }));
  EXPECT_EQ(Multiplayer::isHost, 1);
  // Unlike a quick room, a private one is started by its host, and the one click must start the
  // match for both players.
  ASSERT_TRUE(ui.Click("MultiplayerPage/Room/Continue"));
  ASSERT_TRUE(PumpUntil(queue, [&] { return batsman->started && guest.started; }));
}

TEST_F(RoomFlowTest, TheHostAbandoningAPrivateRoomSaysSo) {
  testsupport::MultiplayerServer mp;
  Game(mp.Url());
  Bot host(queue, mp.Url(), 904, "Dev");
  ASSERT_TRUE(PumpUntil(queue, [&] { return host.connected; }));
  host.Create(5);
  // The room info carries the id that is typed in below, so it has to arrive before the page is
  // used.
  ASSERT_TRUE(PumpUntil(queue, [&] { return host.room.is_object(); }));
  page->ShowMe();
  ASSERT_TRUE(PumpUntil(queue, [&] { return page->pageName() == "landing"; }));
  ASSERT_TRUE(ui.Click("MultiplayerPage/Landing/Private"));
  ASSERT_TRUE(ui.TypeText("MultiplayerPage/PrivateRoom/RoomIdInput", host.room["roomID"].get<std::string>()));
  ASSERT_TRUE(ui.Click("MultiplayerPage/PrivateRoom/Join"));
  ASSERT_TRUE(PumpUntil(queue, [&] { return Multiplayer::playerCount == 2; }));
  // The page's own choice of overs was never touched, so the five must come from the room the bot
  // created.
  EXPECT_EQ(Label("MultiplayerPage/Room/Overs"), "5 OVERS MATCH.");
  EXPECT_EQ(Multiplayer::isHost, 0);
  EXPECT_FALSE(Visible("MultiplayerPage/Room/Continue"));
  // When the host goes the room is over for the guest too: he gets a message with the host's name
  // and is put back on the private page.
  host.Exit();
  ASSERT_TRUE(PumpUntil(queue, [&] { return page->info().shown(); }));
  EXPECT_EQ(page->info().text(), "The host Dev has abandoned the private match.");
  EXPECT_EQ(page->pageName(), "private");
}

TEST_F(RoomFlowTest, AllOutAtTenWicketsThePlayerWaitsForTheOthers) {
  testsupport::MultiplayerServer mp;
  Game(mp.Url());
  // Each ball is an out, so the innings ends after 10 balls, well before the 30 of a five-over
  // match.
  batsman->runs = [](int) { return -1; };
  page->ShowMe();
  ASSERT_TRUE(PumpUntil(queue, [&] { return page->pageName() == "landing"; }));
  ASSERT_TRUE(ui.SetToggle("MultiplayerPage/Landing/Overs5", true));
  ASSERT_TRUE(ui.Click("MultiplayerPage/Landing/Quick"));
  Bot bot(queue, mp.Url(), 905, "Eli");
  ASSERT_TRUE(PumpUntil(queue, [&] { return bot.connected; }));
  // The bot asks for five overs as well, to be placed in the room the toggle selected.
  bot.Find(5);
  ASSERT_TRUE(PumpUntil(queue, [&] { return batsman->waited; })) << mp.Log();
  EXPECT_EQ(CONTROLLER::currentMatchBalls, 10);
  EXPECT_TRUE(Visible("ScoreBoardMultiPlayer/Wait"));
  EXPECT_EQ(Label("ScoreBoardMultiPlayer/Wait"), kOthersStillBatting);
  // The last score of no runs let the room finish when the bot was done.
  ASSERT_TRUE(PumpUntil(queue, [&] { return batsman->rank != -1; })) << mp.Log();
  // Still 10: no further ball was bowled to the player while the bot batted on.
  EXPECT_EQ(CONTROLLER::currentMatchBalls, 10);
  // The bot makes a run from each of its 30 balls, so 0 for 10 comes second. Second place over
  // five overs pays 800, where first place over two paid 500.
  EXPECT_EQ(batsman->rank, 2);
  EXPECT_EQ(batsman->winnings, 800);
  EXPECT_FALSE(Visible("ScoreBoardMultiPlayer/Wait"));
}

TEST_F(RoomFlowTest, ASecondConnectionOfAPlayerInARoomIsADuplicate) {
  testsupport::MultiplayerServer mp;
  Game(mp.Url());
  // The bot takes the id of the game's own player, so the server sees one player on two
  // connections.
  Bot self(queue, mp.Url(), identity.PlayerId(), "Asha");
  ASSERT_TRUE(PumpUntil(queue, [&] { return self.connected; }));
  // The first connection has to be in a room before the game looks for one, which is why the test
  // waits for the room info.
  self.Create(2);
  ASSERT_TRUE(PumpUntil(queue, [&] { return self.room.is_object(); }));
  page->ShowMe();
  ASSERT_TRUE(PumpUntil(queue, [&] { return page->pageName() == "landing"; }));
  bool duplicate = false;
  struct Watch : MultiplayerEvents {
    bool* seen;
    void OnDuplicatePlayer() override { *seen = true; }
  } watch;
  // The pointer has no value until here, so it must be set before the listener is added.
  watch.seen = &duplicate;
  // The listener lives on this test's stack while the server belongs to the fixture and outlives
  // it, hence the removal on the last line.
  server->AddListener(&watch);
  ASSERT_TRUE(ui.Click("MultiplayerPage/Landing/Quick"));
  ASSERT_TRUE(PumpUntil(queue, [&] { return duplicate; }));
  // The refused player gets no room: the page stays where it was and the player count stays at
  // zero.
  EXPECT_EQ(page->pageName(), "landing");
  EXPECT_EQ(Multiplayer::playerCount, 0);
  server->RemoveListener(&watch);
}

TEST_F(RoomFlowTest, ASilentServerIsATimeOutAndNoServerAServerError) {
  {
    testsupport::MultiplayerServer mp;
    // The server is paused before the game connects, so its port is taken but no answer comes, and
    // the 300 ms limit must end the wait.
    mp.Pause();
    Game(mp.Url(), 300ms);
    page->ShowMe();
    ASSERT_TRUE(PumpUntil(queue, [&] { return page->info().shown(); }));
    EXPECT_EQ(page->info().text(), "Time Out");
    EXPECT_EQ(page->pageName(), "landing");
    // The game's side closes before the server wakes, so a late answer finds no open connection.
    server->Close();
    mp.Resume();
  }
  // Taken down in the reverse of the order Game built them, since the first three refer to the
  // server.
  batsman.reset();
  board.reset();
  page.reset();
  server.reset();
  // Nothing listens on the port of a server that was killed.
  int port;
  {
    // Starting a server and letting it go out of scope yields a port number that was in use a
    // moment ago and now refuses connections.
    testsupport::MultiplayerServer gone;
    port = gone.Port();
  }
  engine::ui::UiRoot other;
  ServerManagerOptions o;
  o.url = "http://127.0.0.1:" + std::to_string(port);
  // With reconnection off the first refusal is final, so the page reports it instead of trying
  // again.
  o.reconnection = false;
  ServerManager manager(queue, o, identity);
  MultiplayerPage refused(other, manager);
  refused.ShowMe();
  ASSERT_TRUE(PumpUntil(queue, [&] { return refused.info().shown(); }));
  EXPECT_EQ(refused.info().text(), "Server error!");
}

TEST_F(RoomFlowTest, AServerLostMidMatchShowsTheDisconnectOnTheGround) {
  testsupport::MultiplayerServer mp(std::map<std::string, std::string>{{"CREASE_MP_MIN_BALL_MS", "200"}});
  Game(mp.Url());
  page->ShowMe();
  ASSERT_TRUE(PumpUntil(queue, [&] { return page->pageName() == "landing"; }));
  ASSERT_TRUE(ui.Click("MultiplayerPage/Landing/Quick"));
  Bot bot(queue, mp.Url(), 906, "Fen");
  ASSERT_TRUE(PumpUntil(queue, [&] { return bot.connected; }));
  bot.Find(2);
  ASSERT_TRUE(PumpUntil(queue, [&] { return batsman->started; }));
  // The match must still be running when the server dies: started is set with the first ball, and
  // eleven more are to come. Had the finish arrived first, the board would show the final table
  // instead of the disconnect.
  mp.Kill();
  ASSERT_TRUE(PumpUntil(queue, [&] { return Visible("ScoreBoardMultiPlayer/Disconnected"); }));
  EXPECT_FALSE(Multiplayer::isInMultiplayer);
  EXPECT_FALSE(board->gameOverShown());
  bool menu = false;
  // The board leaves the change of scene to this callback; the test only notes that OK called it.
  board->onMainMenu = [&] { menu = true; };
  ASSERT_TRUE(ui.Click("ScoreBoardMultiPlayer/Disconnected/OK"));
  EXPECT_TRUE(menu);
  // The multiplayer mode chosen at the start, 6, is cleared on the way out.
  EXPECT_EQ(CONTROLLER::PlayModeSelected, -1);
}

}  // namespace
}  // namespace crease
