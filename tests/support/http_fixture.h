#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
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
//   /trickle      200 with one byte every 100 ms, without end (never stalls)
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
  // Waits up to `time`; true when the server is stopping (a handler then ends).
  bool WaitStopping(std::chrono::milliseconds time);
  // Answers with one byte every `interval` until the server stops.
  void Trickle(httplib::Response& response, std::chrono::milliseconds interval);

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

// An HTTPS server on 127.0.0.1 (a free port) with a certificate made for it, valid for
// 127.0.0.1 and signed by itself: CaFile() names it, for a client that trusts it. Each
// path answers with the whole HTTP response set for it, others with 404; requests are
// counted.
class LoopbackTlsServer {
 public:
  LoopbackTlsServer();
  ~LoopbackTlsServer();
  LoopbackTlsServer(const LoopbackTlsServer&) = delete;
  LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

  std::string Url(const std::string& path) const;
  const std::string& CaFile() const { return caFile_; }
  // `response` sent as it is, e.g. "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok".
  void SetAnswer(const std::string& path, const std::string& response);
  int Requests() const { return requests_; }

 private:
  void Serve();
  void Answer(int client);

  void* context_ = nullptr;  // SSL_CTX
  int listener_ = -1;
  int port_ = 0;
  std::string caFile_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::map<std::string, std::string> answers_;
};

// A port on 127.0.0.1 on which nothing listens, kept from other programs while the
// test program runs.
int ClosedPort();

}  // namespace zephra::test
