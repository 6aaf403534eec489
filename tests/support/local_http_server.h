// A small HTTP server on 127.0.0.1 for tests of HTTP clients: it picks a free port, answers each
// request path with a handler the test gives, and records every request it read. Each connection
// runs on its own thread, so a handler that stalls holds up only its own client. Destroying the
// server releases stalled handlers (Stopping() turns true, WaitForStop returns), closes every
// connection and waits for its threads. Nothing here reaches beyond this machine.
//
// The server is test equipment, not part of what is tested: it uses the host's own sockets
// (Wine's Winsock headers clash with the C library's in a Winelib test program), on threads
// made with CreateThread like every thread of the program.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace local_http {

struct Request {
  std::string Method, Path;
  std::vector<std::pair<std::string, std::string>> Headers;
  // The value of a header (name compared without case), or "" when absent.
  std::string Header(const std::string& name) const {
    for (const auto& h : Headers)
      if (lstrcmpiA(h.first.c_str(), name.c_str()) == 0) return h.second;
    return std::string();
  }
  bool HasHeader(const std::string& name) const {
    for (const auto& h : Headers)
      if (lstrcmpiA(h.first.c_str(), name.c_str()) == 0) return true;
    return false;
  }
};

class Server;

// What a handler answers with.
class Connection {
 public:
  Connection(Server& server, int socket, Request request) : server_(server), socket_(socket), request_(std::move(request)) {}
  const Request& Received() const { return request_; }
  bool Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // A complete reply with a Content-Length. Unless the handler keeps the connection (KeepAlive
  // first), the reply says that the server closes it: a client that took the connection for a
  // kept one could send its next request into it while it closes.
  bool Reply(int status, const std::string& reason, const std::string& body, const std::string& extraHeaders = "") {
    return Send("HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n" + (keepOpen_ ? "" : "Connection: close\r\n") + extraHeaders +
                "\r\n" + body);
  }
  // Waits until the server stops (true) or the milliseconds pass (false).
  bool WaitForStop(DWORD milliseconds);
  // Ends the connection with a reset instead of an orderly close.
  void Reset() {
    struct linger abort {1, 0};
    setsockopt(socket_, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    keepOpen_ = false;
    reset_ = true;
  }
  bool WasReset() const { return reset_; }
  // Keeps the connection for a further request (the handler answered completely).
  void KeepAlive() { keepOpen_ = true; }
  bool KeptOpen() const { return keepOpen_; }

 private:
  Server& server_;
  int socket_;
  Request request_;
  bool keepOpen_ = false;
  bool reset_ = false;
};

using Handler = std::function<void(Connection&)>;

class Server {
 public:
  Server() {
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener_, 16);
    socklen_t length = sizeof(address);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    threads_.push_back(CreateThread(nullptr, 0, AcceptThread, this, 0, nullptr));
  }
  ~Server() {
    stopping_ = true;
    SetEvent(stop_);
    for (;;) {
      std::vector<HANDLE> threads;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        threads.swap(threads_);
      }
      if (threads.empty()) break;
      for (HANDLE t : threads) {
        WaitForSingleObject(t, 60000);
        CloseHandle(t);
      }
    }
    ::close(listener_);
    CloseHandle(stop_);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void Route(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(handler);
  }
  std::vector<Request> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  bool Stopping() const { return stopping_; }
  HANDLE StopEvent() const { return stop_; }

 private:
  static DWORD WINAPI AcceptThread(void* self) {
    auto* server = static_cast<Server*>(self);
    while (!server->stopping_) {
      pollfd ready{server->listener_, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      int client = ::accept(server->listener_, nullptr, nullptr);
      if (client < 0) continue;
      auto* job = new std::pair<Server*, int>(server, client);
      std::lock_guard<std::mutex> lock(server->mutex_);
      server->threads_.push_back(CreateThread(nullptr, 0, ConnectionThread, job, 0, nullptr));
    }
    return 0;
  }

  // Reads one request head; false when the peer closed or the server stops.
  bool ReadRequest(int s, std::string& pending, Request& request) {
    while (pending.find("\r\n\r\n") == std::string::npos) {
      if (stopping_ || pending.size() > 65536) return false;
      pollfd ready{s, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      char buffer[4096];
      ssize_t n = ::recv(s, buffer, sizeof(buffer), 0);
      if (n <= 0) return false;
      pending.append(buffer, static_cast<size_t>(n));
    }
    size_t end = pending.find("\r\n\r\n");
    std::string head = pending.substr(0, end);
    pending.erase(0, end + 4);
    size_t lineEnd = head.find("\r\n");
    std::string line = head.substr(0, lineEnd);
    size_t space1 = line.find(' '), space2 = line.rfind(' ');
    request.Method = line.substr(0, space1);
    request.Path = space2 > space1 ? line.substr(space1 + 1, space2 - space1 - 1) : std::string();
    size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (at < head.size()) {
      size_t next = head.find("\r\n", at);
      if (next == std::string::npos) next = head.size();
      std::string header = head.substr(at, next - at);
      size_t colon = header.find(':');
      if (colon != std::string::npos) {
        size_t value = header.find_first_not_of(' ', colon + 1);
        request.Headers.emplace_back(header.substr(0, colon), value == std::string::npos ? "" : header.substr(value));
      }
      at = next + 2;
    }
    return true;
  }

  static DWORD WINAPI ConnectionThread(void* parameter) {
    std::unique_ptr<std::pair<Server*, int>> job(static_cast<std::pair<Server*, int>*>(parameter));
    Server& server = *job->first;
    int s = job->second;
    std::string pending;
    bool reset = false;
    for (;;) {
      Request request;
      if (!server.ReadRequest(s, pending, request)) break;
      Handler handler;
      {
        std::lock_guard<std::mutex> lock(server.mutex_);
        server.requests_.push_back(request);
        std::string path = request.Path.substr(0, request.Path.find('?'));
        auto found = server.routes_.find(path);
        if (found != server.routes_.end()) handler = found->second;
      }
      Connection connection(server, s, request);
      if (handler)
        handler(connection);
      else
        connection.Reply(404, "Not Found", "no such page");
      reset = connection.WasReset();
      if (!connection.KeptOpen()) break;
    }
    if (!reset) ::shutdown(s, SHUT_WR);
    ::close(s);
    return 0;
  }

  int listener_ = -1;
  int port_ = 0;
  HANDLE stop_ = nullptr;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::map<std::string, Handler> routes_;
  std::vector<Request> requests_;
  std::vector<HANDLE> threads_;
};

inline bool Connection::WaitForStop(DWORD milliseconds) {
  return WaitForSingleObject(server_.StopEvent(), milliseconds) == WAIT_OBJECT_0;
}

}  // namespace local_http
