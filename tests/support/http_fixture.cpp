#include "tests/support/http_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>

namespace zephra::test {

LoopbackServer::LoopbackServer() : LoopbackServer(true) {}

LoopbackServer::LoopbackServer(bool withRoutes) {
  // The port is bound and known here, before listening begins, so Url works at once. With
  // withRoutes false the derived class adds its handlers and calls Start itself.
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
    // Set under the lock so that a handler between checking stopped_ and going to sleep cannot
    // miss the wake-up. Without it a stalled handler would sit out its time while the join waits.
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
  // Headers and paths are added under one lock, so the same index in both lists means the same
  // request.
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
    // A request without the header still gets an entry, an empty one, to keep the positions in
    // step with PathsSeen.
    values.push_back(it == headers.end() ? std::string() : it->second);
  }
  return values;
}

bool LoopbackServer::WaitStopping(std::chrono::milliseconds time) {
  std::unique_lock<std::mutex> lock(mutex_);
  // True when the server is stopping, false when the time has passed. The lock is released while
  // waiting, so other requests can be recorded meanwhile.
  return stopping_.wait_for(lock, time, [this] { return stopped_; });
}

void LoopbackServer::Trickle(httplib::Response& response, std::chrono::milliseconds interval) {
  response.set_chunked_content_provider("text/plain",
                                        [this, interval](size_t, httplib::DataSink& sink) {
                                          // The wait serves as the pause between bytes as well.
                                          // Returning false on a stop breaks the endless answer
                                          // off; otherwise the destructor would never get its
                                          // thread back.
                                          if (WaitStopping(interval)) return false;
                                          return sink.write(";", 1);
                                        });
}

std::vector<std::string> LoopbackServer::PathsSeen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paths_;
}

void LoopbackServer::Routes() {
  server_.Get(R"(/file/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    // Record locks the same mutex, which is not recursive, so it has to return before the handler
    // takes the lock.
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
      // The offset counts the bytes sent so far: parts go out at 0, 5000 and 10000, and at 15000
      // the answer ends. No length is announced.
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
  server_.Get("/trickle", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    Trickle(res, std::chrono::milliseconds(100));
  });
  server_.Get("/stall", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    std::unique_lock<std::mutex> lock(mutex_);
    // Holds the answer back for up to 30 seconds, long enough for a client's shorter timeout to
    // strike, but ends early when the server stops.
    stopping_.wait_for(lock, std::chrono::seconds(30), [this] { return stopped_; });
    res.set_content("late", "text/plain");
  });
}

namespace {

std::string Base64(const std::string& text) {
  static const char* kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // bits is the number of unread bits less 6, so a character is due whenever it is 0 or more. For
  // "M" (77) it rises to 2, giving 77 >> 2 = 19, "T", and falls to -4.
  int value = 0, bits = -6;
  for (const unsigned char c : text) {
    value = (value << 8) + c;
    bits += 8;
    while (bits >= 0) {
      out += kChars[(value >> bits) & 0x3F];
      bits -= 6;
    }
  }
  // Pads the left-over bits with zeros: for "M", (77 << 8) >> 4 = 1232, whose low six bits are 16,
  // "Q", and the result is "TQ==". After a multiple of three bytes bits is back at -6 and nothing
  // is added.
  if (bits > -6) out += kChars[((value << 8) >> (bits + 8)) & 0x3F];
  while (out.size() % 4 != 0) out += '=';
  return out;
}

}  // namespace

LoopbackProxy::LoopbackProxy(const std::string& user, const std::string& password)
    : LoopbackServer(false), expected_("Basic " + Base64(user + ":" + password)) {
  Server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    // Recorded before the password is checked, so a request refused with 407 counts too, and a
    // client that tries again with credentials shows up twice.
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
      // The proxy's own headers must not reach the origin, and Host is left for the new client to
      // set. The REMOTE_ and LOCAL_ entries are ones httplib adds to a received request, not ones
      // the client sent.
      if (name != "Proxy-Authorization" && name != "Proxy-Connection" && name != "Host" &&
          name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
          name != "LOCAL_PORT") {
        forwarded.emplace(name, value);
      }
    }
    httplib::Client origin(m[1].str(), std::stoi(m[2].str()));
    if (auto answer = origin.Get(m[3].str(), forwarded)) {
      res.status = answer->status;
      // Status and body are passed on, but not the origin's headers; the content type is always
      // this one.
      res.set_content(answer->body, "application/octet-stream");
    } else {
      res.status = 502;
    }
  });
  Start();
}

namespace {

// A TCP socket bound to a free port of 127.0.0.1, not yet listening.
int BoundLoopbackSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  // The port was left at 0 for the system to choose, so it has to be read back.
  socklen_t length = sizeof(address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// A key and a certificate for 127.0.0.1 that signs itself, valid for a day.
bool MakeCertificate(EVP_PKEY*& key, X509*& certificate) {
  key = EVP_EC_gen("P-256");
  certificate = X509_new();
  if (key == nullptr || certificate == nullptr) return false;
  // The value 2 means X.509 version 3, which the extensions below need.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Starts an hour back, so a small difference between clocks does not make it not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are equal in a self-signed certificate, so the name must be complete before
  // it is copied.
  X509_set_issuer_name(certificate, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, certificate, certificate, nullptr, nullptr, 0);
  // Clients check an IP address against the alternative name, and CA:TRUE lets the certificate
  // serve as its own root in a CA file.
  for (const auto& [nid, value] :
       {std::pair<int, const char*>{NID_subject_alt_name, "IP:127.0.0.1"},
        {NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (extension == nullptr) return false;
    // Adds a copy, so the extension is still freed here. All of them must be in before the
    // signing, which covers them.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
  }
  return X509_sign(certificate, key, EVP_sha256()) > 0;
}

}  // namespace

LoopbackTlsServer::LoopbackTlsServer() {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  context_ = context;
  // On failure caFile_ stays empty; key and certificate may be null or half made, and the free
  // calls below accept both.
  const bool made = MakeCertificate(key, certificate);
  if (made) {
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    std::string name = (std::filesystem::temp_directory_path() / "zephra-ca-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (FILE* out = fd >= 0 ? ::fdopen(fd, "w") : nullptr) {
      // Just the certificate goes into the file, for the client to trust; the key stays in memory.
      PEM_write_X509(out, certificate);
      std::fclose(out);
      caFile_ = name;
    }
  }
  // The context holds references of its own, so these can go.
  X509_free(certificate);
  EVP_PKEY_free(key);
  listener_ = BoundLoopbackSocket(port_);
  ::listen(listener_, 8);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
  stopping_ = true;
  // The thread uses the listener and the context, so both are released after it has ended.
  if (thread_.joinable()) thread_.join();
  ::close(listener_);
  SSL_CTX_free(static_cast<SSL_CTX*>(context_));
  if (!caFile_.empty()) std::remove(caFile_.c_str());
}

std::string LoopbackTlsServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackTlsServer::SetAnswer(const std::string& path, const std::string& response) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[path] = response;
}

void LoopbackTlsServer::Serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // Wakes at least every 50 ms to look at stopping_, since a blocking accept would not notice
    // it.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    // A client that connects and stays silent would otherwise block this single thread, and with
    // it the destructor; each read gives up after 5 seconds.
    const timeval limit{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    Answer(client);
    ::close(client);
  }
}

// One request per connection: a client that refuses the certificate ends at the
// handshake.
void LoopbackTlsServer::Answer(int client) {
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context_));
  SSL_set_fd(ssl, client);
  if (SSL_accept(ssl) == 1) {
    std::string request;
    char buffer[4096];
    // The blank line ending the headers may arrive in a later read, so the text gathered so far is
    // searched. A body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const int n = SSL_read(ssl, buffer, sizeof buffer);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    // In "GET /a HTTP/1.1" the first space is at 3, so the path starts at 4 and runs to the space
    // at 6: "/a".
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    ++requests_;
    std::string response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // An answer is sent exactly as given, so the test must supply status line and headers too;
      // unknown paths get the 404.
      if (const auto it = answers_.find(path); it != answers_.end()) response = it->second;
    }
    SSL_write(ssl, response.data(), static_cast<int>(response.size()));
    SSL_shutdown(ssl);
  }
  SSL_free(ssl);
}

// Each call keeps one more socket, so the ports it gives within a program differ.
int ClosedPort() {
  // Bound but never listening: connections are refused. The socket stays open until the
  // test program ends, so no other program's server (a parallel test's) is given the
  // port and answers in its stead.
  int port = 0;
  BoundLoopbackSocket(port);
  return port;
}

}  // namespace zephra::test
