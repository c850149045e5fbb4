/*
 * Returns the stored identifier, or makes one with libsodium and stores it before returning.
 */
#include "game/online/device_id.h"

#include <sodium.h>

#include "game/persistence/progress_stores.h"

namespace crease {

std::string DeviceId() {
  auto& plain = ProgressStores::Plain();
  // An empty stored value counts as none.
  if (auto id = ReadText(plain, kDeviceIdKey); id && !id->empty()) return *id;
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  // Two digits per byte plus the terminating zero: 16 * 2 + 1.
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  WriteText(plain, kDeviceIdKey, hex);
  return hex;
}

}  // namespace crease
