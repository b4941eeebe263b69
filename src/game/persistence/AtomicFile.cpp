/*
 * Replaces a file by writing and syncing a temporary one, then renaming it over the target.
 * WriteAll and Failure serve WriteFileAtomically, which removes the temporary file when a later
 * stage fails; CanWriteFileAtomically only inspects the path and folder.
 */
#include "game/persistence/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace swish {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A signal interrupted the call before any byte was written, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes: if 3 of 10 go out, the loop continues with the
    // other 7.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

AtomicWrite Failure(AtomicWrite::Failed stage, int error) {
  AtomicWrite w;
  w.failed = stage;
  w.reason = std::strerror(error);
  return w;
}

}  // namespace

AtomicWrite WriteFileAtomically(const std::string& path, std::string_view contents) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(AtomicWrite::Failed::Opening, errno);
  bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
  // Saved now because close and unlink may overwrite errno.
  const int writeErrno = errno;
  // Close stands first so that the descriptor is released even when the write failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return Failure(AtomicWrite::Failed::Writing, writeErrno);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int renameErrno = errno;
    ::unlink(temp.c_str());
    return Failure(AtomicWrite::Failed::Replacing, renameErrno);
  }
  AtomicWrite done;
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  // From here the new contents are in place, so a folder that cannot be synced sets a flag and
  // does not count as failure.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    done.folderUnsynced = ::fsync(dirFd) != 0;
    ::close(dirFd);
  }
  return done;
}

bool CanWriteFileAtomically(const std::string& path) {
  std::error_code ec;
  if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace swish
