#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zephra {

// Folder and file routines. Paths are UTF-8 texts; folder arguments may or may not
// end in "/". Listing and deleting report what they manage and never throw.

// The one place where the "\" separators that settings, callers and stored names
// write are turned into "/".
std::string ToNativePath(std::string path);

// `path` with one trailing "/" (an empty path stays empty).
std::string IncludeTrailingDelimiter(const std::string& path);

// Lists the entries of `folder` whose extension (with its dot, upper case) occurs in
// the upper-case `extensions` text, or with `exclude` those whose extension does not
// occur; an entry without extension is taken only with `exclude`. `dirs`/`files`
// select folders and files (folders alone also lists the plain, not hidden files).
// Names are sorted, with the folder in front when `withPath` is set. `list` is
// cleared first; nothing happens when it is null.
void GetFileList(const std::string& folder, const std::string& extensions, bool exclude, bool dirs,
                 bool files, bool withPath, std::vector<std::string>* list);

// Lists the plain folders and files of `folder`: hidden entries (name beginning with
// "."), links, special files and entries the owner may not write (read-only) are left
// out. Sorted; `list` is cleared first; nothing happens when it is null.
void GetDirEntries(const std::string& folder, bool dirs, bool files, bool withPath,
                   std::vector<std::string>* list);

// Returns base + subPath with a trailing "/", creating every missing level; with
// `clearExisting` an existing folder is emptied by ClearDir. `subPath` may use "\".
std::string MakeSubDir(const std::string& base, const std::string& subPath, bool clearExisting);

// Removes the characters that file names must not hold, spells out German umlauts
// and, with `blankToUnderscore`, turns blanks into "_".
void MakeValidFileName(std::string& name, bool blankToUnderscore);

// The file name a save dialog proposes for a project's name and number: the two
// joined by "_" (either alone when the other is empty), made valid as a file name
// with blanks kept, then ext; `fallback` + ext when nothing of either is left.
std::string ProposedProjectFileName(const std::string& projectName, const std::string& projectNo,
                                    const std::string& fallback, const std::string& ext);

// path with the extension ext (".zplf"): kept when its extension is ext in any case,
// else replaced (or added).
std::string WithFileExtension(const std::string& path, const std::string& ext);

// Deletes a file or a folder with everything in it (links are removed, never
// followed: a link named with a trailing "/" is removed as the link, the folder it
// leads to stays as it is). False when nothing was there or something could not be
// deleted.
bool DeleteDirTree(const std::string& path);

// Deletes every entry that GetDirEntries lists for `folder`; errors are ignored.
void ClearDir(const std::string& folder);

// Generic access rights asked of CheckAccess (the values the settings use).
constexpr unsigned kGenericRead = 0x80000000u;
constexpr unsigned kGenericWrite = 0x40000000u;
constexpr unsigned kGenericExecute = 0x20000000u;
constexpr unsigned kGenericAll = 0x10000000u;

// Whether the current user holds the rights `access` (a combination of the generic
// rights above) on a file or folder; false on any failure.
bool CheckAccess(unsigned access, const std::string& fileName);

// Whether something (file or folder) exists at `path`; false on any error.
bool PathExists(const std::string& path);

// Whether a new file "Access.test" can be created in `folder`; the file is removed at once.
bool CanWriteDir(const std::string& folder);

// The program reads and replaces regular files only, exactly the one named. Every
// reader opens its file through OpenRegularFile and every writer asks
// IsReplaceableTarget first (ReplaceThroughTemp does for all its callers).

// Opens `path` (symbolic links followed) for reading when it is a regular file; -1 for
// a folder, a device, a FIFO (never waited on) or a socket, and when it cannot be
// opened. The descriptor reads normally (blocking) and is closed on exec.
int OpenRegularFile(const std::string& path);

// Whether a writer may put a file at `path`: nothing is there (a symbolic link to
// nothing included), or a regular file, directly or through symbolic links. A folder,
// a device, a FIFO or a socket (or a link to one) is refused and left as it is.
bool IsReplaceableTarget(const std::string& path);

// Whether a file may take the place of `path` by a rename, as everything that replaces a
// file of the data folder asks: nothing stands there, or a regular file itself. A link
// (to a regular file too: the rename would put the file in the link's place), a folder, a
// device, a FIFO or a socket is none, and is left as it is.
bool IsRegularFileOrNothing(const std::string& path);

// The largest settings, control or text file that the program reads: a real one holds
// a few kilobytes.
constexpr std::size_t kMaxTextFileSize = 16u << 20;
// The largest picture or document that the program takes whole into memory (into the
// catalogue, a project's printout archive).
constexpr std::size_t kMaxDocumentFileSize = 256u << 20;

// The bytes of the regular file `path` (OpenRegularFile) when it holds at most
// `maxSize` bytes; false (and nothing read) for a folder, a special file, a larger
// file or a read error.
bool ReadFileUpTo(const std::string& path, std::size_t maxSize, std::string& bytes);

// Writes all `size` bytes to the open file descriptor; false when a write fails.
bool WriteAllToFd(int fd, const void* data, std::size_t size);

// The one write of the file routines: WriteAllToFd, and through it every replacing
// write below, calls it in place of ::write (same arguments and result). Empty (the
// default) is ::write; a test sets one to make a device full or failing, and sets it
// back to empty afterwards.
using TWriteHook = std::function<long(int fd, const void* data, std::size_t size)>;
void SetWriteHook(TWriteHook hook);

// Whether `path` names a file the user has made read-only: it exists and no one may
// write it (no write bit), or the current user may not.
bool IsReadOnlyFile(const std::string& path);

// Runs `write` on a new temporary file, created exclusively beside `target`, flushes it
// to disk and renames it over `target`, so the target is either the old file or the
// complete new one. The file gets `mode` when it is not negative, else the mode of the
// existing target (0644 for a new one). A symbolic link as target is followed: the file
// it names is replaced and the link stays. A target the user made read-only
// (IsReadOnlyFile) or that is no regular file (IsReplaceableTarget) is refused before
// anything is written. False
// (and no temporary file left) on any failure; what earlier writes of the same target
// that were killed left beside it is removed (RemoveLeftovers).
bool ReplaceThroughTemp(const std::string& target, const std::function<bool(int fd)>& write,
                        int mode = -1);

// Replaces `target` by a copy of `source` through ReplaceThroughTemp.
bool CopyFileReplacing(const std::string& source, const std::string& target);

// Writes `bytes` as the file `target` through ReplaceThroughTemp.
bool WriteFileReplacing(const std::string& target, std::string_view bytes, int mode = -1);

// Staging files: a file that this copy of the program writes beside `target` before it
// takes the target's place (or is checked and dropped) has a name of this copy's own,
// "." + the target's name + "." + `purpose` + "-" + the process id + "~" (purpose
// "unpack", "update", "previous", a target's backup while an update moves files, or
// "download", with "." + six characters after it: DownloadFile's temporary file), so that
// copies running at once never share one, and one that a killed copy left is recognised
// by its name.
std::string StagingName(const std::string& target, const std::string& purpose);

// A staging file (StagingName) made for writing: created anew, never through a link or
// over anything standing under its name. Removed when it ends unless Place() put it in
// the target's place.
class TStagingFile {
 public:
  TStagingFile(const std::string& target, const std::string& purpose);
  ~TStagingFile();
  TStagingFile(const TStagingFile&) = delete;
  TStagingFile& operator=(const TStagingFile&) = delete;

  // Whether it was created; otherwise Error() tells why (EEXIST: something stands under
  // its name).
  bool Created() const { return created_; }
  const std::string& Name() const { return name_; }
  // Open for writing until Finish; -1 after it, or when not created.
  int Fd() const { return fd_; }
  // The errno of the step that failed (creating, writing: NoteError, finishing,
  // placing); 0 while none did.
  int Error() const { return error_; }
  // A write to Fd() failed with errno `error`.
  void NoteError(int error) { error_ = error; }
  // Flushes it to disk and closes it; false (Error() tells) when that fails.
  bool Finish();
  // Renames the finished file over the target, which must be a regular file or nothing
  // (a link counts as neither: it stays, and so does the file it leads to), and flushes
  // the folder; false (Error() tells: EEXIST for something else in the target's place)
  // when it cannot.
  bool Place();

 private:
  std::string target_;
  std::string name_;
  int fd_ = -1;
  bool created_ = false;
  bool placed_ = false;
  int error_ = 0;
};

// The one clean-up of what runs of the program killed on the way left beside their
// targets: the start's of `folder` (and, with `subfolders`, of every folder below it,
// never entered through a link). What goes are the files named as StagingName names them
// (a download's temporary file too) of a process that is gone or is this one (which has
// made none yet when the start calls it); only regular files go, never through a link,
// and a backup ("previous") whose target is gone takes the target's place again. Each
// replacing write (ReplaceThroughTemp) makes the same clean-up for its own target before
// it writes, this copy's files excepted, where a save's temporary file that no save holds
// and that has not changed for a minute goes as well.
void RemoveLeftovers(const std::string& folder, bool subfolders = false);

}  // namespace zephra
