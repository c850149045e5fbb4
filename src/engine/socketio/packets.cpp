/*
 * Translates between text frames and packets in two layers: Engine.IO outside, Socket.IO inside
 * its messages. Each layer starts with a one-digit type whose character is also the enum's value.
 * Decoders return nullopt for bad input instead of throwing, and check the shapes that the client
 * later relies on.
 */
#include "engine/socketio/packets.h"

#include <charconv>

namespace engine::socketio {

// The frame 42["move",1] becomes a Message whose data is 2["move",1], ready for DecodeSocket.
std::optional<EnginePacket> DecodeEngine(std::string_view frame) {
  if (frame.empty() || frame[0] < '0' || frame[0] > '6') return std::nullopt;
  return EnginePacket{static_cast<EngineType>(frame[0]), std::string(frame.substr(1))};
}

std::string EncodeEngine(EngineType type, std::string_view data) {
  std::string out(1, static_cast<char>(type));
  out.append(data);
  return out;
}

std::optional<OpenInfo> DecodeOpen(std::string_view data) {
  // With exceptions off, bad JSON gives a discarded value, which the object test refuses.
  auto json = nlohmann::json::parse(data, nullptr, false);
  if (!json.is_object() || !json.contains("sid") || !json["sid"].is_string()) return std::nullopt;
  OpenInfo info;
  info.sid = json["sid"].get<std::string>();
  // A missing key keeps the default in OpenInfo; a value that is not an integer or is out of range
  // rejects the whole packet. The range check comes before the narrowing cast.
  auto number = [&](const char* key, auto& into, int64_t lo, int64_t hi) {
    if (!json.contains(key)) return true;
    if (!json[key].is_number_integer()) return false;
    int64_t v = json[key].get<int64_t>();
    if (v < lo || v > hi) return false;
    into = static_cast<std::remove_reference_t<decltype(into)>>(v);
    return true;
  };
  if (!number("pingInterval", info.ping_interval_ms, 1, 3600000) ||
      !number("pingTimeout", info.ping_timeout_ms, 1, 3600000) ||
      !number("maxPayload", info.max_payload, 1, int64_t{1} << 40)) {
    return std::nullopt;
  }
  return info;
}

// Reads type, namespace, id and JSON in that order, each but the type optional: 2/admin,12["hi"]
// gives an Event in "/admin" with id 12 and data ["hi"].
std::optional<SocketPacket> DecodeSocket(std::string_view text) {
  if (text.empty() || text[0] < '0' || text[0] > '6') return std::nullopt;
  SocketPacket p;
  p.type = static_cast<SocketType>(text[0]);
  // Binary packets are refused, since their attachments would come in separate binary frames.
  if (p.type == SocketType::BinaryEvent || p.type == SocketType::BinaryAck) return std::nullopt;
  size_t i = 1;
  if (i < text.size() && text[i] == '/') {
    size_t comma = text.find(',', i);
    if (comma == std::string_view::npos) {
      p.nsp = std::string(text.substr(i));
      i = text.size();
    } else {
      p.nsp = std::string(text.substr(i, comma - i));
      i = comma + 1;
    }
  }
  size_t digits = i;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits > i) {
    // Fifteen digits always fit in int64_t, so the conversion below cannot overflow.
    if (digits - i > 15) return std::nullopt;
    int64_t id = 0;
    std::from_chars(text.data() + i, text.data() + digits, id);
    p.id = id;
    i = digits;
  }
  if (i < text.size()) {
    p.data = nlohmann::json::parse(text.substr(i), nullptr, false);
    if (p.data.is_discarded()) return std::nullopt;
  }
  // OnMessage reads data[0] and the id without checks of its own, so these tests must stay at
  // least this strict.
  switch (p.type) {
    case SocketType::Event:
      if (!p.data.is_array() || p.data.empty() || !p.data[0].is_string()) return std::nullopt;
      break;
    case SocketType::Ack:
      if (!p.id || !p.data.is_array()) return std::nullopt;
      break;
    case SocketType::Connect:
      if (!p.data.is_null() && !p.data.is_object()) return std::nullopt;
      break;
    default:
      break;
  }
  return p;
}

// An event "join" with id 7 in the default namespace becomes 27["join"]; the "/" namespace and
// null data are left out.
std::string EncodeSocket(const SocketPacket& packet) {
  std::string out(1, static_cast<char>(packet.type));
  if (packet.nsp != "/") {
    out += packet.nsp;
    out += ',';
  }
  if (packet.id) out += std::to_string(*packet.id);
  // Text that is not UTF-8 is sent with replacement characters rather than refused.
  if (!packet.data.is_null()) out += packet.data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return out;
}

SocketPacket EventPacket(std::string_view event, const nlohmann::json& payload,
                         std::optional<int64_t> ack_id) {
  SocketPacket p;
  p.type = SocketType::Event;
  p.id = ack_id;
  p.data = nlohmann::json::array({std::string(event)});
  // A null payload leaves just the name in the array, so the server sees an event without
  // arguments.
  if (!payload.is_null()) p.data.push_back(payload);
  return p;
}

}  // namespace engine::socketio
