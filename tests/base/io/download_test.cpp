#include "base/io/download.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/globals.h"
#include "base/io/file_routines.h"
#include "base/messages.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;
using test::ClosedPort;
using test::LoopbackProxy;
using test::LoopbackServer;
using test::ReadFileText;
using test::TempFolder;

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    Globals().Messages = &messages_;
    server_.SetFile("doc.pdf", std::string(40000, 'd'));
  }
  void TearDown() override { ResetGlobals(); }

  std::string Target() const { return tmp_.Dir() + "doc.pdf"; }
  // Only the target may be left in the folder: no temporary file stays behind.
  bool FolderHoldsOnly(const std::string& name) const {
    for (const auto& entry : fs::directory_iterator(tmp_.Path())) {
      if (entry.path().filename() != name) return false;
    }
    return true;
  }

  TempFolder tmp_;
  LoopbackServer server_;
  RecordedMessages messages_;
  const TDownloadLimits fast_{2000, 1};
};

TEST_F(DownloadTest, DirectAnswersAsTable) {
  struct Case {
    std::string url;
    bool ok;
    int code;
    std::string content;  // expected file content when ok
  };
  const Case cases[] = {
      {server_.Url("/file/doc.pdf"), true, 0, std::string(40000, 'd')},
      {server_.Url("/chunked"), true, 0, std::string(15000, 'c')},
      {server_.Url("/empty"), false, 404, ""},
      {server_.Url("/file/unknown.pdf"), false, 404, ""},  // the error page is not kept
      {server_.Url("/status/500"), false, 404, ""},
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", false, 206, ""},
      {"http://no-such-host.invalid/x", false, 206, ""},
      {server_.Url("/stall"), false, 206, ""},  // nothing arrives: the stall limit ends it
  };
  for (const Case& c : cases) {
    fs::remove(Target());
    int code = -99;
    EXPECT_EQ(DownloadFileDirect(c.url, Target(), code, nullptr, fast_), c.ok) << c.url;
    EXPECT_EQ(code, c.code) << c.url;
    if (c.ok) {
      EXPECT_TRUE(ReadFileText(Target()) == c.content) << c.url;
    } else {
      EXPECT_FALSE(fs::exists(Target())) << c.url;
    }
    EXPECT_TRUE(FolderHoldsOnly("doc.pdf")) << c.url;
  }
  for (const std::string& agent : server_.HeaderSeen("User-Agent")) {
    EXPECT_EQ(agent, kDownloadUserAgent);
  }
  EXPECT_TRUE(messages_.Entries().empty());
}

// However slowly the data keep coming, the transfer ends at its deadline, without a
// file; one that ends in time is whole.
TEST_F(DownloadTest, DeadlineEndsASlowTransfer) {
  tmp_.Write("doc.pdf", "old");
  TDownloadLimits limits = fast_;
  limits.StallSeconds = 5;
  limits.DeadlineMs = 1000;
  int code = -1;
  EXPECT_FALSE(DownloadFileDirect(server_.Url("/trickle"), Target(), code, nullptr, limits));
  EXPECT_EQ(code, kDownloadLate);
  EXPECT_EQ(ReadFileText(Target()), "old");
  EXPECT_TRUE(FolderHoldsOnly("doc.pdf"));
  EXPECT_TRUE(DownloadFileDirect(server_.Url("/file/doc.pdf"), Target(), code, nullptr, limits));
  EXPECT_EQ(fs::file_size(Target()), 40000u);
}

// A certificate the program does not trust is refused. With one it trusts, a redirect
// from https is followed to https only, never to plain http.
TEST_F(DownloadTest, HttpsStaysHttps) {
  test::LoopbackTlsServer tls;
  const auto moved = [](const std::string& to) {
    return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\n\r\n";
  };
  tls.SetAnswer("/doc.pdf", "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nsecure");
  tls.SetAnswer("/moved", moved(tls.Url("/doc.pdf")));
  tls.SetAnswer("/to-http", moved(server_.Url("/file/doc.pdf")));
  int code = -1;
  EXPECT_FALSE(DownloadFileDirect(tls.Url("/doc.pdf"), Target(), code, nullptr, fast_));
  EXPECT_EQ(code, kDownloadUrlFailed);
  EXPECT_EQ(tls.Requests(), 0);

  ASSERT_FALSE(tls.CaFile().empty());
  ::setenv("CURL_CA_BUNDLE", tls.CaFile().c_str(), 1);
  const struct {
    const char* path;
    bool ok;
  } cases[] = {{"/doc.pdf", true}, {"/moved", true}, {"/to-http", false}};
  for (const auto& c : cases) {
    fs::remove(Target());
    EXPECT_EQ(DownloadFileDirect(tls.Url(c.path), Target(), code, nullptr, fast_), c.ok) << c.path;
    EXPECT_EQ(fs::exists(Target()) ? ReadFileText(Target()) : "", c.ok ? "secure" : "") << c.path;
    EXPECT_TRUE(FolderHoldsOnly("doc.pdf")) << c.path;
  }
  ::unsetenv("CURL_CA_BUNDLE");
  EXPECT_EQ(server_.Requests(), 0);  // the plain http server was never asked
}

TEST_F(DownloadTest, FailureKeepsAnExistingFile) {
  tmp_.Write("doc.pdf", "old");
  int code = 0;
  EXPECT_FALSE(DownloadFileDirect(server_.Url("/status/404"), Target(), code, nullptr, fast_));
  EXPECT_EQ(ReadFileText(Target()), "old");
  EXPECT_TRUE(DownloadFileDirect(server_.Url("/file/doc.pdf"), Target(), code, nullptr, fast_));
  EXPECT_EQ(fs::file_size(Target()), 40000u);
}

// The limit holds with and without a stated length; a download of exactly the limit
// is whole.
TEST_F(DownloadTest, StopsAtItsSizeLimitAndKeepsNoFile) {
  const struct {
    const char* path;
    long long max;
    bool ok;
  } cases[] = {{"/file/doc.pdf", 40000, true},
               {"/file/doc.pdf", 39999, false},
               {"/chunked", 15000, true},
               {"/chunked", 14999, false}};
  for (const auto& c : cases) {
    fs::remove(Target());
    TDownloadLimits limits = fast_;
    limits.MaxBytes = c.max;
    int code = -99;
    EXPECT_EQ(DownloadFileDirect(server_.Url(c.path), Target(), code, nullptr, limits), c.ok)
        << c.path << " " << c.max;
    EXPECT_EQ(code, c.ok ? kDownloadOk : kDownloadTooLarge) << c.path << " " << c.max;
    EXPECT_EQ(fs::exists(Target()), c.ok) << c.path << " " << c.max;
    EXPECT_TRUE(FolderHoldsOnly("doc.pdf")) << c.path;
  }
}

// A local file that cannot be written is named as the local file's fault: a full disk (or
// a quota used up) by its own code, any other failed write as the file that cannot be
// written, never as a fault of the server or the connection. The old file stays.
TEST_F(DownloadTest, AFailedLocalWriteKeepsTheOldFileAndIsNamedAsLocal) {
  const struct {
    const char* Name;
    std::size_t Written;  // bytes written before the writes fail
    int Error;
    int Code;
  } cases[] = {{"DiskFull", 1000, ENOSPC, kDownloadNoRoom},
               {"QuotaUsedUp", 0, EDQUOT, kDownloadNoRoom},
               {"WriteError", 0, EIO, kDownloadCannotCreate}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tmp_.Write("doc.pdf", "old");
    std::size_t left = c.Written;
    SetWriteHook([&](int fd, const void* data, std::size_t size) -> long {
      if (left == 0) {
        errno = c.Error;
        return -1;
      }
      const long written = ::write(fd, data, std::min(size, left));
      if (written > 0) left -= static_cast<std::size_t>(written);
      return written;
    });
    int code = 0;
    EXPECT_FALSE(DownloadFileDirect(server_.Url("/file/doc.pdf"), Target(), code, nullptr, fast_));
    SetWriteHook({});
    EXPECT_EQ(code, c.Code);
    EXPECT_EQ(ReadFileText(Target()), "old");
    EXPECT_TRUE(FolderHoldsOnly("doc.pdf"));
  }
}

// Only a regular file (or nothing) in the target's place is replaced: a link there, to a
// file or to nothing, stays as it is, and so does what it leads to.
TEST_F(DownloadTest, ALinkInTheTargetsPlaceStays) {
  tmp_.Write("linked.pdf", "linked");
  for (const std::string& leadsTo : {tmp_.Dir() + "linked.pdf", tmp_.Dir() + "nothing.pdf"}) {
    SCOPED_TRACE(leadsTo);
    fs::remove(Target());
    fs::create_symlink(leadsTo, Target());
    int code = 0;
    EXPECT_FALSE(DownloadFileDirect(server_.Url("/file/doc.pdf"), Target(), code, nullptr, fast_));
    EXPECT_EQ(code, kDownloadCannotCreate);
    EXPECT_EQ(fs::read_symlink(Target()), leadsTo);
    EXPECT_EQ(ReadFileText(tmp_.Dir() + "linked.pdf"), "linked");
    EXPECT_FALSE(fs::exists(tmp_.Dir() + "nothing.pdf"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp_.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"doc.pdf", "linked.pdf"}));
  }
}

// A download killed on the way leaves its temporary file beside the target; the next
// start's clean-up of the folder removes it, but not the one of a download that another
// copy of the program is still making, and the target stays as it was.
TEST_F(DownloadTest, WhatAKilledDownloadLeftGoesAtTheNextStart) {
  tmp_.Write("doc.pdf", "old");
  // A download of the slow path by a process of its own, until it is killed.
  const auto startCopy = [this](const std::string& target) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int code = 0;
      DownloadFileDirect(server_.Url("/trickle"), target, code, nullptr,
                         {2000, 60, 1 << 20, 60000});
      ::_exit(0);
    }
    return pid;
  };
  // What stands in the folder beside the target.
  const auto beside = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp_.Path()))
      if (entry.path().filename() != "doc.pdf") names.push_back(entry.path().filename().string());
    return names;
  };
  const pid_t killed = startCopy(Target());
  const pid_t running = startCopy(tmp_.Dir() + "other.pdf");
  ASSERT_GT(killed, 0);
  ASSERT_GT(running, 0);
  for (int i = 0; i < 1000 && beside().size() < 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(beside().size(), 2u) << "both downloads under way";
  ::kill(killed, SIGKILL);
  ::waitpid(killed, nullptr, 0);

  RemoveLeftovers(tmp_.Dir());
  const std::vector<std::string> left = beside();
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind(".other.pdf.", 0), 0u) << left[0];
  EXPECT_EQ(ReadFileText(Target()), "old");
}

TEST_F(DownloadTest, LocalFileThatCannotBeCreated) {
  const std::string target = tmp_.Dir() + "missing/doc.pdf";
  int code = 0;
  EXPECT_FALSE(DownloadFileDirect(server_.Url("/file/doc.pdf"), target, code, nullptr, fast_));
  EXPECT_EQ(code, 555);
  ASSERT_EQ(messages_.Entries().size(), 1u);
  EXPECT_EQ(messages_.Entries()[0].Text, "Cannot create local file: " + target);
}

TEST_F(DownloadTest, ProgressStepsAndStopFlag) {
  SilentProgress progress;
  int code = -1;
  EXPECT_TRUE(DownloadFileDirect(server_.Url("/file/doc.pdf"), Target(), code, &progress, fast_));
  EXPECT_EQ(progress.Steps(), 40000 / 16384);
  EXPECT_GE(progress.Done(), 2);
  EXPECT_EQ(progress.LastInfo(), "Download...");

  fs::remove(Target());
  server_.SetFile("big.pdf", std::string(400000, 'b'));
  SilentProgress stopping;
  stopping.StopAfter(2);
  EXPECT_FALSE(DownloadFileDirect(server_.Url("/file/big.pdf"), Target(), code, &stopping, fast_));
  EXPECT_EQ(code, 0);  // a stop is no error
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_TRUE(FolderHoldsOnly("doc.pdf"));
}

TEST_F(DownloadTest, ProxyGetsTheLoginAndTheServerNever) {
  LoopbackProxy proxy("proxy-user", "pr0xy-pass");
  const std::string address = "127.0.0.1:" + std::to_string(proxy.Port());
  int code = -1;
  EXPECT_TRUE(DownloadFileProxy(server_.Url("/file/doc.pdf"), Target(), address, "<local>",
                                "proxy-user", "pr0xy-pass", code, nullptr, fast_));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(fs::file_size(Target()), 40000u);
  EXPECT_GE(proxy.Requests(), 1);
  EXPECT_NE(proxy.HeaderSeen("Proxy-Authorization").back(), "");
  ASSERT_EQ(server_.Requests(), 1);
  EXPECT_EQ(server_.HeaderSeen("Authorization"), std::vector<std::string>{""});
  EXPECT_EQ(server_.HeaderSeen("Proxy-Authorization"), std::vector<std::string>{""});
  EXPECT_EQ(server_.HeaderSeen("User-Agent"), std::vector<std::string>{kDownloadUserAgent});

  // A wrong login is refused by the proxy; the server is not reached.
  fs::remove(Target());
  EXPECT_FALSE(DownloadFileProxy(server_.Url("/file/doc.pdf"), Target(), address, "<local>",
                                 "proxy-user", "wrong", code, nullptr, fast_));
  EXPECT_EQ(code, 404);
  EXPECT_EQ(server_.Requests(), 1);

  // A host name without a dot bypasses the proxy with "<local>".
  const int proxied = proxy.Requests();
  const std::string local = "http://localhost:" + std::to_string(server_.Port()) + "/file/doc.pdf";
  EXPECT_TRUE(DownloadFileProxy(local, Target(), address, "<local>", "proxy-user", "wrong", code,
                                nullptr, fast_));
  EXPECT_EQ(proxy.Requests(), proxied);

  // An unreachable proxy.
  const std::string closed = "127.0.0.1:" + std::to_string(ClosedPort());
  EXPECT_FALSE(DownloadFileProxy(server_.Url("/file/doc.pdf"), Target(), closed, "", "u", "p", code,
                                 nullptr, fast_));
  EXPECT_EQ(code, 206);
}

TEST_F(DownloadTest, ProxyVariantEmptyAnswerAndProgress) {
  LoopbackProxy proxy("u", "p");
  const std::string address = "127.0.0.1:" + std::to_string(proxy.Port());
  int code = -1;
  EXPECT_FALSE(DownloadFileProxy(server_.Url("/empty"), Target(), address, "", "u", "p", code,
                                 nullptr, fast_));
  EXPECT_EQ(code, 404);
  EXPECT_FALSE(fs::exists(Target()));
  SilentProgress progress;
  EXPECT_TRUE(DownloadFileProxy(server_.Url("/file/doc.pdf"), Target(), address, "", "u", "p", code,
                                &progress, fast_));
  EXPECT_EQ(progress.Steps(), 1);
  EXPECT_EQ(progress.Done(), 1);
}

TEST_F(DownloadTest, DownloadFileFollowsTheProxySettings) {
  LoopbackProxy proxy("u", "p");
  int code = -1;
  EXPECT_TRUE(DownloadFile(server_.Url("/file/doc.pdf"), Target(), code));
  EXPECT_EQ(proxy.Requests(), 0);
  TProxyProperties& settings = Globals().ProxySettings;
  settings = {true, "p", proxy.Port(), "127.0.0.1", "u"};
  fs::remove(Target());
  EXPECT_TRUE(DownloadFile(server_.Url("/file/doc.pdf"), Target(), code));
  EXPECT_GE(proxy.Requests(), 1);
}

}  // namespace
}  // namespace zephra
