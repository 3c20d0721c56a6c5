#pragma once

// The engine's catalogue connection for the length of one library command.
namespace zephra {

class TZephra;

// Opens the engine's connection for one command and closes it however the command
// ends; a connection that was open before stays open, as the caller set it up. One the
// command opens itself serves only the calling thread (the library is called from one
// thread at a time, and the search's workers have connections of their own), so SQLite
// takes no lock on each call; the caller's setting for later connections is left as it
// was.
class TEngineConnection {
 public:
  explicit TEngineConnection(TZephra& engine);
  ~TEngineConnection();
  TEngineConnection(const TEngineConnection&) = delete;
  TEngineConnection& operator=(const TEngineConnection&) = delete;

 private:
  TZephra& engine_;
  const bool wasOpen_;
  const bool oneThread_;  // the caller's setting, put back at the end
};

}  // namespace zephra
