#pragma once
// Counts heap allocations made by this process, so a benchmark can show that a hot path
// allocates nothing in steady state (report AllocationsSince(start) / iterations).
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

}  // namespace bench
