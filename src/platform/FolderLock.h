// One running game per data folder: a second game on the same folder would
// write its own record over the progress the first one saved. The lock is the
// kernel's (flock on the folder itself), so it goes with the process however
// it ends, and no file is left behind.
#pragma once

#include <string>

namespace engine {

class FolderLock {
 public:
  enum class Result {
    Held,         // this lock holds the folder
    Taken,        // another process (or another lock here) holds it
    Unavailable,  // the folder cannot be made or opened; the save reports that itself
  };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Makes the folder if missing and locks it, without waiting.
  Result lock(const std::string& folder);

 private:
  int fd_ = -1;
};

}  // namespace engine
