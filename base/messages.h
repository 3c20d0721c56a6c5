#pragma once

#include <string>
#include <vector>

namespace zephra {

enum class TMessageKind { mkInformation, mkWarning, mkError };

// Message boxes of the core routines. The program shows them in a window; the
// selection library has none (no receiver: messages are dropped); tests record
// them. The receiver is set in the program-wide settings (base/globals.h).
class IMessages {
 public:
  virtual ~IMessages() = default;
  virtual void ShowMessage(TMessageKind kind, const std::string& caption,
                           const std::string& text) = 0;
};

// Keeps every message, for tests and for callers that show them later.
class RecordedMessages : public IMessages {
 public:
  struct TEntry {
    TMessageKind Kind;
    std::string Caption;
    std::string Text;
  };
  void ShowMessage(TMessageKind kind, const std::string& caption,
                   const std::string& text) override {
    entries_.push_back({kind, caption, text});
  }
  const std::vector<TEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<TEntry> entries_;
};

// Shows a message through the program-wide receiver, when there is one.
void ShowAppMessage(TMessageKind kind, const std::string& caption, const std::string& text);

}  // namespace zephra
