#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// File helpers of the selection library. Paths are the bytes of a file name, as the
// calling program passed them.
namespace zephra {

// The extension of a path: from the last "." of its file name on ("" without one).
std::string FileExtension(std::string_view path);

// The existing file that the path names, found without regard to the case of its
// file name (only for the library's own files beside it: catalogue and settings) ("In.txt" and
// "in.txt" are one name, as on Windows): the path itself when it exists, else the first entry of
// its folder (by name) whose name equals the file name without regard to case, else the path
// unchanged.
std::string FindFileNoCase(const std::string& path);
bool FileExistsNoCase(const std::string& path);
// True when an entry of any kind (a folder, a FIFO, a link, ...) stands under the path's
// file name, found without regard to its case.
bool EntryExistsNoCase(const std::string& path);
// True when the path names a regular file (or a link to one), exactly as written.
bool RegularFileExists(const std::string& path);

// Whole file as bytes (the shared bounded read: a regular file only); throws when it cannot
// be read or holds more than maxSize bytes
// (no more than that is ever read into memory).
std::string ReadFileBytes(const std::string& path, std::size_t maxSize);
// Writes the bytes to the file (created or replaced); throws when that fails, and
// then leaves no part of the file behind. Something other than a regular file in its
// place (a device, a FIFO, a folder, or a link to one) is refused and left as it is.
void WriteFileBytes(const std::string& path, std::string_view bytes);
// The same for bytes that `write` hands to its sink piece by piece.
void WriteFilePieces(
    const std::string& path,
    const std::function<void(const std::function<void(std::string_view)>&)>& write);
// Removes the file; when the folder forbids that, empties it. False when the file is
// still there with its content, and for anything other than a regular file (left as
// it is).
bool RemoveOrEmptyFile(const std::string& path);

}  // namespace zephra
