/*
 * Reads, replaces, renames and deletes files through POSIX calls, and decides where the data
 * folder is. A write goes to a new temporary file beside the target, is flushed and then renamed
 * over it, so a reader finds the old bytes or the new ones, not a mixture. A process that dies in
 * between leaves its temporary file, which RemoveLeftoverTemporaries() recognises by the same
 * prefix. Failed reads, writes and moves return false or nullopt with the reason in `error`. The
 * folder override and the name counter have no lock.
 */
#include "platform/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string& Override() {
  static std::string folder;
  return folder;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Home() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string Reason(int err) { return std::error_code(err, std::generic_category()).message(); }

bool Failed(std::string& error, const std::string& what, int err) {
  error = what + ": " + Reason(err);
  return false;
}

// write() may take fewer bytes than offered: if 4096 of 10000 go out, the next round offers the
// remaining 5904. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

#ifdef __EMSCRIPTEN__
// In a browser the data folder lives in IndexedDB (IDBFS): the page copies
// what changed there in the background, off this frame (see web/pre.js).
void SyncFolder(const std::string&) { EM_ASM(Module.persistData()); }
#else
// Best effort: makes the rename itself survive a power cut.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
#endif

// The temporary files of a write to `target`: ".NAME.tmp-PID-COUNTER" beside it.
std::string TemporaryPrefix(const fs::path& target) {
  // Writer and cleanup both take the prefix from here and must agree. "settings.json" gives
  // ".settings.json.tmp-".
  std::string prefix = ".";
  prefix += target.filename().string();
  prefix += ".tmp-";
  return prefix;
}

std::string FolderOf(const fs::path& target) {
  // A bare file name has no parent; "." keeps folder + "/" from becoming the file system's root.
  return target.has_parent_path() ? target.parent_path().string() : std::string(".");
}

bool WriteAtomically(const std::string& linkOrPath, std::span<const uint8_t> bytes, std::string& error) {
  // rename() would replace a symbolic link itself, so the write goes to the file the link leads
  // to.
  const std::string path = FollowLinks(linkOrPath);
  const fs::path target(path);
  if (!target.has_filename()) {
    error = "cannot write '" + path + "': no file name";
    return false;
  }
  const std::string folder = FolderOf(target);

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create folder '" + folder + "': " + ec.message();
    return false;
  }

  // A fresh name beside the target, so the rename stays on one file system.
  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder + "/" + TemporaryPrefix(target) + std::to_string(getpid()) + "-" + std::to_string(counter++);
    // O_EXCL fails on a name that exists, so no other file is opened by mistake; the loop then
    // tries the next counter value.
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      const int err = errno;
      return Failed(error, "cannot create a temporary file in '" + folder + "'", err);
    }
  }
  if (fd < 0) return Failed(error, "cannot create a temporary file in '" + folder + "'", EEXIST);

  // Takes errno first, before anything else can change it.
  auto discard = [&](bool open, const char* verb) {
    const int err = errno;
    if (open) close(fd);
    unlink(temp.c_str());
    return Failed(error, std::string(verb) + " '" + path + "'", err);
  };
  if (!WriteAll(fd, bytes)) return discard(true, "cannot write");
  // The data must reach the disk before the rename, or a power cut could leave the target's name
  // on an incomplete file.
  if (fsync(fd) != 0) return discard(true, "cannot flush");
  // After close() the descriptor is given up even on failure, so discard() must not close it
  // again.
  if (close(fd) != 0) return discard(false, "cannot close");
  if (rename(temp.c_str(), path.c_str()) != 0) return discard(false, "cannot replace");
  SyncFolder(folder);
  return true;
}

}  // namespace

std::string DataFolder() {
  // The first two are used as they stand; the XDG folder and the home folder get a path of the
  // game's own added.
  if (!Override().empty()) return Override();
  if (std::string dir = Env("TRICKSHOT_DATA_DIR"); !dir.empty()) return dir;
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/trickshot";
  return Home() + "/.local/share/trickshot";
}

void SetDataFolderOverride(std::string folder) { Override() = std::move(folder); }

bool FileExists(const std::string& path) {
  // stat() follows links, so a link to a regular file counts and a broken link does not.
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

PathKind KindOf(const std::string& path) {
  struct stat st {};
  // Any other failure (a folder on the way that may not be searched) is left to the read to report.
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::File;
  return S_ISREG(st.st_mode) ? PathKind::File : PathKind::NotAFile;
}

bool Readable(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& error,
                                                  ReadFailure* failure) {
  ReadFailure ignored;
  ReadFailure& why = failure ? *failure : ignored;
  // Set ahead, so that early returns and exceptions report CannotRead unless a line below says
  // otherwise.
  why = ReadFailure::CannotRead;
  try {
    // Not blocking: a pipe put at the path since it was looked at must not hold the open.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      Failed(error, "cannot open '" + path + "'", errno);
      return std::nullopt;
    }
    // Closes the descriptor on each way out, including an exception from the vector.
    struct Closer {
      int fd;
      ~Closer() { close(fd); }
    } closer{fd};

    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one that is read.
    if (fstat(fd, &st) != 0) {
      Failed(error, "cannot read '" + path + "'", errno);
      return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
      error = "cannot read '" + path + "': not a regular file";
      return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > maxBytes) {
      why = ReadFailure::TooLarge;
      error = "'" + path + "' is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
              " allowed";
      return std::nullopt;
    }

    // Read up to one byte past the limit, in case the file grew since fstat.
    const std::size_t cap = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    std::vector<uint8_t> bytes(size);
    std::size_t done = 0;
    for (;;) {
      // With 100 bytes and a limit of 65536 the buffer fills at 100, grows to 4196, and the next
      // read returns 0 for the end. A file that grows fills the buffer up to 65537 and is refused.
      // Growing first also keeps an empty file from asking read() for 0 bytes.
      if (done == bytes.size()) {
        if (bytes.size() >= cap) {
          why = ReadFailure::TooLarge;
          error = "'" + path + "' grew past the " + std::to_string(maxBytes) + " bytes allowed";
          return std::nullopt;
        }
        bytes.resize(std::min(cap, bytes.size() + std::max<std::size_t>(4096, bytes.size() / 2)));
      }
      const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        Failed(error, "cannot read '" + path + "'", errno);
        return std::nullopt;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    why = ReadFailure::None;
    return bytes;
  } catch (const std::exception& e) {
    error = "cannot read '" + path + "': " + e.what();
    return std::nullopt;
  }
}

std::string FollowLinks(const std::string& path) {
  std::string at = path;
  // A loop of links ends here; the write then fails on the last name reached.
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) break;
    // A relative link counts from its own folder: "save/a.json" pointing to "../b.json" gives
    // "save/../b.json".
    at = next.is_absolute() ? next.string() : (fs::path(FolderOf(at)) / next).string();
  }
  return at;
}

std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix, std::string& error) {
  for (int n = 1; n <= 100000; ++n) {
    const std::string aside = path + suffix + std::to_string(n);
    struct stat st {};
    // rename() replaces an existing file without asking, so taken names are skipped. lstat() also
    // counts a broken link as taken.
    if (lstat(aside.c_str(), &st) == 0) continue;
    if (rename(path.c_str(), aside.c_str()) == 0) {
      SyncFolder(FolderOf(fs::path(path)));
      return aside;
    }
    Failed(error, "cannot move '" + path + "' to '" + aside + "'", errno);
    return std::nullopt;
  }
  error = "cannot move '" + path + "' aside: every name " + path + suffix + "N is taken";
  return std::nullopt;
}

int RemoveLeftoverTemporaries(const std::string& path) {
  const fs::path target(FollowLinks(path));
  if (!target.has_filename()) return 0;
  const std::string prefix = TemporaryPrefix(target);
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // The writer's process id follows the prefix; a live writer keeps its file.
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    // Accepts one to nine digits before the dash, which keeps the number within pid_t. "4321-0"
    // gives process 4321.
    if (dash == 0 || dash == std::string::npos ||
        rest.substr(0, dash).find_first_not_of("0123456789") != std::string::npos || dash > 9)
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    // Signal 0 sends nothing and only asks whether the process exists. An error other than ESRCH,
    // such as a lack of permission, still means that it may be alive, so the file stays.
    if (pid > 0 && (kill(pid, 0) == 0 || errno != ESRCH)) continue;
    if (unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

// Turns exceptions from strings and paths into the same false and message as other failures.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  try {
    return WriteAtomically(path, bytes, error);
  } catch (const std::exception& e) {
    error = "cannot write '" + path + "': " + e.what();
    return false;
  }
}

bool RemoveFile(const std::string& path, std::string& error) {
  // A file that is already gone counts as removed.
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return Failed(error, "cannot remove '" + path + "'", errno);
  SyncFolder(FolderOf(fs::path(path)));
  return true;
}

}  // namespace engine
