#include "platform/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Best effort: makes the rename itself survive a power cut.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool WriteAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  const fs::path target(path);
  if (!target.has_filename()) {
    error = "cannot write '" + path + "': no file name";
    return false;
  }
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");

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
    temp = folder + "/." + target.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
           std::to_string(counter++);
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
  if (fsync(fd) != 0) return discard(true, "cannot flush");
  if (close(fd) != 0) return discard(false, "cannot close");
  if (rename(temp.c_str(), path.c_str()) != 0) return discard(false, "cannot replace");
  SyncFolder(folder);
  return true;
}

}  // namespace

std::string DataFolder() {
  if (!Override().empty()) return Override();
  if (std::string dir = Env("TRICKSHOT_DATA_DIR"); !dir.empty()) return dir;
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/trickshot";
  return Home() + "/.local/share/trickshot";
}

void SetDataFolderOverride(std::string folder) { Override() = std::move(folder); }

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& error) {
  try {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      Failed(error, "cannot open '" + path + "'", errno);
      return std::nullopt;
    }
    struct Closer {
      int fd;
      ~Closer() { close(fd); }
    } closer{fd};

    struct stat st {};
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
      error = "'" + path + "' is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
              " allowed";
      return std::nullopt;
    }

    // Read up to one byte past the limit, in case the file grew since fstat.
    const std::size_t cap = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    std::vector<uint8_t> bytes(size);
    std::size_t done = 0;
    for (;;) {
      if (done == bytes.size()) {
        if (bytes.size() >= cap) {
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
    return bytes;
  } catch (const std::exception& e) {
    error = "cannot read '" + path + "': " + e.what();
    return std::nullopt;
  }
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  try {
    return WriteAtomically(path, bytes, error);
  } catch (const std::exception& e) {
    error = "cannot write '" + path + "': " + e.what();
    return false;
  }
}

}  // namespace engine
