#include "tests/support/http_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <regex>

namespace zephra::test {

LoopbackServer::LoopbackServer() : LoopbackServer(true) {}

LoopbackServer::LoopbackServer(bool withRoutes) {
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (!withRoutes) return;
  Routes();
  Start();
}

void LoopbackServer::Start() {
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // A stop before the server listens is lost and the listening thread never ends:
  // the destructor waits for it, so the server must be running first.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::SetFile(const std::string& name, const std::string& content) {
  std::lock_guard<std::mutex> lock(mutex_);
  files_[name] = content;
}

void LoopbackServer::Record(const httplib::Request& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  headers_.push_back(request.headers);
  paths_.push_back(request.path);
  ++requests_;
}

std::vector<std::string> LoopbackServer::HeaderSeen(const std::string& header) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> values;
  for (const httplib::Headers& headers : headers_) {
    const auto it = headers.find(header);
    values.push_back(it == headers.end() ? std::string() : it->second);
  }
  return values;
}

std::vector<std::string> LoopbackServer::PathsSeen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paths_;
}

void LoopbackServer::Routes() {
  server_.Get(R"(/file/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = files_.find(req.matches[1].str());
    if (it == files_.end()) {
      res.status = 404;
      res.set_content("<html>no such file</html>", "text/html");
    } else {
      res.set_content(it->second, "application/octet-stream");
    }
  });
  server_.Get("/chunked", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      if (offset < 3 * 5000) {
        const std::string part(5000, 'c');
        sink.write(part.data(), part.size());
      } else {
        sink.done();
      }
      return true;
    });
  });
  server_.Get("/empty", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    res.status = 200;
  });
  server_.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    res.status = std::stoi(req.matches[1].str());
    res.set_content("<html>error page</html>", "text/html");
  });
  server_.Get("/stall", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    std::unique_lock<std::mutex> lock(mutex_);
    stopping_.wait_for(lock, std::chrono::seconds(30), [this] { return stopped_; });
    res.set_content("late", "text/plain");
  });
}

namespace {

std::string Base64(const std::string& text) {
  static const char* kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int value = 0, bits = -6;
  for (const unsigned char c : text) {
    value = (value << 8) + c;
    bits += 8;
    while (bits >= 0) {
      out += kChars[(value >> bits) & 0x3F];
      bits -= 6;
    }
  }
  if (bits > -6) out += kChars[((value << 8) >> (bits + 8)) & 0x3F];
  while (out.size() % 4 != 0) out += '=';
  return out;
}

}  // namespace

LoopbackProxy::LoopbackProxy(const std::string& user, const std::string& password)
    : LoopbackServer(false), expected_("Basic " + Base64(user + ":" + password)) {
  Server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    if (req.get_header_value("Proxy-Authorization") != expected_) {
      res.status = 407;
      res.set_header("Proxy-Authenticate", "Basic realm=\"test\"");
      return;
    }
    // Absolute form: http://host:port/path
    static const std::regex kTarget(R"(http://([^:/]+):(\d+)(/.*))");
    std::smatch m;
    if (!std::regex_match(req.path, m, kTarget)) {
      res.status = 400;
      return;
    }
    httplib::Headers forwarded;
    for (const auto& [name, value] : req.headers) {
      if (name != "Proxy-Authorization" && name != "Proxy-Connection" && name != "Host" &&
          name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
          name != "LOCAL_PORT") {
        forwarded.emplace(name, value);
      }
    }
    httplib::Client origin(m[1].str(), std::stoi(m[2].str()));
    if (auto answer = origin.Get(m[3].str(), forwarded)) {
      res.status = answer->status;
      res.set_content(answer->body, "application/octet-stream");
    } else {
      res.status = 502;
    }
  });
  Start();
}

int ClosedPort() {
  // Bound but never listening: connections are refused. The socket stays open until the
  // test program ends, so no other program's server (a parallel test's) is given the
  // port and answers in its stead.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

}  // namespace zephra::test
