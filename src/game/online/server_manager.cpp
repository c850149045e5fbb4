/*
 * Runs the game's side of an online match over a socket.io connection. Requests go out as named
 * events; incoming events are bound to handlers at construction, and each handler checks its
 * payload, updates the static Multiplayer state and then tells the registered listeners. Bad
 * payloads are logged and dropped. A match runs from room info through game start, score updates
 * and next-ball events to game finish, which pays the prize and leaves the room.
 * Multiplayer::isInMultiplayer links these steps: it gates score sending and decides whether a
 * lost connection is reported.
 */
#include "game/online/server_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/online/multiplayer_state.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

using nlohmann::json;

namespace {

engine::socketio::ClientOptions ClientOptionsOf(const ServerManagerOptions& o) {
  engine::socketio::ClientOptions c;
  c.url = o.url;
  c.connect_timeout = o.connect_timeout;
  c.reconnection = o.reconnection;
  c.reconnection_delay = o.reconnection_delay;
  return c;
}

// Both bounds are inclusive. A payload that is not an object, a missing key and a value out of
// range all give nullopt, so callers need a single test. With bounds 0 and 4, a 4 is returned and
// a 5 is refused.
std::optional<int> IntField(const json& p, const char* key, int lo, int hi) {
  if (!p.is_object() || !p.contains(key)) return std::nullopt;
  auto v = JsonInt(p[key]);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return v;
}

// An empty string counts as missing. The limit is in bytes, not characters, so a name in a
// multi-byte script reaches it with fewer letters.
std::optional<std::string> TextField(const json& p, const char* key, size_t max_length) {
  if (!p.is_object() || !p.contains(key) || !p[key].is_string()) return std::nullopt;
  std::string s = p[key].get<std::string>();
  if (s.empty() || s.size() > max_length) return std::nullopt;
  return s;
}

// The largest 32-bit signed value. Paired with a lower bound of 1 it refuses zero and negative
// ids, including the -1 that marks a vacated score row.
constexpr int kMaxId = 2147483647;

void Ignored(const std::string& event, const std::string& why) {
  engine::log::Warn("multiplayer: ignored \"" + event + "\": " + why);
}

}  // namespace

// Handlers are bound here, before Connect can be called, so no event arrives without one. They
// capture this, which ties them to the object's address.
ServerManager::ServerManager(engine::MainLoopQueue& queue, ServerManagerOptions options,
                             const MultiplayerIdentity& identity)
    : client_(queue, ClientOptionsOf(options)), identity_(identity) {
  Wire();
}

ServerManager::~ServerManager() = default;

// Adding the same listener twice has no effect, so it is told once per event. Only the pointer is
// kept: a listener has to be removed before it is destroyed.
void ServerManager::AddListener(MultiplayerEvents* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void ServerManager::RemoveListener(MultiplayerEvents* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Walks a copy, yet looks each listener up in the live list before calling it, so one removed by
// an earlier listener in the same round is skipped. One added during the round is first told at
// the next event.
template <typename F>
void ServerManager::Tell(F f) {
  auto copy = listeners_;  // a listener may leave while it is told
  for (auto* l : copy)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

void ServerManager::Wire() {
  client_.OnConnect([this] {
    // A new connection re-arms the single error notice and introduces the player again, which also
    // covers automatic reconnections.
    errorShown_ = false;
    PlayerConnect();
  });
  client_.OnDisconnect([this](const std::string& reason) { Disconnected(reason); });
  client_.OnError([this](const std::string& text) { OnError(text); });
  client_.On("player connected", [this](const json& p) { Connected(p); });
  client_.On("room info", [this](const json& p) { RoomInfo(p); });
  client_.On("player duplicate", [this](const json&) { Tell([](auto& l) { l.OnDuplicatePlayer(); }); });
  client_.On("player entered room", [this](const json& p) { PlayerEnteredRoom(p); });
  client_.On("player exit room", [this](const json& p) { PlayerExitedRoom(p); });
  client_.On("countdown", [this](const json& p) {
    // The payload is the bare number of seconds, not an object, hence JsonInt directly instead of
    // IntField.
    auto s = JsonInt(p);
    if (!s || *s < 0 || *s > 3600) return Ignored("countdown", "bad seconds");
    Tell([&](auto& l) { l.OnCountdown(*s); });
  });
  client_.On("game start", [this](const json&) { GameStart(); });
  client_.On("game update", [this](const json& p) { GameUpdate(p); });
  client_.On("game next ball", [this](const json&) { GameNextBall(); });
  client_.On("game finish", [this](const json& p) { GameFinish(p); });
  client_.On("game cancel", [this](const json&) {
    Multiplayer::isInMultiplayer = false;
    Tell([](auto& l) { l.OnGameCancel(); });
  });
  client_.On("game abandoned", [this](const json& p) {
    // Without a usable name in the payload the first entry of the player list is named, the same
    // entry RoomInfo compares against to find the host.
    auto name = TextField(p, "playerName", 64);
    std::string host = name ? *name : Multiplayer::playerList[0].PlayerName;
    Multiplayer::isInMultiplayer = false;
    Tell([&](auto& l) { l.OnGameAbandoned(host); });
  });
  client_.On("room found", [this](const json&) { Tell([](auto& l) { l.OnRoomFound(); }); });
  client_.On("room not found", [this](const json&) { Tell([](auto& l) { l.OnRoomNotFound(); }); });
  client_.On("countdown rematch", [this](const json& p) {
    auto s = JsonInt(p);
    if (!s || *s < 0 || *s > 3600) return Ignored("countdown rematch", "bad seconds");
    Tell([&](auto& l) { l.OnCountdownRematch(*s); });
  });
  client_.On("emoticon recieve", [this](const json& p) {
    auto id = IntField(p, "playerID", 1, kMaxId);
    auto index = IntField(p, "emoticonindex", 0, 4);
    if (!id || !index) return Ignored("emoticon recieve", "bad playerID or emoticonindex");
    Tell([&](auto& l) { l.OnEmoticon(*id, *index); });
  });
}

// On an open socket only the introduction is repeated; otherwise the connect handler sends it once
// the socket is up. Either way the server's "player connected" answer is what leads to
// OnConnected.
void ServerManager::Connect() {
  if (client_.Connected()) {
    PlayerConnect();
  } else {
    client_.Connect();
  }
}

void ServerManager::PlayerConnect() { client_.Emit("player connect", {{"playerID", identity_.PlayerId()}}); }

void ServerManager::Close() { client_.Disconnect(); }

void ServerManager::FindRoom(int overs) {
  client_.Emit("find room", {{"playerID", identity_.PlayerId()}, {"playerName", identity_.PlayerName()},
                             {"roomOvers", overs}});
}

void ServerManager::CreateRoom(int overs) {
  // Provisional, as is the 0 set by JoinRoom: RoomInfo decides it again from the player list.
  Multiplayer::isHost = 1;
  client_.Emit("create room", {{"playerID", identity_.PlayerId()}, {"playerName", identity_.PlayerName()},
                               {"roomOvers", overs}});
}

void ServerManager::JoinRoom(const std::string& roomId) {
  Multiplayer::isHost = 0;
  Multiplayer::roomID = roomId;
  client_.Emit("join room", {{"playerID", identity_.PlayerId()}, {"playerName", identity_.PlayerName()},
                             {"roomID", roomId}});
}

// Clearing the match flag means a disconnect that follows a deliberate exit is not reported as a
// lost connection. GameFinish also leaves through here.
void ServerManager::ExitRoom() {
  client_.Emit("exit room", {{"playerID", identity_.PlayerId()}});
  if (Multiplayer::roomType == 2) Multiplayer::roomType = -1;
  Multiplayer::isInMultiplayer = false;
}

void ServerManager::StartPrivateMatch() { client_.Emit("match start"); }

// The player's own row is updated and ranked at once, without waiting for the server. The ball
// count is remembered because GameNextBall may have to send a last score without being given one.
void ServerManager::SendMatchScore(int runs, int wickets, int lastBallScore, int balls) {
  if (!Multiplayer::isInMultiplayer) return;
  balls_ = balls;
  for (auto& row : Multiplayer::playerScores) {
    if (row.PlayerId != identity_.PlayerId()) continue;
    row.Score = std::to_string(runs);
    row.Wickets = wickets;
    row.LastBallScore = lastBallScore;
  }
  SortAndRankScores(Multiplayer::playerScores);
  client_.Emit("match score", {{"playerID", identity_.PlayerId()}, {"playerName", identity_.PlayerName()},
                               {"score", std::to_string(runs)}, {"wickets", wickets},
                               {"lastBallScore", lastBallScore}, {"balls", balls}});
}

void ServerManager::RematchRoom() {
  Multiplayer::roomType = 2;
  client_.Emit("rematch room");
}

void ServerManager::SendEmoticon(int index) {
  if (index < 0 || index > 4) return;
  client_.Emit("emoticon send", {{"playerID", identity_.PlayerId()}, {"emoticonindex", index}});
}

void ServerManager::Connected(const json& p) {
  if (auto entry = IntField(p, "entryCoins", 0, 100)) Multiplayer::entryTickets = *entry;
  // The fallback is written first, so every early return leaves a complete default table. Values
  // are gathered in a temporary: if the fourth of five is bad, the first three are not kept.
  auto five = [&](const char* key, std::array<int, 5>& into, const std::array<int, 5>& fallback) {
    into = fallback;
    if (!p.is_object() || !p.contains(key) || !p[key].is_array() || p[key].size() != 5) return;
    std::array<int, 5> read{};
    for (size_t i = 0; i < 5; ++i) {
      auto v = JsonInt(p[key][i]);
      if (!v || *v < 0 || *v > 1000000) return;
      read[i] = *v;
    }
    into = read;
  };
  five("winCoins2", Multiplayer::winningCoins2, {500, 400, 300, 200, 100});
  five("winCoins5", Multiplayer::winningCoins5, {1000, 800, 600, 400, 200});
  // The prices and prizes above are taken in any case, but listeners hear of a connection only if
  // it is still up.
  if (client_.Connected()) Tell([](auto& l) { l.OnConnected(); });
}

// Outside a match a disconnect is only logged. OnError clears the same flag, so a disconnect after
// a reported error does not raise a second notice.
void ServerManager::Disconnected(const std::string& reason) {
  engine::log::Info("multiplayer: disconnected (" + reason + ")");
  if (!Multiplayer::isInMultiplayer) return;
  Multiplayer::isInMultiplayer = false;
  Tell([](auto& l) { l.OnConnectionLost(); });
}

void ServerManager::OnError(const std::string& text) {
  engine::log::Warn("multiplayer: " + text);
  if (errorShown_) return;  // one notice for a loss, however many attempts fail after it
  errorShown_ = true;
  // The quotes are part of the search: the error text must contain the quoted word to count as a
  // time-out.
  std::string message = text.find("\"ConnectionTimedOut\"") != std::string::npos ? "Time Out" : "Server error!";
  if (Multiplayer::roomType == 2) Multiplayer::roomType = -1;
  Multiplayer::isInMultiplayer = false;
  Tell([&](auto& l) { l.OnConnectionError(message); });
}

void ServerManager::RoomInfo(const json& p) {
  // The range lets 3 and 4 through, so the next test narrows it to the two match lengths, 2 and 5.
  // Everything is parsed before Multiplayer is touched, and a refused payload leaves the previous
  // room intact.
  auto overs = IntField(p, "overs", 2, 5);
  auto room = TextField(p, "roomID", 12);
  if (!overs || (*overs != 2 && *overs != 5) || !room || !p.contains("playerList") || !p["playerList"].is_string())
    return Ignored("room info", "bad overs, roomID or playerList");
  auto deliveries = ParseBallParameters(p.value("ballParameters", json()), *overs);
  if (!deliveries) return Ignored("room info", "bad ballParameters");
  Multiplayer::isInMultiplayer = true;
  Multiplayer::overs = *overs;
  Multiplayer::roomID = *room;
  Multiplayer::oversData = std::move(*deliveries);
  Multiplayer::SetPlayerList(p["playerList"].get<std::string>());
  // Must follow SetPlayerList, since the host is whoever stands first in the new list. An empty
  // list makes nobody host.
  Multiplayer::isHost = Multiplayer::playerCount > 0 && Multiplayer::playerList[0].PlayerId == identity_.PlayerId();
  Tell([](auto& l) { l.OnRoomInfo(); });
}

void ServerManager::PlayerEnteredRoom(const json& p) {
  auto id = IntField(p, "playerID", 1, kMaxId);
  auto name = TextField(p, "playerName", 64);
  if (!id || !name) return Ignored("player entered room", "bad playerID or playerName");
  Multiplayer::AddPlayer(*id, *name);
  Tell([&](auto& l) { l.OnPlayerEnteredRoom(*id, *name); });
}

void ServerManager::PlayerExitedRoom(const json& p) {
  auto id = IntField(p, "playerID", 1, kMaxId);
  if (!id) return Ignored("player exit room", "bad playerID");
  Multiplayer::RemovePlayer(*id);
  // The row stays in the table with its score, under a placeholder name. Its id of -1 matches no
  // valid player id, so later updates for the leaver change nothing.
  for (auto& row : Multiplayer::playerScores) {
    if (row.PlayerId != *id) continue;
    row.PlayerId = -1;
    row.Username = kWaitingForPlayer;
  }
  SortAndRankScores(Multiplayer::playerScores);
  Tell([&](auto& l) { l.OnPlayerExitedRoom(*id); });
}

// Builds the score table from the current player list, charges the entry tickets and resets the
// final-result fields. While the disconnected popup is open the start is ignored before any of
// this, so no tickets are charged.
void ServerManager::GameStart() {
  if (disconnectedPopupOpen_) return;
  Multiplayer::playerScores.clear();
  for (int i = 0; i < Multiplayer::playerCount; ++i) {
    MultiplayerScore row;
    row.PlayerId = Multiplayer::playerList[i].PlayerId;
    row.Username = Multiplayer::playerList[i].PlayerName;
    Multiplayer::playerScores.push_back(row);
  }
  CONTROLLER::totalOvers = Multiplayer::overs;
  CONTROLLER::currentMatchWickets = 0;
  CONTROLLER::totalWickets = 10;
  CONTROLLER::PlayModeSelected = 6;
  const int entry = Multiplayer::entryTickets;
  SavePlayerPrefs::SaveUserTickets(-entry, entry, 0);
  balls_ = 0;
  finalScoreSent_ = false;
  // -1 means no result yet. GameFinish accepts a table only in this state, so this reset is what
  // allows the next match to be paid.
  finalRank_ = -1;
  finalWinnings_ = 0;
  Tell([](auto& l) { l.OnGameStart(); });
}

void ServerManager::GameUpdate(const json& p) {
  auto id = IntField(p, "playerID", 1, kMaxId);
  auto score = IntField(p, "score", 0, 100000);
  auto wickets = IntField(p, "wickets", 0, 10);
  auto last = IntField(p, "lastBallScore", 0, 100);
  if (!id || !score || !wickets || !last) return Ignored("game update", "bad fields");
  // An id with no row changes no score, though listeners are still told of the update.
  for (auto& row : Multiplayer::playerScores) {
    if (row.PlayerId != *id) continue;
    row.Score = std::to_string(*score);
    row.Wickets = *wickets;
    row.LastBallScore = *last;
  }
  SortAndRankScores(Multiplayer::playerScores);
  Tell([&](auto& l) { l.OnGameUpdate(*id); });
}

// With fewer than ten wickets down the listeners go on to the next ball. At ten the innings is
// over: the first such event sends the final score, with 0 for the last ball and the remembered
// ball count, and later ones only repeat the waiting notice.
void ServerManager::GameNextBall() {
  if (CONTROLLER::currentMatchWickets < 10) {
    Tell([](auto& l) { l.OnGameNextBall(); });
    return;
  }
  if (!finalScoreSent_) {
    finalScoreSent_ = true;
    SendMatchScore(CONTROLLER::currentMatchScores, CONTROLLER::currentMatchWickets, 0, balls_);
  }
  Tell([](auto& l) { l.OnWaitingForOthers(); });
}

void ServerManager::GameFinish(const json& p) {
  if (!p.is_array() || p.size() > 5) return Ignored("game finish", "not a list of at most five");
  // A repeated finish is refused here, so the prize cannot be paid twice for one match.
  if (finalRank_ != -1 || Multiplayer::playerScores.empty()) return Ignored("game finish", "no match to finish");
  // The whole table is read before any of it is taken.
  std::vector<MultiplayerScore> table;
  for (const json& entry : p) {
    auto id = IntField(entry, "id", 1, kMaxId);
    auto name = TextField(entry, "name", 64);
    auto runs = IntField(entry, "runs", 0, 100000);
    auto rank = IntField(entry, "rank", 1, 5);
    auto wickets = IntField(entry, "wickets", 0, 10);
    if (!id || !name || !runs || !rank || !wickets) return Ignored("game finish", "bad entry");
    MultiplayerScore row;
    row.PlayerId = *id;
    row.Username = *name;
    row.Score = std::to_string(*runs);
    row.Rank = *rank;
    row.Wickets = *wickets;
    // The zero-based place in the received list, independent of the rank: the third entry gets 2
    // even if it shares rank 1.
    row.RankPos = static_cast<int>(table.size());
    table.push_back(row);
  }
  // Leaving -1 here also closes the match to a second finish, even when the player is not listed.
  finalRank_ = 0;  // not in the table: nothing won
  for (size_t i = 0; i < table.size(); ++i) {
    if (i >= Multiplayer::playerScores.size()) Multiplayer::playerScores.resize(i + 1);
    Multiplayer::playerScores[i] = table[i];
    if (table[i].PlayerId == identity_.PlayerId()) {
      finalRank_ = table[i].Rank;
      finalWinnings_ = Multiplayer::WinningsFor(Multiplayer::overs, table[i].Rank);
    }
  }
  // The prize shown is paid: into the balance and the earned tally the account syncs.
  if (finalWinnings_ > 0) SavePlayerPrefs::SaveUserCoins(finalWinnings_, 0, finalWinnings_);
  SavePlayerPrefs::SaveSpins(1);
  ExitRoom();
  // Local copies, so every listener gets the same result even if one of them sets off something
  // that resets the members.
  const int rank = finalRank_, winnings = finalWinnings_;
  Tell([&](auto& l) { l.OnGameFinish(rank, winnings); });
}

}  // namespace crease
