#pragma once
// The saved match: after every ball the whole state needed to bowl the next one is written as
// one XML text into the encrypted store, one entry per mode, so an unfinished match is never
// lost. AutoSave owns the entry name, the writer and the reader, and the saved-over state
// through which the match model hands over the parts of its state that live outside CONTROLLER.
#include <optional>
#include <string>

#include "engine/store/key_value_store.h"

namespace crease {

class AutoSave {
 public:
  // The encrypted store the entries live in (set by the host before a match).
  static void SetStore(engine::KeyValueStore* store) { store_ = store; }
  static engine::KeyValueStore* Store() { return store_; }

  // Entry name of the current mode: "Exhibition", "Tournament", "Tour-ZENITHINDIA",
  // "Tour-WC", "SuperOver", "SuperChase", or empty.
  static std::string GenerateFileName();
  // False when the store refused the write; the previous entry is then unchanged.
  static bool WriteFile(const std::string& output);
  static std::string ReadFile();
  static void DeleteFile();

  // Builds the saved text from the current state and writes it (nothing in multiplayer).
  static bool SaveInGameMatch();
  static std::string BuildSavedText();
  // Reads the entry of the current mode and restores it. False, with nothing changed, when
  // the entry is missing or lacks a required element or number.
  static bool LoadGame();
  static bool ParseSavedMatch(const std::string& text);

  // Saved-over state: copies of the match model's fields, taken when a ball is closed.
  static inline int currentBall = -1;
  static inline int runsScoredInOver = 0;
  static inline int WicketsInOver = 0;
  static inline bool maxRunsReached = false;
  static inline bool maxWidesReached = false;
  static inline int currentPartnership = 0;
  static inline bool fourInOver = false;
  static inline bool sixInOver = false;
  static inline bool maxSixes = false;
  static inline std::string ballUpdate;    // the six ball texts of the over, concatenated
  static inline std::string ballListInfo;  // the over's ball list, each entry followed by "|"
  static inline std::string ballextras;    // its notes, each followed by "|"

  static void ResetSavedOverState();

 private:
  static inline engine::KeyValueStore* store_ = nullptr;
};

}  // namespace crease
