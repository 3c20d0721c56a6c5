/*
 * Collects text lines in a list and, depending on the mode, mirrors them to one file in filePath_.
 * In lsFile mode the file leads: Add rereads it, appends the line and saves the whole list. Set
 * the folder before the file name, since SetFileName deletes the old log in the folder set at that
 * moment.
 */
#include "base/io/log_file.h"

#include <filesystem>
#include <sstream>

#include "base/io/file_routines.h"
#include "base/io/ini_file.h"
#include "base/io/system_routines.h"
#include "base/text/text_encoding.h"

namespace zephra {

namespace fs = std::filesystem;

TQmLogFile::TQmLogFile() : filePath_(GetTempDir()) {}

TQmLogFile::~TQmLogFile() {
  if (logState_ == TLogState::lsMemory) Save();
}

void TQmLogFile::SetFilePath(const std::string& path) {
  filePath_ = path;
  if (!filePath_.empty() && filePath_.back() != '/') filePath_ += '/';
}

void TQmLogFile::SetFileName(const std::string& name) {
  fileName_ = name;
  Delete();
}

void TQmLogFile::CheckControlFile() {
  const std::string control = filePath_ + "LOG.cfg";
  std::error_code ec;
  if (!fs::is_regular_file(control, ec)) return;
  // A control file without the key reads as 0 and so switches logging off.
  const int state = TIniFile(control, false).ReadInteger("Configuration", "LogState", 0);
  logState_ = state == 1   ? TLogState::lsMemory
              : state == 2 ? TLogState::lsFile
                           : TLogState::lsDeactive;
}

void TQmLogFile::Add(const std::string& line) {
  if (logState_ == TLogState::lsDeactive) return;
  // Load replaces lines_, so lines that are not in the file are dropped here.
  if (logState_ == TLogState::lsFile) Load();
  lines_.push_back(line);
  if (logState_ == TLogState::lsFile) Save();
}

bool TQmLogFile::Save() {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return WriteFileReplacing(FullName(), EncodeUtf16LeWithBom(text));
}

void TQmLogFile::Load() {
  lines_.clear();
  std::error_code ec;
  if (fileName_.empty() || !fs::is_regular_file(FullName(), ec)) return;
  std::istringstream text(ReadTextFile(FullName()));
  for (std::string line; std::getline(text, line);) {
    // Save ends lines with CRLF and getline cuts at LF only; a CR kept here would be joined by
    // another on each Save.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(line);
  }
}

void TQmLogFile::Delete() {
  std::error_code ec;
  if (!fileName_.empty() && fs::is_regular_file(FullName(), ec)) fs::remove(FullName(), ec);
}

}  // namespace zephra
