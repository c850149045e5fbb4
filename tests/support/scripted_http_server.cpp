/*
 * Listens on loopback and answers HTTP requests from a script function. One thread accepts
 * connections and hands each to a thread of its own, which reads the request, asks the script for
 * a reply, waits out the delay, sends and closes. The stop flag ends both the accepting and the
 * delays, so the destructor need not sit through a long scripted wait.
 */
#include "support/scripted_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace testsupport {

ScriptedHttpServer::ScriptedHttpServer(Script script) : script_(std::move(script)) {
  listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_fd_, 64) != 0)
    throw std::runtime_error("cannot listen on loopback");
  socklen_t len = sizeof addr;
  // Port 0 let the system choose, so the real number is read back here, before the thread starts
  // and Url() can be called.
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
  stop_ = true;
  // The thread polls the listening socket, so it must have ended before the socket is closed.
  thread_.join();
  close(listen_fd_);
}

void ScriptedHttpServer::Serve() {
  std::vector<std::thread> answering;
  while (!stop_) {
    pollfd p{listen_fd_, POLLIN, 0};
    // The 20 ms limit lets the loop notice stop_ even when no client connects.
    if (poll(&p, 1, 20) <= 0) continue;
    int fd = accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    answering.emplace_back([this, fd] { Answer(fd); });
  }
  // The answering threads use this object's members, so Serve waits for them before it returns.
  for (auto& t : answering) t.join();
}

void ScriptedHttpServer::Answer(int fd) {
  std::string in;
  char buf[4096];
  size_t header_end = std::string::npos;
  size_t length = 0;
  for (;;) {
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    in.append(buf, static_cast<size_t>(n));
    if (header_end == std::string::npos) {
      header_end = in.find("\r\n\r\n");
      if (header_end == std::string::npos) continue;
      // The header name is matched in exactly this spelling; 16 is its length with the colon and
      // space. Without it the length stays 0 and the request ends at the blank line.
      size_t cl = in.find("Content-Length: ");
      if (cl != std::string::npos && cl < header_end) length = std::stoul(in.substr(cl + 16));
    }
    // With the blank line at offset 100 and a length of 20, the request is complete at 124 bytes.
    if (in.size() >= header_end + 4 + length) break;
  }
  requests_++;
  std::string request_line = in.substr(0, in.find("\r\n"));
  size_t sp1 = request_line.find(' '), sp2 = request_line.find(' ', sp1 + 1);
  std::string path = sp1 == std::string::npos ? "" : request_line.substr(sp1 + 1, sp2 - sp1 - 1);
  std::string body = header_end == std::string::npos ? "" : in.substr(header_end + 4);
  // The script runs on the answering threads, possibly several at once, so state it shares needs
  // its own locking.
  ScriptedReply reply = path == "/generate_204" ? ScriptedReply{204, "", 0, false} : script_(path, body);
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delay_ms);
  while (std::chrono::steady_clock::now() < until && !stop_)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::string sent = reply.cut_short ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
  // The length is that of the whole body even when cut short: for 10 bytes, 10 are promised and 5
  // sent.
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                    std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + sent;
  // A client that has already gone gives an error here instead of a SIGPIPE that would end the
  // test program.
  send(fd, out.data(), out.size(), MSG_NOSIGNAL);
  close(fd);
}

}  // namespace testsupport
