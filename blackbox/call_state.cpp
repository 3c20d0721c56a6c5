/*
 * Takes and compares snapshots of a file's identity, size and times, and keeps each path of the
 * call state in step with the flag that tells its format.
 */
#include "blackbox/call_state.h"

#include "blackbox/library_files.h"

namespace zephra {

TFileStamp TFileStamp::Of(const std::string& path) {
  TFileStamp stamp;
  struct stat st {};
  // stat follows symbolic links, so the stamp describes the target. Any failure, not just a
  // missing file, leaves every field 0, and two such stamps compare equal.
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.Device = st.st_dev;
  stamp.Inode = st.st_ino;
  stamp.Size = st.st_size;
  stamp.Modified = st.st_mtim;
  stamp.Changed = st.st_ctim;
  return stamp;
}

bool TFileStamp::operator==(const TFileStamp& o) const {
  return Device == o.Device && Inode == o.Inode && Size == o.Size &&
         Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec &&
         Changed.tv_sec == o.Changed.tv_sec && Changed.tv_nsec == o.Changed.tv_nsec;
}

TCallState::TCallState() = default;
TCallState::~TCallState() = default;

// The format follows the name's extension exactly: ".XML" is text.
void TCallState::SetRequestPath(const std::string& path) {
  RequestPath = path;
  RequestIsXML = FileExtension(path) == ".xml";
}

void TCallState::SetResponsePath(const std::string& path) {
  ResponsePath = path;
  ResponseIsXML = FileExtension(path) == ".xml";
}

}  // namespace zephra
