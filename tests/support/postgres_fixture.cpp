/*
 * Runs a private PostgreSQL server for the tests, shared through one process-wide instance. A
 * test's SetUp asks Get for it; the first call creates a folder, initialises a cluster, writes the
 * login rules and starts the server, and later calls reuse it. A failed start is cleared away, so
 * the next call begins anew. The GoogleTest environment registered here shuts the server down
 * after the tests.
 */
#include "tests/support/postgres_fixture.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace zephra::test {

namespace {

const char kBinDir[] = "/usr/lib/postgresql/15/bin/";
const char kDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so";

// Runs a program (no shell), its output into `log`; the exit code, -1 when it could
// not start.
int Run(std::vector<std::string> args, const std::string& log) {
  // The "--" ends runuser's own options, so that "-D" and the like reach the PostgreSQL program.
  if (geteuid() == 0) args.insert(args.begin(), {"runuser", "-u", "postgres", "--"});
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // Append mode lets initdb and pg_ctl share one log. If it cannot be opened, the output stays
    // on the test program's own streams.
    if (FILE* out = std::fopen(log.c_str(), "a")) {
      dup2(fileno(out), 1);
      dup2(fileno(out), 2);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test program, which exit would run and flush a second time.
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Destroying the object does not stop the server process, so Shutdown has to call Stop before the
// reset.
std::unique_ptr<PostgresServer>& Instance() {
  static std::unique_ptr<PostgresServer> server;
  return server;
}

class PostgresEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { PostgresServer::Shutdown(); }
};

// Initialising this variable registers the environment before the tests run; GoogleTest then owns
// and deletes it.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

}  // namespace

PostgresServer* PostgresServer::Get(std::string& error) {
  auto& server = Instance();
  if (server && server->running_) return server.get();
  if (!server) server.reset(new PostgresServer());
  if (server->Start(error)) return server.get();
  server->Stop();
  return nullptr;
}

void PostgresServer::Shutdown() {
  if (Instance()) Instance()->Stop();
  Instance().reset();
}

std::string PostgresServer::ServerString() const {
  // A folder as server name makes the driver look for the Unix socket there, and the port selects
  // the socket file: 43456 means ".s.PGSQL.43456".
  return "Driver={PostgreSQL Unicode};Servername=" + folder_ + ";Port=" + std::to_string(port_) +
         ";Database=postgres";
}

std::string PostgresServer::ConnectionString() const { return ServerString() + ";UID=zephra"; }

bool PostgresServer::Start(std::string& error) {
  namespace fs = std::filesystem;
  if (!fs::exists(std::string(kBinDir) + "initdb")) {
    error = "package postgresql-15 is missing (no " + std::string(kBinDir) + "initdb)";
    return false;
  }
  if (!fs::exists(kDriver)) {
    error = "package odbc-postgresql is missing (no " + std::string(kDriver) + ")";
    return false;
  }
  // mkdtemp overwrites the X's in place and opens the folder to its owner alone, hence the chown
  // below when running as root.
  std::string pattern = (fs::temp_directory_path() / "zephra-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "no temporary folder";
    return false;
  }
  folder_ = pattern;
  // The port only names the socket in the folder; one per process keeps parallel test
  // programs apart in every respect.
  port_ = 40000 + static_cast<int>(getpid() % 20000);
  if (geteuid() == 0) {
    const passwd* user = getpwnam("postgres");
    if (!user || chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
      error = "the folder cannot be given to the user postgres";
      return false;
    }
  }
  const std::string log = folder_ + "/log";
  if (Run({std::string(kBinDir) + "initdb", "-D", folder_ + "/data", "-A", "trust", "-U", "zephra",
           "--no-sync"},
          log) != 0) {
    error = "initdb failed, see " + log;
    return false;
  }
  // The superuser "zephra" comes in without a password, every other role only with
  // its own.
  if (std::FILE* hba = std::fopen((folder_ + "/data/pg_hba.conf").c_str(), "w")) {
    std::fputs("local all zephra trust\nlocal all all scram-sha-256\n", hba);
    std::fclose(hba);
  } else {
    error = "pg_hba.conf cannot be written";
    return false;
  }
  const std::string options =
      "-c listen_addresses='' -k " + folder_ + " -p " + std::to_string(port_) + " -c fsync=off";
  // With -w pg_ctl returns only once the server accepts connections or the start has failed, so
  // running_ is set for a usable server.
  if (Run({std::string(kBinDir) + "pg_ctl", "-D", folder_ + "/data", "-w", "-l",
           folder_ + "/server.log", "-o", options, "start"},
          log) != 0) {
    error = "the server did not start, see " + folder_ + "/server.log";
    return false;
  }
  running_ = true;
  return true;
}

void PostgresServer::Stop() {
  // An immediate stop skips the final checkpoint, which is no loss as the data is deleted next.
  // Waiting for it keeps the server from writing into a folder being removed.
  if (running_)
    Run({std::string(kBinDir) + "pg_ctl", "-D", folder_ + "/data", "-w", "-m", "immediate", "stop"},
        "/dev/null");
  running_ = false;
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  folder_.clear();
}

void PostgresTest::SetUp() {
  std::string error;
  PostgresServer* server = PostgresServer::Get(error);
  // GTEST_FAIL also returns from SetUp, and GoogleTest then skips the test body.
  if (!server) GTEST_FAIL() << "PostgreSQL test server: " << error;
  Connection = server->ConnectionString();
  Server = server->ServerString();
}

}  // namespace zephra::test
