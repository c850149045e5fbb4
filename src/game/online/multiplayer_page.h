#pragma once
// The room page of the main menu: quick room by overs, or a private room created or joined
// by its id; the room's five slots, its countdown and the host's start; the notices of a
// cancelled, abandoned or lost room.
#include <functional>
#include <string>

#include "engine/ui/ui_root.h"
#include "game/economy/economy_popup.h"
#include "game/online/multiplayer_events.h"
#include "game/online/server_manager.h"

namespace crease {

inline const std::string kRoomIdEmpty = "Room ID can't be empty.";
inline const std::string kRoomNotFound = "Room ID you're trying to join is either expired or does not exist";
inline const std::string kInsufficientTickets = "Insufficient tickets! You can buy tickets from the store";

class MultiplayerPage : public MultiplayerEvents {
 public:
  // "MultiplayerPage" holds "Landing" (toggles "Overs2", "Overs5"; "Quick", "Private",
  // "Back"), "PrivateRoom" ("Create", "RoomIdInput", "Join", "Message", "Back"), "Room"
  // ("RoomID", "Overs", "Slot0"…"Slot4" each with "Name" and "You", "Countdown", "Waiting",
  // "Continue", "Back"), "Loading", and the popups "Info", "NoPlayers", "ServerDisconnected",
  // "NoInternet".
  MultiplayerPage(engine::ui::UiRoot& ui, ServerManager& server, std::function<bool()> internet = {});
  ~MultiplayerPage() override;

  // The multiplayer button: opens the connection and shows the page once it is made.
  void ShowMe();
  void HideMe();
  // Called when the room's match starts (load the ground).
  std::function<void()> onGameStart;
  // Back from the landing page to the main menu.
  std::function<void()> onClose;

  // What the page shows; the name of its current panel ("landing", "private", "room",
  // "noplayers", "loading").
  const std::string& pageName() const { return pageName_; }
  std::string message() const;
  EconomyPopup& info() { return info_; }

  void OnConnected() override;
  void OnRoomInfo() override;
  void OnDuplicatePlayer() override;
  void OnPlayerEnteredRoom(int playerId, const std::string& name) override;
  void OnPlayerExitedRoom(int playerId) override;
  void OnCountdown(int seconds) override;
  void OnGameStart() override;
  void OnGameCancel() override;
  void OnGameAbandoned(const std::string& hostName) override;
  void OnRoomFound() override;
  void OnRoomNotFound() override;
  void OnConnectionLost() override;
  void OnConnectionError(const std::string& message) override;

 private:
  void Show(const std::string& page);
  void SetOvers(int overs);
  // A room is entered only with the room's entry in tickets (it is taken when the match starts).
  bool CanPayEntry();
  void QuickMatch();
  void Create();
  void Join();
  void LeaveRoom();
  void RefreshPlayers();
  bool Online() const { return !internet_ || internet_(); }

  engine::ui::UiRoot& ui_;
  ServerManager& server_;
  std::function<bool()> internet_;
  engine::ui::Panel& panel_;
  engine::ui::Panel& landing_;
  engine::ui::Panel& private_;
  engine::ui::Panel& room_;
  engine::ui::Panel& loading_;
  EconomyPopup info_;
  EconomyPopup noPlayers_;
  EconomyPopup disconnected_;
  EconomyPopup noInternet_;
  std::string pageName_ = "landing";
  std::string previousPage_ = "landing";
  bool waitingForConnection_ = false;
};

}  // namespace crease
