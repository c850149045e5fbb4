/*
 * Starts the server program as a child process, keeps its pid and port, and makes the HTTP
 * exchanges tests have with it. The constructor returns once the port has been read from a file
 * the child writes, so Url() is usable from then on. Stop() ends and reaps the child, and the
 * destructor calls it too. The log outlives the process, so it can still be read after a stop.
 */
#include "support/game_server.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testsupport {

GameServer::GameServer(const std::string& data_dir, std::vector<std::string> extra) {
  std::filesystem::create_directories(data_dir);
  // The pid and the object's address keep the name unique, so a second server on the same folder
  // does not read the first one's port.
  std::string port_file = data_dir + "/port." + std::to_string(getpid()) + "." +
                          std::to_string(reinterpret_cast<uintptr_t>(this));
  log_ = port_file + ".log";
  std::vector<std::string> args = {CREASE_SERVER_BIN, "--port", "0", "--port-file", port_file,
                                   "--data-dir", data_dir};
  args.insert(args.end(), extra.begin(), extra.end());
  pid_ = fork();
  if (pid_ == 0) {
    // Standard error is redirected before execv, so the server inherits it and Log() can show why
    // a start failed.
    FILE* f = freopen(log_.c_str(), "w", stderr);
    (void)f;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // Polls up to 1000 times with 5 ms sleeps, about 5 seconds, and ends early if the child dies.
  for (int i = 0; i < 1000 && port_ == 0; ++i) {
    std::ifstream in(port_file);
    if (!(in >> port_)) port_ = 0;
    int status = 0;
    if (port_ == 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child is already reaped here, so its pid may be reused and must not be signalled
      // again.
      pid_ = -1;
      throw std::runtime_error("crease-server exited at start: " + Log());
    }
    if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (port_ == 0) throw std::runtime_error("crease-server did not start: " + Log());
}

GameServer::~GameServer() { Stop(); }

void GameServer::Stop() {
  // Makes a second Stop() harmless, and keeps kill() from getting -1, which would address every
  // process it may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // A server that does not stop within 10 s is a fault of its own; it is killed, not waited for.
  for (int i = 0; i < 1000; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  ADD_FAILURE() << "crease-server did not stop on SIGTERM";
}

std::string GameServer::Log() const {
  std::ifstream in(log_);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// curl may deliver a body in several pieces, and returning less than the piece's size would abort
// the transfer.
size_t Append(char* data, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(data, size * n);
  return size * n;
}

HttpReply Exchange(const std::string& url, const std::string* body) {
  HttpReply reply;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Tests call this from many threads at once, so curl's timeouts must not rely on signals.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
  if (body) {
    // curl keeps the pointer without copying, so body has to live until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
  }
  // ok means the transfer completed; an HTTP error such as 500 still gives true, with the code in
  // status.
  reply.ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  curl_easy_cleanup(curl);
  return reply;
}

}  // namespace

HttpReply HttpPost(const std::string& url, const std::string& body) { return Exchange(url, &body); }
HttpReply HttpGet(const std::string& url) { return Exchange(url, nullptr); }

}  // namespace testsupport
