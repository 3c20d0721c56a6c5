#pragma once

#include <string>

#include "base/io/proxy_properties.h"
#include "base/progress.h"

namespace zephra {

// The most a download takes when the caller knows no size: above the largest
// database package the update server holds.
inline constexpr long long kDownloadMaxBytes = 1LL << 30;

// Limits of a transfer, so that nothing hangs or fills the disk: the connection must
// stand within ConnectTimeoutMs (0: 10 s direct, 2 s to the proxy), a transfer that
// receives nothing for StallSeconds ends, one that would exceed MaxBytes (the
// expected size, where the caller knows it) ends without a file, and the whole
// transfer, connection included, ends after DeadlineMs (0: DownloadDeadlineMs of
// MaxBytes), however slowly the data keep coming.
struct TDownloadLimits {
  long ConnectTimeoutMs = 0;
  long StallSeconds = 30;
  long long MaxBytes = kDownloadMaxBytes;
  long DeadlineMs = 0;
};

// The deadline of a transfer of at most maxBytes: a minute, and a second more for every
// 32 KiB, an hour at most (a file of unknown size gets the hour).
long DownloadDeadlineMs(long long maxBytes);

inline constexpr const char* kDownloadUserAgent = "Mozilla/3.0 (compatible; Zephra10)";

// Result codes of the downloads.
inline constexpr int kDownloadSessionFailed = -1;  // no transfer handle
inline constexpr int kDownloadOk = 0;
inline constexpr int kDownloadUrlFailed = 206;        // no connection, unknown host, time-out
inline constexpr int kDownloadProxyUserFailed = 207;  // proxy user name refused
inline constexpr int kDownloadProxyPassFailed = 208;  // proxy password refused
inline constexpr int kDownloadNotFound = 404;         // HTTP error status or nothing received
inline constexpr int kDownloadLate = 408;             // the transfer's deadline passed
inline constexpr int kDownloadTooLarge = 413;         // more than the limit's MaxBytes
inline constexpr int kDownloadNoRoom = 507;           // no room left on the disk for the file
inline constexpr int kDownloadCannotCreate = 555;     // local file cannot be created or written

// What a caller tells the user of kDownloadNoRoom (the German text, to be translated).
inline constexpr const char* kDownloadNoRoomText =
    "Auf dem Datentr\u00e4ger ist kein Platz mehr: die Datei konnte nicht gespeichert werden.";

// Copies one URL (http or https) into one local file whose folder must exist. The
// server's certificate is checked against the system's certificates (or those of the
// file the environment's CURL_CA_BUNDLE names); redirects are followed, from an https
// URL to https URLs only. The file appears only when the transfer succeeded: it is
// written under a temporary name of this copy's (StagingName "download") and renamed at
// the end, only over a regular file or nothing (a link in its place stays, and the
// download fails with 555); a failure or a stop leaves an existing file as it was. An
// HTTP status of 400 or more and an answer without content give 404; a local file that
// cannot be written gives 507 for a full disk, else 555, never a code of the server. With
// `progress`, the direct variant makes one step per 16 KiB and the proxy variant one step in all;
// both end when its stop flag is set (false, code 0). "Cannot create local file: " + name is shown
// as a message.
//
// DownloadFile uses the program-wide proxy settings: DownloadFileProxy with
// Server:Port, the bypass list "<local>" and the proxy login when UseProxy is set,
// else DownloadFileDirect.
bool DownloadFile(const std::string& url, const std::string& fileName, int& errCode,
                  IProgress* progress = nullptr, const TDownloadLimits& limits = {});

// With the proxy settings of the environment (http_proxy, https_proxy, no_proxy).
bool DownloadFileDirect(const std::string& url, const std::string& fileName, int& errCode,
                        IProgress* progress = nullptr, const TDownloadLimits& limits = {});

// Through `proxyServer` ("host:port"). The login goes to the proxy only, never to
// the server of the URL. `proxyBypass` lists hosts reached directly, separated by
// ";", "," or blanks; "<local>" stands for every host name without a dot.
bool DownloadFileProxy(const std::string& url, const std::string& fileName,
                       const std::string& proxyServer, const std::string& proxyBypass,
                       const std::string& proxyUser, const std::string& proxyPassword, int& errCode,
                       IProgress* progress = nullptr, const TDownloadLimits& limits = {});

}  // namespace zephra
