/*
 * Runs the room page as a set of panels of which Show makes one visible by name. Buttons check the
 * connection and the tickets, write the choice into the shared Multiplayer state and call the
 * server; the answers come back through the On... callbacks, which switch panels and redraw the
 * slots from that same state. The callbacks therefore rely on the state having been updated before
 * they run. Notices are popups laid over the panels and are not switched by Show.
 */
#include "game/online/multiplayer_page.h"

#include "engine/ui/builders.h"
#include "game/core/controller.h"
#include "game/online/multiplayer_state.h"

namespace crease {

using namespace engine::ui;

MultiplayerPage::MultiplayerPage(UiRoot& ui, ServerManager& server, std::function<bool()> internet)
    : ui_(ui),
      server_(server),
      internet_(std::move(internet)),
      panel_(ui.Add<Panel>("MultiplayerPage")),
      landing_(AddPanel(panel_, "Landing", {Anchor::Center, 0, 0, 900, 600})),
      private_(AddPanel(panel_, "PrivateRoom", {Anchor::Center, 0, 0, 900, 600})),
      room_(AddPanel(panel_, "Room", {Anchor::Center, 0, 0, 900, 600})),
      loading_(AddPopup(panel_, "Loading", {Anchor::Center, 0, 0, 400, 120})),
      info_(panel_, "Info"),
      noPlayers_(panel_, "NoPlayers"),
      disconnected_(panel_, "ServerDisconnected"),
      noInternet_(panel_, "NoInternet") {
  panel_.SetVisible(false);
  AddLabel(loading_, "Text", {Anchor::Center, 0, 0, 360, 60}, "CONNECTING...");
  loading_.SetVisible(false);

  auto& two = landing_.Add<Toggle>("Overs2");
  two.SetText("2 OVERS");
  two.SetLayout({Anchor::Top, -120, 80, 200, 60});
  two.SetHandler([this](bool on) { if (on) SetOvers(2); });
  auto& five = landing_.Add<Toggle>("Overs5");
  five.SetText("5 OVERS");
  five.SetLayout({Anchor::Top, 120, 80, 200, 60});
  five.SetHandler([this](bool on) { if (on) SetOvers(5); });
  AddButton(landing_, "Quick", "QUICK MATCH", {Anchor::Center, -160, 40, 280, 80}, [this] { QuickMatch(); });
  AddButton(landing_, "Private", "PRIVATE ROOM", {Anchor::Center, 160, 40, 280, 80}, [this] {
    if (Online()) Show("private");
  });
  AddButton(landing_, "Back", "BACK", {Anchor::BottomLeft, 20, -20, 160, 60}, [this] {
    HideMe();
    if (onClose) onClose();
  });

  AddButton(private_, "Create", "CREATE ROOM", {Anchor::Top, 0, 80, 320, 80}, [this] { Create(); });
  auto& input = private_.Add<TextInput>("RoomIdInput");
  input.SetLayout({Anchor::Center, -90, 40, 300, 60});
  input.SetMaxLength(12);
  input.SetSubmitHandler([this](const std::string&) { Join(); });
  AddButton(private_, "Join", "JOIN ROOM", {Anchor::Center, 170, 40, 200, 60}, [this] { Join(); });
  AddLabel(private_, "Message", {Anchor::Bottom, 0, -100, 800, 40});
  AddButton(private_, "Back", "BACK", {Anchor::BottomLeft, 20, -20, 160, 60}, [this] { Show("landing"); });

  AddLabel(room_, "RoomID", {Anchor::Top, 0, 20, 600, 40});
  AddLabel(room_, "Overs", {Anchor::Top, 0, 60, 600, 40});
  // Slot i sits at 110 + 60 * i, so Slot4 is at 350. RefreshPlayers looks the slots up by these
  // names and expects all five.
  for (int i = 0; i < 5; ++i) {
    auto& slot = AddPanel(room_, "Slot" + std::to_string(i), {Anchor::Top, 0, 110.0f + 60 * i, 600, 50});
    AddLabel(slot, "Name", {Anchor::Left, 20, 0, 460, 40}, kWaitingForPlayer);
    AddLabel(slot, "You", {Anchor::Right, -20, 0, 100, 40}, "YOU").SetVisible(false);
  }
  AddLabel(room_, "Countdown", {Anchor::Bottom, 0, -110, 600, 40});
  AddLabel(room_, "Waiting", {Anchor::Bottom, 0, -150, 600, 40}, "WAITING FOR PLAYERS TO JOIN...");
  AddButton(room_, "Continue", "START", {Anchor::BottomRight, -20, -20, 200, 60}, [this] {
    // The conditions that show the button are tested again on the press, since the player count
    // may have changed, and the connection is checked as well.
    if (Online() && Multiplayer::isHost == 1 && Multiplayer::playerCount > 1) server_.StartPrivateMatch();
  });
  AddButton(room_, "Back", "BACK", {Anchor::BottomLeft, 20, -20, 160, 60}, [this] { LeaveRoom(); });

  // Registered after the widgets are built, because the callbacks look them up by name.
  server_.AddListener(this);
  Show("landing");
}

// Without this the server would go on calling a page that no longer exists.
MultiplayerPage::~MultiplayerPage() { server_.RemoveListener(this); }

// previousPage_ remembers one step only. Showing the same page twice makes it both current and
// previous, as when OnRoomInfo follows OnRoomFound: both are then "room".
void MultiplayerPage::Show(const std::string& page) {
  previousPage_ = pageName_;
  pageName_ = page;
  landing_.SetVisible(page == "landing");
  private_.SetVisible(page == "private");
  room_.SetVisible(page == "room");
  loading_.SetVisible(page == "loading");
}

void MultiplayerPage::ShowMe() {
  // The popups are children of this panel, so it is made visible before the offline notice is
  // shown.
  panel_.SetVisible(true);
  // Any stored value other than 5 becomes 2, so that exactly one of the two toggles is on.
  SetOvers(Multiplayer::oversCount == 5 ? 5 : 2);
  if (!Online()) {
    noInternet_.Show("NO INTERNET", "Connect to the internet to play online.");
    return;
  }
  // Set before Connect, so that OnConnected recognises the connection as the one this page asked
  // for.
  waitingForConnection_ = true;
  Show("loading");
  server_.Connect();
}

void MultiplayerPage::HideMe() { panel_.SetVisible(false); }

std::string MultiplayerPage::message() const { return private_.Get<Label>("Message").text(); }

void MultiplayerPage::SetOvers(int overs) {
  Multiplayer::oversCount = overs;
  landing_.Get<Toggle>("Overs2").SetOn(overs == 2);
  landing_.Get<Toggle>("Overs5").SetOn(overs == 5);
}

bool MultiplayerPage::CanPayEntry() {
  // Only compares the balance and deducts nothing. Holding exactly the entry is enough: 1 ticket
  // passes for an entry of 1.
  if (CONTROLLER::tickets >= Multiplayer::entryTickets) return true;
  info_.Show("INSUFFICIENT TICKETS", kInsufficientTickets);
  return false;
}

void MultiplayerPage::QuickMatch() {
  if (!Online() || !CanPayEntry()) return;
  Multiplayer::roomType = 0;
  // Clears a host flag left from an earlier private room; the START handler tests this flag and
  // not the room type.
  Multiplayer::isHost = 0;
  Show("loading");
  server_.FindRoom(Multiplayer::oversCount);
}

void MultiplayerPage::Create() {
  if (!Online() || !CanPayEntry()) return;
  Multiplayer::roomType = 1;
  Show("loading");
  server_.CreateRoom(Multiplayer::oversCount);
}

void MultiplayerPage::Join() {
  if (!Online()) return;
  auto& message = private_.Get<Label>("Message");
  const std::string id = private_.Get<TextInput>("RoomIdInput").text();
  // True for an empty text and for one made only of spaces. It is tested before the tickets, so a
  // blank id gives its own message and not the ticket notice.
  if (id.find_first_not_of(' ') == std::string::npos) {
    message.SetText(kRoomIdEmpty);
    return;
  }
  // Removes the notice of an earlier failed attempt. The private page stays up from here until the
  // server answers, as no loading panel is shown.
  message.SetText("");
  if (!CanPayEntry()) return;
  Multiplayer::roomType = 1;
  server_.JoinRoom(id);
}

void MultiplayerPage::LeaveRoom() {
  server_.ExitRoom();
  // Type 0 is the quick room, started from the landing page; other rooms are created or joined on
  // the private page.
  Show(Multiplayer::roomType == 0 ? "landing" : "private");
}

void MultiplayerPage::RefreshPlayers() {
  room_.Get<Label>("RoomID").SetText(Multiplayer::roomType == 0 ? "" : "ROOM ID: " + Multiplayer::roomID);
  room_.Get<Label>("Overs").SetText(std::to_string(Multiplayer::overs) + " OVERS MATCH.");
  const std::string me = server_.identity().PlayerName();
  for (int i = 0; i < 5; ++i) {
    auto& slot = room_.Get<Panel>("Slot" + std::to_string(i));
    const auto& player = Multiplayer::playerList[i];
    // Written for all five slots: an empty one holds the waiting text as its name, which wipes the
    // name of a player who has left.
    slot.Get<Label>("Name").SetText(player.PlayerName);
    slot.Get<Label>("You").SetVisible(i < Multiplayer::playerCount && player.PlayerName == me);
  }
  const bool privateRoom = Multiplayer::roomType != 0;
  room_.Get<Button>("Continue").SetVisible(privateRoom && Multiplayer::isHost == 1 && Multiplayer::playerCount > 1);
  room_.Get<Label>("Waiting").SetVisible(privateRoom && Multiplayer::playerCount < 2);
  // With all five slots taken, the player can no longer leave by this button.
  room_.Get<Button>("Back").SetInteractable(Multiplayer::playerCount < 5);
}

void MultiplayerPage::OnConnected() {
  // A connection that ShowMe did not ask for must not pull the player out of the current panel.
  if (!waitingForConnection_) return;
  waitingForConnection_ = false;
  Show("landing");
}

void MultiplayerPage::OnRoomInfo() {
  // Clears the seconds left over from an earlier room's countdown.
  room_.Get<Label>("Countdown").SetText("");
  Show("room");
  RefreshPlayers();
}

// Create replaces "private" with "loading", so the previous page is the private one and the player
// returns there. A previous page of "loading" is swapped for the landing page.
void MultiplayerPage::OnDuplicatePlayer() { Show(previousPage_ == "loading" ? "landing" : previousPage_); }

void MultiplayerPage::OnPlayerEnteredRoom(int, const std::string&) { RefreshPlayers(); }
void MultiplayerPage::OnPlayerExitedRoom(int) { RefreshPlayers(); }

void MultiplayerPage::OnCountdown(int seconds) {
  room_.Get<Label>("Countdown").SetText("Time to wait " + std::to_string(seconds) + " seconds");
  // A running countdown replaces the waiting text, which RefreshPlayers may have left on.
  room_.Get<Label>("Waiting").SetVisible(false);
  // Too late to leave once the match is about to begin.
  if (seconds <= 2) room_.Get<Button>("Back").SetInteractable(false);
}

void MultiplayerPage::OnGameStart() {
  HideMe();
  if (onGameStart) onGameStart();
}

void MultiplayerPage::OnGameCancel() {
  room_.Get<Label>("Waiting").SetVisible(false);
  info_.Hide();
  Show("landing");
  // Must follow Show, which would overwrite the name. The landing panel stays visible under the
  // popup while pageName() reports "noplayers".
  pageName_ = "noplayers";
  noPlayers_.Show("NO PLAYERS", "No players found. Please try again later.");
}

void MultiplayerPage::OnGameAbandoned(const std::string& hostName) {
  info_.Show("ROOM CLOSED", "The host " + hostName + " has abandoned the private match.");
  Show("private");
}

void MultiplayerPage::OnRoomFound() { Show("room"); }

void MultiplayerPage::OnRoomNotFound() {
  Show("private");
  // The label belongs to the private panel, so the text appears with the page just shown.
  private_.Get<Label>("Message").SetText(kRoomNotFound);
}

void MultiplayerPage::OnConnectionLost() {
  // The page is hidden once a match starts, and a drop during play then leaves its panels and
  // popups untouched.
  if (!panel_.visible()) return;
  Show("loading");
  if (!Online()) {
    noInternet_.Show("NO INTERNET", "Connect to the internet to play online.");
  } else {
    // The server is told that the notice is open for as long as it stands; the OK handler
    // withdraws this before showing the landing page.
    server_.SetDisconnectedPopupOpen(true);
    disconnected_.Show("DISCONNECTED", "The connection to the server was lost.", "OK", [this] {
      server_.SetDisconnectedPopupOpen(false);
      Show("landing");
    });
  }
}

void MultiplayerPage::OnConnectionError(const std::string& message) {
  // Dropping the wait keeps a late OnConnected from switching panels after the error has been
  // reported.
  waitingForConnection_ = false;
  Show("landing");
  info_.Show("MULTIPLAYER", message);
}

}  // namespace crease
