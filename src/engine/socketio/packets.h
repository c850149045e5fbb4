#pragma once
// The two framings a Socket.IO connection speaks over a WebSocket: Engine.IO 4 packets (one
// text frame each: a type digit and its data) carrying Socket.IO 5 packets (a type digit, an
// optional namespace, an optional acknowledgement id and a JSON array). Binary attachments
// are not spoken; a packet that announces them is refused like any malformed one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::socketio {

enum class EngineType : char {
  Open = '0', Close = '1', Ping = '2', Pong = '3', Message = '4', Upgrade = '5', Noop = '6',
};

struct EnginePacket {
  EngineType type = EngineType::Noop;
  std::string data;
};

std::optional<EnginePacket> DecodeEngine(std::string_view frame);
std::string EncodeEngine(EngineType type, std::string_view data = {});

// The Engine.IO handshake: what the server sent with its open packet.
struct OpenInfo {
  std::string sid;
  int ping_interval_ms = 25000;
  int ping_timeout_ms = 20000;
  int64_t max_payload = 1000000;
};
std::optional<OpenInfo> DecodeOpen(std::string_view data);

enum class SocketType : char {
  Connect = '0', Disconnect = '1', Event = '2', Ack = '3', ConnectError = '4',
  BinaryEvent = '5', BinaryAck = '6',
};

struct SocketPacket {
  SocketType type = SocketType::Event;
  std::string nsp = "/";
  std::optional<int64_t> id;
  nlohmann::json data;  // null when the packet has none
};

// Parses the data of an Engine.IO message; nullopt for anything malformed or binary.
std::optional<SocketPacket> DecodeSocket(std::string_view text);
std::string EncodeSocket(const SocketPacket& packet);

// An event packet: ["name", payload...]; a payload that is null is left out.
SocketPacket EventPacket(std::string_view event, const nlohmann::json& payload,
                         std::optional<int64_t> ack_id = std::nullopt);

}  // namespace engine::socketio
