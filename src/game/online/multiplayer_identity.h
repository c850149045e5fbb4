#pragma once
// Who the player is in a room: the account's player id and name. The online account fills
// CONTROLLER's userID and username when the player signs in; until then (or when nobody is
// signed in) the player plays as a guest with an id of this process's own.
#include <string>

namespace crease {

class MultiplayerIdentity {
 public:
  virtual ~MultiplayerIdentity() = default;
  virtual int PlayerId() const = 0;
  virtual std::string PlayerName() const = 0;
};

// The signed-in account from CONTROLLER, else a guest ("Guest" and four digits of its id).
class AccountIdentity : public MultiplayerIdentity {
 public:
  AccountIdentity();
  int PlayerId() const override;
  std::string PlayerName() const override;

 private:
  int guestId_;
};

// A fixed identity: bots and tests.
class FixedIdentity : public MultiplayerIdentity {
 public:
  FixedIdentity(int id, std::string name) : id_(id), name_(std::move(name)) {}
  int PlayerId() const override { return id_; }
  std::string PlayerName() const override { return name_; }

 private:
  int id_;
  std::string name_;
};

}  // namespace crease
