#pragma once
// The offset between the device clock and a trusted clock, in whole seconds, positive when the
// device runs ahead: trusted time = device time - OffsetSeconds(). Sessions bracket the time
// the game relies on it (a platform service may sync when one starts).
#include <cstdint>

namespace engine {

class ClockOffsetService {
 public:
  virtual ~ClockOffsetService() = default;
  virtual void StartSession() = 0;
  virtual void EndSession() = 0;
  virtual int64_t OffsetSeconds() const = 0;
  // True when no trusted time was available and the device clock is used as it is.
  virtual bool UsingDeviceTime() const = 0;
};

// A settable offset for headless runs and tests; 0 (device time) to begin with.
class LocalClockOffset : public ClockOffsetService {
 public:
  void SetOffset(int64_t seconds) { offset_ = seconds; using_device_ = false; }
  void UseDeviceTime() { offset_ = 0; using_device_ = true; }

  void StartSession() override { ++sessions_; in_session_ = true; }
  void EndSession() override { in_session_ = false; }
  int64_t OffsetSeconds() const override { return offset_; }
  bool UsingDeviceTime() const override { return using_device_; }

  int SessionsStarted() const { return sessions_; }
  bool InSession() const { return in_session_; }

 private:
  int64_t offset_ = 0;
  bool using_device_ = true;
  int sessions_ = 0;
  bool in_session_ = false;
};

}  // namespace engine
