#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zephra::test {

// An HTTP server on 127.0.0.1 (a free port) for the download tests. It serves
//   /file/<name>  200 with the content set by SetFile (404 when unknown)
//   /chunked      200 with chunked content and no announced length
//   /empty        200 without content
//   /status/<n>   status n with a short error page
//   /stall        accepts and answers nothing until the server stops
// and counts every request with the headers it carried.
class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  void SetFile(const std::string& name, const std::string& content);

  int Requests() const { return requests_; }
  // Header values of every request, in order ("" when the request had none).
  std::vector<std::string> HeaderSeen(const std::string& header) const;
  std::vector<std::string> PathsSeen() const;

 protected:
  // Without routes and not yet listening, for servers that add their own.
  explicit LoopbackServer(bool withRoutes);
  httplib::Server& Server() { return server_; }
  void Record(const httplib::Request& request);
  void Start();

 private:
  void Routes();

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::vector<httplib::Headers> headers_;
  std::vector<std::string> paths_;
  std::condition_variable stopping_;
  bool stopped_ = false;
};

// A forwarding HTTP proxy on 127.0.0.1 that asks for a Basic login (407) and, once
// given, forwards the request with all other headers to the origin server.
class LoopbackProxy : public LoopbackServer {
 public:
  LoopbackProxy(const std::string& user, const std::string& password);

 private:
  std::string expected_;
};

// A port on 127.0.0.1 on which nothing listens, kept from other programs while the
// test program runs.
int ClosedPort();

}  // namespace zephra::test
