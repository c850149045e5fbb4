#pragma once
// A Socket.IO 5 client over Engine.IO 4 on a WebSocket (no long-polling): the handshake,
// ping and pong, events both ways with acknowledgements, the connect time-out and automatic
// reconnection with a growing delay. The network runs on a thread of its own; everything the
// client reports (connect, disconnect, errors, events, acknowledgements) reaches the caller as
// a task on the MainLoopQueue, so handlers run on the main loop between frames. The client
// connects only when told to.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/services/main_loop_queue.h"

namespace engine::socketio {

struct ClientOptions {
  std::string url;  // "http://host:port" (or "ws://..."), path "/socket.io/" unless given
  bool reconnection = true;
  std::chrono::milliseconds connect_timeout{10000};
  std::chrono::milliseconds reconnection_delay{1000};
  std::chrono::milliseconds reconnection_delay_max{5000};
  int reconnection_attempts = -1;  // -1: no limit
  // The largest frame taken from the server; a larger one drops the connection.
  size_t max_frame_bytes = 1 << 20;
};

enum class ClientState { Disconnected, Connecting, Connected };

// What an error says when the connection could not be made in time.
inline constexpr const char* kConnectTimeoutText = "connect error: \"ConnectionTimedOut\"";

class Client {
 public:
  using EventHandler = std::function<void(const nlohmann::json& payload)>;
  using AckHandler = std::function<void(const nlohmann::json& args)>;

  Client(MainLoopQueue& queue, ClientOptions options);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Opens the connection (and keeps it, reconnecting after a loss, as the options say).
  void Connect();
  // Closes it for good: no reconnection until Connect is called again; what waits to be
  // sent is dropped.
  void Disconnect();
  // Sends an event; while not connected it waits and goes out when the connection opens.
  // `payload` null sends the event alone. With `ack`, the server's answer comes back to it.
  void Emit(const std::string& event, const nlohmann::json& payload = nullptr,
            AckHandler ack = nullptr);

  // One handler per event name (a second replaces the first).
  void On(const std::string& event, EventHandler handler);
  void OnConnect(std::function<void()> handler);
  // The reason is "io server disconnect", "io client disconnect", "transport close",
  // "transport error" or "ping timeout".
  void OnDisconnect(std::function<void(const std::string& reason)> handler);
  void OnError(std::function<void(const std::string& text)> handler);

  // As last reported on the main loop.
  ClientState State() const { return state_; }
  bool Connected() const { return state_ == ClientState::Connected; }
  int ReconnectAttempts() const { return reconnect_attempts_; }

 private:
  class Network;

  MainLoopQueue& queue_;
  std::shared_ptr<bool> alive_;
  ClientState state_ = ClientState::Disconnected;
  int reconnect_attempts_ = 0;
  std::unordered_map<std::string, EventHandler> handlers_;
  std::function<void()> on_connect_;
  std::function<void(const std::string&)> on_disconnect_;
  std::function<void(const std::string&)> on_error_;
  std::unordered_map<int64_t, AckHandler> acks_;
  int64_t next_ack_ = 0;
  std::unique_ptr<Network> network_;
};

// Splits "http://host:port/path" into its parts; nullopt when it is not such a URL.
struct Endpoint {
  std::string host;
  std::string port;
  std::string path;  // ends with "/"
};
std::optional<Endpoint> ParseEndpoint(const std::string& url);

}  // namespace engine::socketio
