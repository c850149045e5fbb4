/*
 * Runs a Socket.IO connection on a network thread and hands its results to the main loop. Client's
 * public methods post work to Network's io_context, whose handlers use the connection, the waiting
 * frames and the retry count on that one thread, so these need no lock. An attempt goes from
 * StartAttempt through Handshake to Read; OnFrame and OnMessage then decode what arrives, and Fail
 * drops a lost connection and may schedule the next attempt. Client's state, handlers and
 * acknowledgements are changed on the main loop instead, through tasks sent by Report.
 */
#include "engine/socketio/client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <thread>

#include "engine/log.h"
#include "engine/socketio/packets.h"

namespace engine::socketio {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

std::optional<Endpoint> ParseEndpoint(const std::string& url) {
  std::string_view rest = url;
  for (std::string_view scheme : {"http://", "ws://"}) {
    if (rest.starts_with(scheme)) {
      rest.remove_prefix(scheme.size());
      Endpoint e;
      size_t slash = rest.find('/');
      std::string_view authority = rest.substr(0, slash);
      e.path = slash == std::string_view::npos ? "/socket.io/" : std::string(rest.substr(slash));
      if (e.path == "/") e.path = "/socket.io/";
      if (!e.path.ends_with('/')) e.path += '/';
      size_t colon = authority.rfind(':');
      if (colon == std::string_view::npos) {
        e.host = std::string(authority);
        e.port = "80";
      } else {
        e.host = std::string(authority.substr(0, colon));
        e.port = std::string(authority.substr(colon + 1));
      }
      bool port_ok = !e.port.empty() && e.port.size() <= 5 &&
                     e.port.find_first_not_of("0123456789") == std::string::npos;
      if (e.host.empty() || !port_ok) return std::nullopt;
      return e;
    }
  }
  return std::nullopt;
}

// Everything below runs on the network thread, except the public entry points, which only
// post work to it.
class Client::Network {
 public:
  Network(Client& owner, ClientOptions options)
      : options_(std::move(options)),
        endpoint_(ParseEndpoint(options_.url)),
        work_(asio::make_work_guard(io_)),
        reconnect_timer_(io_),
        post_([&owner, alive = std::weak_ptr<bool>(owner.alive_)](std::function<void()> task) {
          // A queued task can outlive the Client. Once alive_ is reset the lock fails and the task
          // is skipped, so its reference to the Client is not used.
          owner.queue_.Post([alive, task = std::move(task)] {
            if (alive.lock()) task();
          });
        }),
        owner_(owner) {
    // Started in the constructor body, when every member the thread uses has been built. The work
    // guard keeps run() from returning while there is nothing to do.
    thread_ = std::thread([this] { io_.run(); });
  }

  // Teardown is posted so that it happens on the network thread, like all other use of the
  // connection. Releasing the work guard lets run() return once the remaining handlers have
  // finished, and the join keeps the members alive until then.
  ~Network() {
    asio::post(io_, [this] {
      wanted_ = false;
      reconnect_timer_.cancel();
      Drop(conn_);
      work_.reset();
    });
    thread_.join();
  }

  void Connect() {
    asio::post(io_, [this] {
      // A repeated call does nothing while a connection is up, being made or waiting for a retry.
      if (wanted_) return;
      wanted_ = true;
      attempts_ = 0;
      StartAttempt();
    });
  }

  void Disconnect() {
    asio::post(io_, [this] {
      wanted_ = false;
      pending_.clear();
      reconnect_timer_.cancel();
      if (conn_ && conn_->connected) {
        // Say goodbye, then close once it has gone out.
        auto conn = conn_;
        // Message type 4 around Socket.IO type 1 makes the frame "41", which leaves the namespace.
        Send(conn, EncodeEngine(EngineType::Message, "1"));
        // Setting this after Send is in time: the write's completion handler runs later on this
        // same thread.
        conn->close_after_write = true;
        // Letting go here makes Fail ignore whatever still happens to this connection, so the
        // closing is not reported twice. The pending handlers' own pointers keep it alive until
        // the close is done.
        conn_.reset();
        Report([](Client& c) {
          c.state_ = ClientState::Disconnected;
          if (c.on_disconnect_) c.on_disconnect_("io client disconnect");
        });
      } else {
        Drop(conn_);
        Report([](Client& c) { c.state_ = ClientState::Disconnected; });
      }
    });
  }

  // Frames sent before the namespace is joined wait in pending_, also across reconnections. With
  // 1000 waiting, the next one is dropped and the older ones stay.
  void Send(std::string frame) {
    asio::post(io_, [this, frame = std::move(frame)]() mutable {
      if (conn_ && conn_->connected) {
        Send(conn_, std::move(frame));
      } else if (pending_.size() < kMaxPending) {
        pending_.push_back(std::move(frame));
      } else {
        log::Warn("socket.io: too many events waiting for the connection; one dropped");
      }
    });
  }

 private:
  static constexpr size_t kMaxPending = 1000;

  // Everything that belongs to one connection attempt. Each asynchronous handler holds a ConnPtr,
  // so the object outlives its last operation; a late handler of an old attempt is recognised by
  // dead or by no longer matching conn_.
  struct Conn {
    explicit Conn(asio::io_context& io)
        : resolver(io), ws(io), connect_timer(io), ping_timer(io) {}
    tcp::resolver resolver;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    asio::steady_timer connect_timer;
    asio::steady_timer ping_timer;
    std::deque<std::string> writes;
    bool writing = false;
    bool connected = false;  // the namespace has been joined
    bool dead = false;
    bool close_after_write = false;
    OpenInfo open;
  };
  using ConnPtr = std::shared_ptr<Conn>;

  // Runs f on the main loop with the client.
  template <typename F>
  void Report(F f) {
    Client& c = owner_;
    post_([&c, f = std::move(f)] { f(c); });
  }

  void StartAttempt() {
    if (!endpoint_) {
      // A bad URL would fail the same way each time, so there is no retry; clearing wanted_ lets a
      // later Connect get past its check.
      wanted_ = false;
      std::string url = options_.url;
      Report([url](Client& c) {
        c.state_ = ClientState::Disconnected;
        if (c.on_error_) c.on_error_("connect error: not a server address: " + url);
      });
      return;
    }
    auto conn = std::make_shared<Conn>(io_);
    conn_ = conn;
    conn->ws.read_message_max(options_.max_frame_bytes);
    conn->connect_timer.expires_after(options_.connect_timeout);
    // One timer covers name lookup, TCP connect, WebSocket handshake and joining the namespace,
    // since connected is set only by the server's Connect packet. The flag is tested as well
    // because cancelling cannot recall a handler that is already queued.
    conn->connect_timer.async_wait([this, conn](error_code ec) {
      if (!ec && !conn->connected) Fail(conn, "timeout", true);
    });
    conn->resolver.async_resolve(
        endpoint_->host, endpoint_->port, [this, conn](error_code ec, tcp::resolver::results_type r) {
          if (ec) return Fail(conn, "could not resolve " + endpoint_->host + ": " + ec.message());
          beast::get_lowest_layer(conn->ws).async_connect(
              r, [this, conn](error_code ec2, const tcp::endpoint&) {
                if (ec2) return Fail(conn, ec2.message());
                Handshake(conn);
              });
        });
  }

  void Handshake(const ConnPtr& conn) {
    conn->ws.set_option(websocket::stream_base::decorator([](websocket::request_type& req) {
      req.set(beast::http::field::user_agent, "crease");
    }));
    std::string host = endpoint_->host + ":" + endpoint_->port;
    std::string target = endpoint_->path + "?EIO=4&transport=websocket";
    conn->ws.async_handshake(host, target, [this, conn](error_code ec) {
      if (ec) return Fail(conn, "websocket handshake: " + ec.message());
      Read(conn);
    });
  }

  // Keeps one read outstanding: the next starts only after the frame has been handled, and not if
  // handling it dropped the connection. Binary frames are read and ignored.
  void Read(const ConnPtr& conn) {
    conn->ws.async_read(conn->buffer, [this, conn](error_code ec, size_t) {
      if (conn->dead) return;
      if (ec) {
        return Fail(conn, ec == websocket::error::closed || ec == asio::error::eof ? "transport close"
                                                                                      : "transport error");
      }
      std::string frame = beast::buffers_to_string(conn->buffer.data());
      // async_read appends to the buffer, so without this the next message would begin with the
      // old one.
      conn->buffer.consume(conn->buffer.size());
      if (conn->ws.got_text()) OnFrame(conn, frame);
      if (!conn->dead) Read(conn);
    });
  }

  // Each call replaces the previous deadline; the replaced wait ends with an error code and is
  // ignored. An interval of 25000 ms and a timeout of 20000 ms allow 45 seconds between pings.
  void ArmPing(const ConnPtr& conn) {
    conn->ping_timer.expires_after(
        std::chrono::milliseconds(conn->open.ping_interval_ms + conn->open.ping_timeout_ms));
    conn->ping_timer.async_wait([this, conn](error_code ec) {
      if (!ec) Fail(conn, "ping timeout");
    });
  }

  void OnFrame(const ConnPtr& conn, const std::string& frame) {
    auto packet = DecodeEngine(frame);
    if (!packet) return Malformed(frame);
    switch (packet->type) {
      case EngineType::Open: {
        auto open = DecodeOpen(packet->data);
        if (!open) return Fail(conn, "bad open packet");
        conn->open = *open;
        ArmPing(conn);
        // The server's Open packet only sets up Engine.IO. This sends "40" to join the default
        // namespace, and events wait until the server confirms it.
        Send(conn, EncodeEngine(EngineType::Message, "0"));
        break;
      }
      case EngineType::Ping:
        Send(conn, EncodeEngine(EngineType::Pong, packet->data));
        ArmPing(conn);
        break;
      case EngineType::Close:
        Fail(conn, "transport close");
        break;
      case EngineType::Message:
        OnMessage(conn, packet->data);
        break;
      default:
        break;
    }
  }

  void OnMessage(const ConnPtr& conn, const std::string& text) {
    auto p = DecodeSocket(text);
    if (!p) return Malformed(text);
    if (p->nsp != "/") return;
    switch (p->type) {
      case SocketType::Connect: {
        conn->connected = true;
        conn->connect_timer.cancel();
        // Only a joined namespace counts as success, so a server that accepts the socket but never
        // confirms still meets growing delays.
        attempts_ = 0;
        Report([](Client& c) {
          c.state_ = ClientState::Connected;
          c.reconnect_attempts_ = 0;
          if (c.on_connect_) c.on_connect_();
        });
        // Waiting frames go out in the order they were emitted, and ahead of later ones, because
        // Network::Send also runs on this thread.
        while (!pending_.empty()) {
          Send(conn, std::move(pending_.front()));
          pending_.pop_front();
        }
        break;
      }
      case SocketType::ConnectError: {
        // The server refused us: trying again would be refused again.
        wanted_ = false;
        std::string text_of = p->data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        Drop(conn);
        Report([text_of](Client& c) {
          c.state_ = ClientState::Disconnected;
          if (c.on_error_) c.on_error_("connect error: " + text_of);
        });
        break;
      }
      case SocketType::Disconnect:
        // Cleared before anything else so that a disconnect asked for by the server is not
        // followed by a reconnection.
        wanted_ = false;
        Drop(conn);
        Report([](Client& c) {
          c.state_ = ClientState::Disconnected;
          if (c.on_disconnect_) c.on_disconnect_("io server disconnect");
        });
        break;
      case SocketType::Event: {
        // DecodeSocket accepts an event only as a non-empty array that starts with a string, so
        // this access cannot fail. The handler gets the first argument, or null when there is
        // none.
        std::string name = p->data[0].get<std::string>();
        nlohmann::json payload = p->data.size() > 1 ? p->data[1] : nlohmann::json();
        Report([name = std::move(name), payload = std::move(payload)](Client& c) {
          auto it = c.handlers_.find(name);
          if (it != c.handlers_.end() && it->second) it->second(payload);
        });
        break;
      }
      case SocketType::Ack: {
        // DecodeSocket refuses an acknowledgement without an id, so the optional holds a value
        // here.
        int64_t id = *p->id;
        nlohmann::json args = std::move(p->data);
        Report([id, args = std::move(args)](Client& c) {
          auto it = c.acks_.find(id);
          if (it == c.acks_.end()) return;
          // Taken out of the map before it is called: the handler may Emit with another
          // acknowledgement, which changes acks_. A second answer with the same id finds nothing.
          auto ack = std::move(it->second);
          c.acks_.erase(it);
          if (ack) ack(args);
        });
        break;
      }
      default:
        break;
    }
  }

  void Malformed(const std::string& text) {
    log::Warn("socket.io: ignored a malformed packet (" + std::to_string(text.size()) + " bytes)");
  }

  // Beast allows one write at a time on a stream, so a frame is queued and a write starts only if
  // none is running; Write then works through the rest.
  void Send(const ConnPtr& conn, std::string frame) {
    if (conn->dead) return;
    conn->writes.push_back(std::move(frame));
    if (!conn->writing) Write(conn);
  }

  void Write(const ConnPtr& conn) {
    conn->writing = true;
    conn->ws.text(true);
    // The buffer only points at the front string, which must therefore stay in the queue until the
    // write completes. Adding to the back of a deque does not move it.
    conn->ws.async_write(asio::buffer(conn->writes.front()), [this, conn](error_code ec, size_t) {
      conn->writing = false;
      if (ec) return Fail(conn, "transport error");
      conn->writes.pop_front();
      if (!conn->writes.empty()) return Write(conn);
      if (conn->close_after_write) {
        conn->ws.async_close(websocket::close_code::normal, [this, conn](error_code) { Drop(conn); });
      }
    });
  }

  // Closes a connection's socket and stops its timers; it reports nothing.
  void Drop(const ConnPtr& conn) {
    // May be called repeatedly or with null. The conn argument can be a reference to conn_ itself,
    // so resetting conn_ has to remain the last step.
    if (!conn || conn->dead) return;
    conn->dead = true;
    conn->connect_timer.cancel();
    conn->ping_timer.cancel();
    conn->resolver.cancel();
    error_code ignored;
    beast::get_lowest_layer(conn->ws).socket().close(ignored);
    if (conn_ == conn) conn_.reset();
  }

  // The connection is lost or could not be made: report it and try again when asked to.
  void Fail(const ConnPtr& conn, const std::string& reason, bool timed_out = false) {
    // One loss can surface through the read, the write and a timer. The first call drops the
    // connection, and the others stop here, so it is reported and retried once.
    if (conn->dead || conn != conn_) return;
    bool was_connected = conn->connected;
    Drop(conn);
    // With a limit of 3, retries are allowed while attempts_ is 0, 1 or 2; a negative limit never
    // runs out.
    bool retry = wanted_ && options_.reconnection &&
                 (options_.reconnection_attempts < 0 || attempts_ < options_.reconnection_attempts);
    // Losing a joined connection goes to the disconnect handler; one that never got that far goes
    // to the error handler.
    if (was_connected) {
      Report([reason, retry](Client& c) {
        c.state_ = retry ? ClientState::Connecting : ClientState::Disconnected;
        if (c.on_disconnect_) c.on_disconnect_(reason);
      });
    } else {
      std::string text = timed_out ? std::string(kConnectTimeoutText) : "connect error: " + reason;
      Report([text, retry](Client& c) {
        c.state_ = retry ? ClientState::Connecting : ClientState::Disconnected;
        if (c.on_error_) c.on_error_(text);
      });
    }
    if (!retry) {
      wanted_ = false;
      return;
    }
    // The delay doubles with each failed attempt, up to its maximum.
    auto delay = options_.reconnection_delay * (1 << std::min(attempts_, 10));
    // With a delay of 1000 ms and a maximum of 5000 ms the waits are 1000, 2000, 4000 and then
    // 5000. The shift stops at 10, a factor of 1024, so a long outage cannot overflow it.
    if (delay > options_.reconnection_delay_max) delay = options_.reconnection_delay_max;
    ++attempts_;
    int attempt = attempts_;
    reconnect_timer_.expires_after(delay);
    reconnect_timer_.async_wait([this, attempt](error_code ec) {
      // Disconnect and the destructor cancel this wait; wanted_ also catches an expiry that was
      // queued before the cancel.
      if (ec || !wanted_) return;
      Report([attempt](Client& c) { c.reconnect_attempts_ = attempt; });
      StartAttempt();
    });
  }

  ClientOptions options_;
  std::optional<Endpoint> endpoint_;
  // Declared before the work guard and the timers built on it, so it is constructed first and
  // destroyed after them.
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  asio::steady_timer reconnect_timer_;
  std::function<void(std::function<void()>)> post_;
  Client& owner_;
  ConnPtr conn_;
  std::deque<std::string> pending_;
  // True from Connect until Disconnect, a refusal by the server or the last failed attempt; it
  // decides whether a lost connection is retried.
  bool wanted_ = false;
  int attempts_ = 0;
  std::thread thread_;
};

// alive_ must exist before Network is built, because Network's constructor takes a weak pointer to
// it.
Client::Client(MainLoopQueue& queue, ClientOptions options)
    : queue_(queue), alive_(std::make_shared<bool>(true)) {
  network_ = std::make_unique<Network>(*this, std::move(options));
}

Client::~Client() {
  // Joins the network thread first, so no new tasks can be posted; resetting alive_ then disables
  // those already queued.
  network_.reset();
  alive_.reset();
}

void Client::Connect() {
  // Shown at once, without waiting for the network thread; later changes arrive as tasks on the
  // main loop.
  if (state_ == ClientState::Disconnected) state_ = ClientState::Connecting;
  network_->Connect();
}

void Client::Disconnect() { network_->Disconnect(); }

// The handler is stored under its id before the frame is sent, so the answer finds it. Without a
// handler no id goes out and no answer is expected.
void Client::Emit(const std::string& event, const nlohmann::json& payload, AckHandler ack) {
  std::optional<int64_t> id;
  if (ack) {
    id = next_ack_++;
    acks_[*id] = std::move(ack);
  }
  network_->Send(EncodeEngine(EngineType::Message, EncodeSocket(EventPacket(event, payload, id))));
}

void Client::On(const std::string& event, EventHandler handler) { handlers_[event] = std::move(handler); }
void Client::OnConnect(std::function<void()> handler) { on_connect_ = std::move(handler); }
void Client::OnDisconnect(std::function<void(const std::string&)> handler) {
  on_disconnect_ = std::move(handler);
}
void Client::OnError(std::function<void(const std::string&)> handler) { on_error_ = std::move(handler); }

}  // namespace engine::socketio
