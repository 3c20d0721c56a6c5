#pragma once

#include <string>
#include <vector>

// The start-up log: one line per start-up step, without time stamp or level. The
// control file "LOG.cfg" ([Configuration] LogState) next to the log decides whether
// and how lines are logged. The log file is UTF-16LE text with byte-order mark and
// CRLF line ends.
namespace zephra {

enum class TLogState { lsDeactive, lsMemory, lsFile };

class TQmLogFile {
 public:
  // Logging off; the folder is the system's temporary folder.
  TQmLogFile();
  // In lsMemory the lines are saved first (a failure is ignored).
  ~TQmLogFile();
  TQmLogFile(const TQmLogFile&) = delete;
  TQmLogFile& operator=(const TQmLogFile&) = delete;

  TLogState LogState() const { return logState_; }
  void SetLogState(TLogState state) { logState_ = state; }
  // Folder of the log and the control file; gets a trailing "/" unless empty.
  const std::string& FilePath() const { return filePath_; }
  void SetFilePath(const std::string& path);
  // Name of the log file; setting it deletes an existing file so a log starts empty.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& name);
  const std::vector<std::string>& Lines() const { return lines_; }

  // Kept for the start-up order of the main window; the line list always exists.
  void Initial() {}
  // Reads the mode from the control file: 1 memory, 2 file, anything else off; a
  // missing control file leaves the mode unchanged.
  void CheckControlFile();
  // Logs one line by the mode: off nothing; memory appends; file reloads the log,
  // appends and writes it back at once.
  void Add(const std::string& line);
  // Writes all lines; false when writing failed.
  bool Save();
  // Replaces the lines by the log file's (empty when there is no file).
  void Load();
  void Clear() { lines_.clear(); }
  // Deletes the log file when a file name is set and the file exists.
  void Delete();

 private:
  std::string FullName() const { return filePath_ + fileName_; }

  TLogState logState_ = TLogState::lsDeactive;
  std::string filePath_;
  std::string fileName_;
  std::vector<std::string> lines_;
};

}  // namespace zephra
