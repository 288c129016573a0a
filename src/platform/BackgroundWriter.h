// Writes files off the frame thread: one writer runs the jobs handed to it,
// one at a time, in order. A job handed over while another runs waits; a newer
// one replaces a job still waiting, since only the newest state is worth
// writing. Jobs never touch the engine log themselves: they return their
// lines, which reach the log on the frame thread (at post, wait or
// deliverLog), so the log stays single-threaded.
//
// Built with TRICKSHOT_SAVE_THREAD=0 (a web build without threads) every
// writer is the inline one, which runs each job at once on the caller's thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifndef TRICKSHOT_SAVE_THREAD
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TRICKSHOT_SAVE_THREAD 0
#else
#define TRICKSHOT_SAVE_THREAD 1
#endif
#endif

namespace engine {

class BackgroundWriter {
 public:
  // A job appends what it has to say to `log`.
  using Job = std::function<void(std::vector<std::string>& log)>;

  virtual ~BackgroundWriter() = default;
  // Hands a job over; a job handed over earlier that has not started is dropped.
  virtual void post(Job job) = 0;
  // Returns once no job is running or waiting, with their lines in the log.
  virtual void wait() = 0;
  // Moves the lines of finished jobs into the log.
  virtual void deliverLog() = 0;
  // Whether a job handed over has not started yet (a post now would replace it).
  virtual bool hasWaiting() = 0;

  // The writer of this build: a thread of its own, or inline without threads.
  static std::unique_ptr<BackgroundWriter> Make();
  static std::unique_ptr<BackgroundWriter> MakeInline();
};

}  // namespace engine
