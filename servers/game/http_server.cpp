/*
 * Serves HTTP/1 connections on an asio loop shared by several threads. The accept loop turns each
 * admitted socket into a Session, which reads a request, passes it to the handler, writes the
 * answer and then either reads again or closes. A Session has no other owner than its pending
 * callbacks, so it ends when none is left. The connection count in Impl is shared by the accept
 * loop and the sessions, hence atomic.
 */
#include "http_server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <thread>
#include <vector>

namespace crease_server {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct HttpServer::Impl {
  asio::io_context io;
  tcp::acceptor acceptor{io};
  HttpLimits limits;
  Handler handler;
  std::atomic<int> connections{0};

  void Accept();
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  // If the client has already gone, the address lookup fails and peer_ stays empty; the first read
  // then deals with the dead socket.
  Session(tcp::socket socket, HttpServer::Impl& server)
      : stream_(std::move(socket)), server_(server) {
    boost::system::error_code ec;
    auto endpoint = stream_.socket().remote_endpoint(ec);
    if (!ec) peer_ = endpoint.address().to_string();
  }
  // Gives back the place that Accept counted, so a Session may be made only after that increment.
  ~Session() { server_.connections--; }

  // Reading cannot begin in the constructor, because shared_from_this needs a shared_ptr that
  // already owns the object.
  void Start() { Read(); }

 private:
  void Read() {
    // A Beast parser takes one message only, so each request gets a new one. buffer_ stays, since
    // it may already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(server_.limits.max_body);
    parser_->header_limit(static_cast<std::uint32_t>(server_.limits.max_header));
    // Write does not renew this deadline, so it covers waiting for the request, handling it and
    // sending the answer. An idle keep-alive connection ends by it too.
    stream_.expires_after(std::chrono::seconds(server_.limits.read_seconds));
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    // The client left or fell silent, so nobody is waiting for an answer.
    if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
        ec == asio::error::connection_reset || ec == asio::error::eof) {
      return Close();
    }
    if (ec) {
      // Too large, malformed: answered, then the connection ends.
      bool too_large = ec == http::error::body_limit || ec == http::error::header_limit ||
                       ec == http::error::buffer_overflow;
      HttpAnswer answer{too_large ? 413 : 400, "application/json",
                        too_large ? R"({"error":"request too large"})" : R"({"error":"bad request"})", ""};
      // 11 stands for HTTP/1.1; a request that failed to parse may have no usable version of its
      // own.
      return Write(answer, false, 11);
    }
    auto& req = parser_->get();
    HttpRequest request{std::string(req.method_string()), std::string(req.target()),
                        std::move(req.body()), peer_};
    HttpAnswer answer;
    // The handler runs on an io thread and holds it until it returns. An exception let through
    // here would leave io.run() and end the process.
    try {
      answer = server_.handler(request);
    } catch (const std::exception& e) {
      fprintf(stderr, "crease-server: request failed: %s\n", e.what());
      answer = {500, "application/json", R"({"error":"server error"})", ""};
    }
    Write(answer, req.keep_alive(), req.version());
  }

  void Write(const HttpAnswer& answer, bool keep_alive, unsigned version) {
    // async_write only refers to the message, so the callback holds the shared_ptr to keep it
    // alive until the write ends.
    auto res = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(answer.status), version);
    res->set(http::field::server, "crease-server");
    if (answer.status != 204) res->set(http::field::content_type, answer.content_type);
    if (!answer.cache_control.empty()) res->set(http::field::cache_control, answer.cache_control);
    res->keep_alive(keep_alive);
    res->body() = answer.body;
    // Sets Content-Length from the body, so it must follow the body assignment.
    res->prepare_payload();
    http::async_write(stream_, *res,
                      [self = shared_from_this(), res, keep_alive](beast::error_code ec, size_t) {
                        if (ec || !keep_alive) return self->Close();
                        self->Read();
                      });
  }

  void Close() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  HttpServer::Impl& server_;
  std::string peer_;
};

}  // namespace

void HttpServer::Impl::Accept() {
  // Each socket gets its own strand, so callbacks of one session never overlap even with many
  // threads.
  acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      if (ec != asio::error::operation_aborted) Accept();
      return;
    }
    // Counted first, then compared: with a limit of 2048, the 2049th connection makes 2049, is
    // taken off again and closed.
    if (++connections > limits.max_connections) {
      connections--;
      socket.close(ec);
    } else {
      std::make_shared<Session>(std::move(socket), *this)->Start();
    }
    Accept();
  });
}

HttpServer::HttpServer(const std::string& address, uint16_t port, HttpLimits limits,
                       Handler handler)
    : impl_(std::make_unique<Impl>()) {
  // Throws if the address does not parse or the port cannot be bound. Clients that connect before
  // Run wait in the listen queue.
  impl_->limits = limits;
  impl_->handler = std::move(handler);
  tcp::endpoint endpoint(asio::ip::make_address(address), port);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen(asio::socket_base::max_listen_connections);
}

HttpServer::~HttpServer() = default;

// Asks the socket, so a request for port 0 gives the port really chosen.
uint16_t HttpServer::Port() const { return impl_->acceptor.local_endpoint().port(); }

void HttpServer::Run(int threads) {
  // Signals are taken on the io loop, not in a signal handler, so stopping is safe whenever
  // they come.
  asio::signal_set signals(impl_->io, SIGINT, SIGTERM);
  signals.async_wait([this](const boost::system::error_code& ec, int) {
    if (!ec) impl_->io.stop();
  });
  impl_->Accept();
  std::vector<std::thread> pool;
  // The calling thread serves as well, so 4 threads means 3 started here.
  for (int i = 1; i < threads; ++i) pool.emplace_back([this] { impl_->io.run(); });
  impl_->io.run();
  for (auto& t : pool) t.join();
}

// Handlers already running finish, and queued ones are left undone.
void HttpServer::Stop() { impl_->io.stop(); }

}  // namespace crease_server
