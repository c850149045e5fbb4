#pragma once
// Who a delayed call or a tween belongs to, so that everything of one object can be cancelled
// or stopped together. Objects pass their address; things known by a number pass the number.
#include <cstdint>

namespace engine {

struct OwnerKey {
  std::uintptr_t value = 0;  // 0: belongs to nobody

  constexpr OwnerKey() = default;
  // Implicit so that call sites can write CancelOwner(this).
  OwnerKey(const void* object) : value(reinterpret_cast<std::uintptr_t>(object)) {}
  static constexpr OwnerKey FromId(std::uint64_t id) {
    OwnerKey key;
    key.value = static_cast<std::uintptr_t>(id);
    return key;
  }

  constexpr explicit operator bool() const { return value != 0; }
  constexpr bool operator==(const OwnerKey&) const = default;
};

}  // namespace engine
