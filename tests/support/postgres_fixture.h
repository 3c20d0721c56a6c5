#pragma once

#include <gtest/gtest.h>

#include <string>

namespace zephra::test {

// A PostgreSQL 15 server of the test program, started on first use in a temporary
// folder with a Unix socket only (no TCP), and stopped, folder and all, when the
// program ends (a GoogleTest environment does that, also after failures). PostgreSQL
// refuses to run as root: under root the folder goes to the user "postgres" and the
// server programs run through runuser.
class PostgresServer {
 public:
  // The running server, started when needed; nullptr with the reason in `error` (a
  // missing package is named).
  static PostgresServer* Get(std::string& error);
  // Stops the server and removes its folder (the environment's TearDown).
  static void Shutdown();

  // ODBC connection string of the database "postgres" as user "zephra", who logs in
  // without a password.
  std::string ConnectionString() const;
  // The same without a user: every other role must log in with its password.
  std::string ServerString() const;

 private:
  PostgresServer() = default;
  bool Start(std::string& error);
  void Stop();
  std::string folder_;
  int port_ = 0;
  bool running_ = false;
};

// Tests on the server: SetUp fails the test when the server cannot run.
class PostgresTest : public ::testing::Test {
 protected:
  void SetUp() override;
  std::string Connection;  // as "zephra"
  std::string Server;      // without a user
};

}  // namespace zephra::test
