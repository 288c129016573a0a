/*
 * Takes a non-blocking exclusive flock on the folder's own descriptor and keeps that descriptor
 * open in fd_, since closing it gives the lock up.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

FolderLock::Result FolderLock::lock(const std::string& folder) {
#ifdef __EMSCRIPTEN__
  (void)folder;
  return Result::Held;  // one page, one game
#else
  if (fd_ >= 0) return Result::Held;
  std::error_code ec;
  // The error code goes unread because open() below fails if the folder is still missing.
  std::filesystem::create_directories(folder, ec);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Result::Unavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read before close(), which may overwrite errno.
    const bool taken = errno == EWOULDBLOCK;
    close(fd);
    return taken ? Result::Taken : Result::Unavailable;
  }
  fd_ = fd;
  return Result::Held;
#endif
}

}  // namespace engine
