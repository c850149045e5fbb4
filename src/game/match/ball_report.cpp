/*
 * Converts between a line of JSON and a BallReportLine. ParseBallReport checks in stages: syntax
 * and repeated keys, then each field's type and range against two tables, then whether the fields
 * agree with one another. The first failure ends the reading with one message. Fields left out
 * keep the struct's defaults, and the cross-field rules see those defaults too. BallReportToJson
 * goes the other way without checking anything, leaving out optional fields that still hold their
 * defaults.
 */
#include "game/match/ball_report.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace crease {

namespace {
// Ties a JSON key to the member it fills through a member pointer; low and high are both
// inclusive.
struct IntField {
  const char* name;
  int BallReportLine::*field;
  int low, high;
};
struct FlagField {
  const char* name;
  bool BallReportLine::*field;
};

// The player IDs start at 0, so the default of -1 cannot be written in a report: leaving the key
// out is the way to ask for it.
const IntField kIntFields[] = {
    {"validBall", &BallReportLine::validBall, 0, 1},     {"canCountBall", &BallReportLine::canCountBall, 0, 1},
    {"runsScored", &BallReportLine::runsScored, 0, 8},   {"extraRun", &BallReportLine::extraRun, 0, 12},
    {"batsmanID", &BallReportLine::batsmanID, 0, 99},    {"isWicket", &BallReportLine::isWicket, 0, 1},
    {"wicketType", &BallReportLine::wicketType, 0, 6},   {"bowlerID", &BallReportLine::bowlerID, 0, 99},
    {"catcherID", &BallReportLine::catcherID, 0, 10},    {"batsmanOut", &BallReportLine::batsmanOut, 0, 99},
};
const FlagField kFlagFields[] = {
    {"isBoundary", &BallReportLine::isBoundary}, {"overstep", &BallReportLine::overstep},
    {"wide", &BallReportLine::wide},             {"crossed", &BallReportLine::crossed},
};
}  // namespace

std::optional<BallReportLine> ParseBallReport(const std::string& line, std::string& error) {
  // A key given twice would silently take its last value: the report is refused instead.
  std::vector<std::set<std::string>> keysSeen;
  std::string duplicate;
  // The parser calls this as it reads. keysSeen is a stack with one set per open object, so a key
  // repeated inside a nested object is not confused with the same key outside it. Returning true
  // keeps the value in the document.
  auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    if (event == E::object_start) keysSeen.emplace_back();
    else if (event == E::object_end && !keysSeen.empty()) keysSeen.pop_back();
    else if (event == E::key && !keysSeen.empty() && !keysSeen.back().insert(parsed.get<std::string>()).second &&
             duplicate.empty())
      duplicate = parsed.get<std::string>();
    return true;
  };
  // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(line, watch, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "a report must be a JSON object";
    return std::nullopt;
  }
  if (!duplicate.empty()) {
    error = "field " + duplicate + " is given twice";
    return std::nullopt;
  }
  if (doc.empty()) {
    error = "an empty report: give at least the runs scored (runsScored)";
    return std::nullopt;
  }
  BallReportLine report;
  // The library keeps object keys sorted, so with several bad fields the message is about the
  // alphabetically first one, not the first written.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& value = it.value();
    bool known = false;
    for (const IntField& f : kIntFields) {
      if (key != f.name) continue;
      known = true;
      // A number such as 1.0 is refused here, and so is true, even for the fields that run from 0
      // to 1.
      if (!value.is_number_integer()) {
        error = key + " must be an integer";
        return std::nullopt;
      }
      long long v = value.get<long long>();
      // The range is checked on the wide value before narrowing to int, so 4294967297 is refused
      // rather than wrapping to 1.
      if (v < f.low || v > f.high) {
        error = key + " is out of range (" + std::to_string(f.low) + " to " + std::to_string(f.high) + ")";
        return std::nullopt;
      }
      report.*f.field = static_cast<int>(v);
    }
    for (const FlagField& f : kFlagFields) {
      if (key != f.name) continue;
      known = true;
      if (value.is_boolean()) {
        report.*f.field = value.get<bool>();
      } else if (value.is_number_integer() && (value.get<long long>() == 0 || value.get<long long>() == 1)) {
        report.*f.field = value.get<long long>() == 1;
      } else {
        error = key + " must be true or false";
        return std::nullopt;
      }
    }
    if (!known) {
      error = "unknown field " + key;
      return std::nullopt;
    }
  }
  // What the ground can report: a legal ball is neither a wide nor an over-step; a wide is
  // not faced and scores nothing off the bat; a wicket has a kind.
  if (report.validBall == 1 && (report.wide || report.overstep)) {
    error = "a legal ball cannot be a wide or an over-step";
    return std::nullopt;
  }
  if (report.validBall == 0 && !report.wide && !report.overstep) {
    error = "a ball that is not legal must be a wide or an over-step";
    return std::nullopt;
  }
  // A ball that is both wide and an over-step skips this rule and is held to the no-ball rule
  // below.
  if (report.wide && !report.overstep && (report.canCountBall != 0 || report.runsScored != 0 || report.extraRun < 1)) {
    error = "a wide has canCountBall 0, runsScored 0 and at least 1 extra";
    return std::nullopt;
  }
  if (report.overstep && report.extraRun < 1) {
    error = "an over-step no-ball has at least 1 extra";
    return std::nullopt;
  }
  if (report.isWicket == 1 && report.wicketType == 0) {
    error = "a wicket needs a wicketType (1 to 6)";
    return std::nullopt;
  }
  if (report.isWicket == 0 && report.wicketType != 0) {
    error = "wicketType is given for a ball without a wicket";
    return std::nullopt;
  }
  return report;
}

std::string BallReportToJson(const BallReportLine& r) {
  nlohmann::json doc;
  doc["validBall"] = r.validBall;
  doc["canCountBall"] = r.canCountBall;
  doc["runsScored"] = r.runsScored;
  doc["extraRun"] = r.extraRun;
  if (r.batsmanID >= 0) doc["batsmanID"] = r.batsmanID;
  doc["isWicket"] = r.isWicket;
  // ParseBallReport refuses a non-zero wicketType without a wicket, so the kind is written just
  // when there is one.
  if (r.isWicket) doc["wicketType"] = r.wicketType;
  if (r.bowlerID >= 0) doc["bowlerID"] = r.bowlerID;
  if (r.catcherID) doc["catcherID"] = r.catcherID;
  if (r.batsmanOut >= 0) doc["batsmanOut"] = r.batsmanOut;
  doc["isBoundary"] = r.isBoundary;
  if (r.overstep) doc["overstep"] = true;
  if (r.wide) doc["wide"] = true;
  if (r.crossed) doc["crossed"] = true;
  // With no indent given, dump writes everything on a single line, which suits a file holding one
  // report per line.
  return doc.dump();
}

}  // namespace crease
