/*
 * Has a level played out by a separate verifier and collects its verdict without stopping the
 * game. start() launches a child process running this same program, or a worker in the browser.
 * The owner then calls poll() until it returns true, reading the progress counts meanwhile.
 * ProveForGame is the verifier's side: it prints the result as JSON on standard output and
 * progress on standard error. The two sides share that text format, so they must change together.
 */
#include "editor/LevelProver.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "editor/LevelFile.h"
#include "platform/ContentFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

// The page proves in a worker with an instance of the game's module of its
// own (web/pre.js, Module.proofs): the same files, downloaded once.
EM_JS(int, StartWebProof, (const char* content, const char* level, int gun, int winOnly, int trials), {
  return Module.proofs ? Module.proofs.start(UTF8ToString(content), UTF8ToString(level), gun, winOnly, trials) : 0;
});
// 0 while it runs, 1 once it has ended; the trials played so far and the budget.
EM_JS(int, PollWebProof, (int id, int* played, int* budget), {
  var p = Module.proofs.get(id);
  if (!p) return 1;
  HEAP32[played >> 2] = p.played;
  HEAP32[budget >> 2] = p.budget;
  return p.ended ? 1 : 0;
});
// The result's JSON (malloc'd, the caller frees it); "" when the proof failed.
EM_JS(char*, WebProofResult, (int id), {
  var p = Module.proofs.get(id);
  return stringToNewUTF8(p && p.result ? p.result : "");
});
EM_JS(void, EndWebProof, (int id), { Module.proofs.end(id); });
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace editor {

namespace {

// Up to three digits mean one of the game's own scenes, anything else a level file: "12" is an
// index, "1234" a path. The length limit also keeps std::stoi below from overflowing.
bool IsBuildIndex(const std::string& s) {
  return !s.empty() && s.size() < 4 && s.find_first_not_of("0123456789") == std::string::npos;
}

#ifndef __EMSCRIPTEN__
// Everything the pipe holds now, without waiting.
void Drain(int fd, std::string& into) {
  char buf[4096];
  for (;;) {
    // The descriptor must be non-blocking. Then -1 means nothing is waiting and 0 that the writer
    // has closed its end, and both end the loop.
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return;
    into.append(buf, static_cast<size_t>(n));
  }
}
#endif

}  // namespace

// Ends any proof still running, so there is at most one, and forgets the last result. False with a
// reason in `why` when nothing was started.
bool LevelProver::start(const std::string& contentFolder, const Job& job, std::string& why) {
  cancel();
  result_.reset();
  outText_.clear(), errText_.clear();
  played_ = budget_ = 0;
#ifdef __EMSCRIPTEN__
  // The worker has a file system of its own: it gets the level's text.
  std::string level = job.level;
  if (!IsBuildIndex(level)) {
    std::ifstream in(level, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return why = "the level file cannot be read", false;
    level = text.str();
  }
  const int id = StartWebProof(contentFolder.c_str(), level.c_str(), job.gun, job.winOnly ? 1 : 0, job.trials);
  if (id <= 0) return why = "this browser cannot start the verifier", false;
  // In the browser pid_ holds the worker proof's id. Either way, a value of 0 or less means that
  // nothing runs.
  pid_ = id;
  return true;
#else
  std::error_code ec;
  // The error code stays clear when a program path was set, so the check below concerns only the
  // link lookup.
  const std::string self = !program_.empty() ? program_ : std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) return why = "the game cannot find its own program", false;
  int out[2], err[2];
  // Close-on-exec keeps the child from inheriting the pipe ends themselves. The copies made by
  // dup2 below do not carry the flag, so it keeps just its standard output and error.
  if (pipe2(out, O_CLOEXEC) != 0) return why = "no pipe for the verifier", false;
  if (pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]), ::close(out[1]);
    return why = "no pipe for the verifier", false;
  }
  std::vector<std::string> args = {self, "--prove", job.level, "--gun", std::to_string(job.gun), "--content", contentFolder};
  if (job.winOnly) args.push_back("--win-only");
  if (job.trials > 0) args.insert(args.end(), {"--trials", std::to_string(job.trials)});
  std::vector<char*> argv;
  // argv points into the strings of `args`, which must not grow or change from here until the
  // spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  pid_t pid = -1;
  // Returns the error number itself and does not set errno. Our copies of the write ends are
  // closed next, since while they are open the pipes would never report their end.
  const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]), ::close(err[1]);
  if (failed != 0) {
    ::close(out[0]), ::close(err[0]);
    return why = "the verifier did not start", false;
  }
  // poll() reads while the child is still working, and a blocking read would stall the game.
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  fcntl(err[0], F_SETFL, O_NONBLOCK);
  pid_ = pid, out_ = out[0], err_ = err[0];
  return true;
#endif
}

#ifdef __EMSCRIPTEN__
// Nothing to read here: poll() gets the counts straight from the page.
void LevelProver::readProgress() {}

bool LevelProver::poll() {
  if (pid_ <= 0) return false;
  int played = 0, budget = 0;
  const bool ended = PollWebProof(pid_, &played, &budget) != 0;
  played_ = played, budget_ = budget;
  if (!ended) return false;
  char* text = WebProofResult(pid_);
  outText_ = text;
  std::free(text);
  EndWebProof(pid_);
  // Cleared so that true is returned once for each proof, and later polls return false.
  pid_ = -1;
  finish();
  return true;
}

void LevelProver::finish() {
  // Parsing without exceptions turns empty or broken text into a value that is no object, so
  // result_ stays empty and the proof counts as failed.
  engine::Json j = engine::Json::parse(outText_, nullptr, false);
  if (j.is_object()) result_ = verify::VerifyResult::FromJson(j);
}

void LevelProver::cancel() {
  if (pid_ <= 0) return;
  EndWebProof(pid_);
  pid_ = -1;
}
#else
// From "progress 10 200\nprogress 20 200\nprog" it takes 20 and 200 and keeps "prog" until the
// rest arrives. When the last whole line is something else, the counts stay as they were.
void LevelProver::readProgress() {
  Drain(err_, errText_);
  // Only the last whole line matters: "progress PLAYED BUDGET".
  size_t end = errText_.rfind('\n');
  if (end == std::string::npos) return;
  size_t begin = errText_.rfind('\n', end - 1);
  begin = begin == std::string::npos ? 0 : begin + 1;
  int played = 0, budget = 0;
  if (std::sscanf(errText_.c_str() + begin, "progress %d %d", &played, &budget) == 2) played_ = played, budget_ = budget;
  errText_.erase(0, end + 1);
}

bool LevelProver::poll() {
  if (pid_ <= 0) return false;
  // Both pipes are emptied on every poll, because a child facing a full pipe would wait and never
  // exit.
  Drain(out_, outText_);
  readProgress();
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  pid_ = -1;
  // Read once more after the exit, for what was written since the first read.
  Drain(out_, outText_);
  finish();
  return true;
}

void LevelProver::finish() {
  ::close(out_), ::close(err_);
  out_ = err_ = -1;
  engine::Json j = engine::Json::parse(outText_, nullptr, false);
  if (j.is_object()) result_ = verify::VerifyResult::FromJson(j);
}

void LevelProver::cancel() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  // Waits for the killed child so that it does not remain as a zombie. No result is set.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  ::close(out_), ::close(err_);
  out_ = err_ = -1;
}
#endif

// The exit code is 1 only when the level file cannot be read, and then nothing goes to standard
// output. A `trials` of 0 keeps the budget's default.
int ProveForGame(const std::string& contentFolder, const std::string& level, int gun, bool winOnly, int trials) {
  verify::SearchBudget budget;
  if (trials > 0) budget.trials = trials;
  verify::VerifyRun run{.gun = gun, .winOnly = winOnly, .progress = [](int played, int most) {
                          std::fprintf(stderr, "progress %d %d\n", played, most);
                          std::fflush(stderr);
                        }};
  verify::VerifyResult r;
  if (IsBuildIndex(level)) {
    r = verify::VerifyScene(contentFolder, std::stoi(level), budget, run);
  } else {
    std::string why;
    auto read = ReadLevelFile(level, why);
    if (!read) {
      std::cerr << why << "\n";
      return 1;
    }
    // The scene is rebuilt from the checked level, so what gets verified is the scene the game
    // would make of it, not the file's raw text.
    r = verify::VerifyDocument(contentFolder, SceneFromLevel(*read), level, budget, run);
  }
  std::cout << r.toJson().dump() << std::endl;  // a worker's runtime never exits to flush it
  return 0;
}

}  // namespace editor
