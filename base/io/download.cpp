#include "base/io/download.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "base/globals.h"
#include "base/io/file_routines.h"
#include "base/messages.h"

namespace zephra {

namespace {

constexpr curl_off_t kStepBytes = 16384;
constexpr long kDirectConnectMs = 10000;
constexpr long kProxyConnectMs = 2000;
constexpr const char* kProgressInfo = "Download...";

struct CurlFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlFree>;

CurlHandle NewCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  return CurlHandle(curl_easy_init());
}

// One transfer: the local file is created when the first data arrive, under a
// temporary name of this copy's beside the target (StagingName "download" and six
// characters of mkstemp), which the next start's clean-up knows when a killed run left it.
struct Transfer {
  CURL* curl = nullptr;
  std::string fileName;
  std::string tempName;
  int fd = -1;
  IProgress* progress = nullptr;
  bool stepPerBlock = true;
  bool httpError = false;
  bool createFailed = false;
  int localError = 0;  // the errno of the local file's step that failed (create, write, flush)
  bool stopped = false;
  bool tooLarge = false;
  curl_off_t maxBytes = kDownloadMaxBytes;
  long deadlineMs = 0;
  curl_off_t received = 0;
  curl_off_t nextStep = 0;

  ~Transfer() { Discard(); }

  void Discard() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!tempName.empty()) ::unlink(tempName.c_str());
    tempName.clear();
  }
};

bool HttpErrorStatus(CURL* curl) {
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return status >= 400;
}

bool OpenTempFile(Transfer& t) {
  std::string name = StagingName(t.fileName, "download") + ".XXXXXX";
  t.fd = ::mkstemp(name.data());
  if (t.fd < 0) {
    t.localError = errno;
    return false;
  }
  t.tempName = name;
  ::fchmod(t.fd, 0644);
  return true;
}

bool StartFile(Transfer& t) {
  if (HttpErrorStatus(t.curl)) {
    t.httpError = true;  // an error page is never kept as the document
    return false;
  }
  if (!OpenTempFile(t)) {
    t.createFailed = true;
    return false;
  }
  if (t.progress != nullptr && t.stepPerBlock) {
    curl_off_t length = -1;
    curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    t.progress->SetSteps(length > 0 ? static_cast<int>(length / kStepBytes) : 0);
  }
  return true;
}

// One progress step for every 16 KiB, the first before any data is written.
bool AdvanceProgress(Transfer& t) {
  if (t.progress == nullptr || !t.stepPerBlock) return true;
  while (t.received >= t.nextStep) {
    t.progress->NextStep(kProgressInfo);
    t.nextStep += kStepBytes;
    if (t.progress->Stopped()) {
      t.stopped = true;
      return false;
    }
  }
  return true;
}

size_t OnData(char* data, size_t size, size_t count, void* user) {
  Transfer& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (t.fd < 0 && !StartFile(t)) return 0;
  if (!AdvanceProgress(t)) return 0;
  if (static_cast<curl_off_t>(bytes) > t.maxBytes - t.received) {
    t.tooLarge = true;
    return 0;
  }
  if (!WriteAllToFd(t.fd, data, bytes)) {
    t.localError = errno != 0 ? errno : EIO;
    return 0;
  }
  t.received += static_cast<curl_off_t>(bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  Transfer& t = *static_cast<Transfer*>(user);
  if (t.progress != nullptr && t.progress->Stopped()) t.stopped = true;
  return t.stopped ? 1 : 0;
}

// WinINet escapes what a URL must not hold; curl expects it escaped.
std::string EscapeUrl(const std::string& url) {
  static const char* kHex = "0123456789ABCDEF";
  std::string result;
  for (const unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7f) {
      result += '%';
      result += kHex[c >> 4];
      result += kHex[c & 15];
    } else {
      result += static_cast<char>(c);
    }
  }
  return result;
}

bool IsHttpsUrl(const std::string& url) {
  static const char kScheme[] = "https://";
  if (url.size() < sizeof kScheme - 1) return false;
  for (std::size_t i = 0; i + 1 < sizeof kScheme; ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  }
  return true;
}

void SetCommonOptions(CURL* curl, const std::string& url, Transfer& t, long connectMs,
                      long stallSeconds) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kDownloadUserAgent);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A transfer that began on https never goes on in plain text.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, IsHttpsUrl(url) ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  if (const char* bundle = std::getenv("CURL_CA_BUNDLE"); bundle != nullptr && *bundle != '\0')
    curl_easy_setopt(curl, CURLOPT_CAINFO, bundle);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(connectMs, t.deadlineMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, t.deadlineMs);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

bool Finish(Transfer& t) {
  bool flushed = ::fsync(t.fd) == 0;
  if (!flushed) t.localError = errno;
  if (::close(t.fd) != 0 && flushed) {
    t.localError = errno;
    flushed = false;
  }
  t.fd = -1;
  // Only a regular file (or nothing) in the target's place is replaced: a link stays.
  if (!flushed || !IsRegularFileOrNothing(t.fileName) ||
      ::rename(t.tempName.c_str(), t.fileName.c_str()) != 0)
    return false;
  t.tempName.clear();
  return true;
}

bool Fail(Transfer& t, int& errCode, int code) {
  errCode = code;
  if (code == kDownloadCannotCreate) {
    ShowAppMessage(TMessageKind::mkError, "", "Cannot create local file: " + t.fileName);
  }
  t.Discard();
  return false;
}

// The code of a local file that could not be created, written or flushed for `error`.
int LocalFailure(int error) {
  return error == ENOSPC || error == EDQUOT ? kDownloadNoRoom : kDownloadCannotCreate;
}

// Runs a prepared transfer and turns its outcome into the result code.
bool Perform(Transfer& t, int& errCode) {
  errCode = kDownloadUrlFailed;
  const auto start = std::chrono::steady_clock::now();
  const CURLcode res = curl_easy_perform(t.curl);
  const auto took = std::chrono::steady_clock::now() - start;
  // the local file is to blame, not the server or the connection
  if (t.createFailed || t.localError != 0) return Fail(t, errCode, LocalFailure(t.localError));
  if (t.stopped) return Fail(t, errCode, kDownloadOk);  // stopped: no error, yet no file
  if (t.tooLarge || res == CURLE_FILESIZE_EXCEEDED) return Fail(t, errCode, kDownloadTooLarge);
  // A time-out at the deadline (not a stall or a connection's time-out before it); curl's
  // clock may end it a millisecond or so before ours says.
  if (res == CURLE_OPERATION_TIMEDOUT &&
      took + std::chrono::milliseconds(50) >= std::chrono::milliseconds(t.deadlineMs))
    return Fail(t, errCode, kDownloadLate);
  if (t.httpError || HttpErrorStatus(t.curl)) return Fail(t, errCode, kDownloadNotFound);
  if (res != CURLE_OK) return Fail(t, errCode, kDownloadUrlFailed);
  if (t.received == 0) return Fail(t, errCode, kDownloadNotFound);
  if (!Finish(t)) return Fail(t, errCode, LocalFailure(t.localError));
  errCode = kDownloadOk;
  return true;
}

std::string UrlHost(const std::string& url) {
  CURLU* handle = curl_url();
  std::string host;
  char* part = nullptr;
  if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
    host = part;
    curl_free(part);
  }
  curl_url_cleanup(handle);
  return host;
}

// The hosts curl reaches without the proxy: the bypass list's names, and every
// host when "<local>" is listed and the URL's host name holds no dot.
std::string NoProxyList(const std::string& bypass, const std::string& url) {
  std::string list;
  size_t start = 0;
  while (start < bypass.size()) {
    size_t end = bypass.find_first_of(";, ", start);
    if (end == std::string::npos) end = bypass.size();
    const std::string item = bypass.substr(start, end - start);
    if (item == "<local>") {
      const std::string host = UrlHost(url);
      if (!host.empty() && host.find_first_of(".:[") == std::string::npos) return "*";
    } else if (!item.empty()) {
      list += (list.empty() ? "" : ",") + item;
    }
    start = end + 1;
  }
  return list;
}

}  // namespace

namespace {

// A new handle with the common options for one transfer into fileName; null when
// no handle can be had (the session error).
CurlHandle Prepare(Transfer& t, const std::string& url, const std::string& fileName,
                   IProgress* progress, long connectMs, const TDownloadLimits& limits) {
  CurlHandle curl = NewCurl();
  if (!curl) return curl;
  t.curl = curl.get();
  t.fileName = fileName;
  t.progress = progress;
  t.maxBytes = static_cast<curl_off_t>(limits.MaxBytes);
  t.deadlineMs = limits.DeadlineMs > 0 ? limits.DeadlineMs : DownloadDeadlineMs(limits.MaxBytes);
  if (limits.ConnectTimeoutMs > 0) connectMs = limits.ConnectTimeoutMs;
  SetCommonOptions(curl.get(), url, t, connectMs, limits.StallSeconds);
  // A stated Content-Length above the limit ends the transfer before any data.
  curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, t.maxBytes);
  return curl;
}

}  // namespace

long DownloadDeadlineMs(long long maxBytes) {
  constexpr long long kBase = 60, kBytesPerSecond = 32 * 1024, kLongest = 3600;
  const long long seconds = kBase + std::max(maxBytes, 0LL) / kBytesPerSecond;
  return static_cast<long>(std::min(seconds, kLongest) * 1000);
}

bool DownloadFileDirect(const std::string& url, const std::string& fileName, int& errCode,
                        IProgress* progress, const TDownloadLimits& limits) {
  errCode = kDownloadSessionFailed;
  Transfer t;
  const CurlHandle curl = Prepare(t, EscapeUrl(url), fileName, progress, kDirectConnectMs, limits);
  return curl && Perform(t, errCode);
}

bool DownloadFileProxy(const std::string& url, const std::string& fileName,
                       const std::string& proxyServer, const std::string& proxyBypass,
                       const std::string& proxyUser, const std::string& proxyPassword, int& errCode,
                       IProgress* progress, const TDownloadLimits& limits) {
  errCode = kDownloadSessionFailed;
  Transfer t;
  t.stepPerBlock = false;
  const std::string escaped = EscapeUrl(url);
  const CurlHandle curl = Prepare(t, escaped, fileName, progress, kProxyConnectMs, limits);
  if (!curl) return false;
  curl_easy_setopt(curl.get(), CURLOPT_PROXY, proxyServer.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, NoProxyList(proxyBypass, escaped).c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROXYAUTH, CURLAUTH_ANY);
  if (curl_easy_setopt(curl.get(), CURLOPT_PROXYUSERNAME, proxyUser.c_str()) != CURLE_OK) {
    errCode = kDownloadProxyUserFailed;
    return false;
  }
  if (curl_easy_setopt(curl.get(), CURLOPT_PROXYPASSWORD, proxyPassword.c_str()) != CURLE_OK) {
    errCode = kDownloadProxyPassFailed;
    return false;
  }
  if (progress != nullptr) progress->SetSteps(1);
  const bool ok = Perform(t, errCode);
  if (ok && progress != nullptr) progress->NextStep(kProgressInfo);
  return ok;
}

bool DownloadFile(const std::string& url, const std::string& fileName, int& errCode,
                  IProgress* progress, const TDownloadLimits& limits) {
  const TProxyProperties& proxy = Globals().ProxySettings;
  if (!proxy.UseProxy) return DownloadFileDirect(url, fileName, errCode, progress, limits);
  return DownloadFileProxy(url, fileName, proxy.Server + ":" + std::to_string(proxy.Port),
                           "<local>", proxy.Username, proxy.Password, errCode, progress, limits);
}

}  // namespace zephra
