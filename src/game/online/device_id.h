#pragma once
// The device's identifier for the game server: 32 random hex digits made on first use and
// kept in the plain store ("deviceID"). It names the device's guest account; it is not a
// secret (the account's token is).
#include <string>

namespace crease {

inline constexpr const char* kDeviceIdKey = "deviceID";
std::string DeviceId();

}  // namespace crease
