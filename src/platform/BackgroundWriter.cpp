/*
 * Runs posted jobs either on the spot or on one worker thread, and passes their lines to the log.
 * In the threaded writer, post fills a single waiting slot, run empties it and works unlocked, and
 * deliverLog fetches the lines; one mutex guards the slot, the flags and the stored lines.
 */
#include "platform/BackgroundWriter.h"

#include <utility>

#include "platform/Log.h"

#if TRICKSHOT_SAVE_THREAD
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#endif

namespace engine {
namespace {

void ToLog(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) Log::Write(line);
}

class InlineWriter final : public BackgroundWriter {
 public:
  void post(Job job) override {
    std::vector<std::string> lines;
    job(lines);
    ToLog(lines);
  }
  void wait() override {}
  void deliverLog() override {}
  bool hasWaiting() override { return false; }
};

#if TRICKSHOT_SAVE_THREAD
class ThreadedWriter final : public BackgroundWriter {
 public:
  ThreadedWriter() : thread_([this] { run(); }) {}
  ~ThreadedWriter() override {
    // Lets the last job finish and its lines reach the log before the thread is told to stop.
    wait();
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void post(Job job) override {
    {
      std::lock_guard lock(mutex_);
      // While A runs, posting B and then C leaves only C here, so B never runs.
      waiting_ = std::move(job);
    }
    wake_.notify_one();
    deliverLog();
  }

  void wait() override {
    {
      std::unique_lock lock(mutex_);
      idle_.wait(lock, [this] { return !running_ && !waiting_; });
    }
    deliverLog();
  }

  bool hasWaiting() override {
    std::lock_guard lock(mutex_);
    return waiting_.has_value();
  }

  void deliverLog() override {
    std::vector<std::string> lines;
    {
      std::lock_guard lock(mutex_);
      lines.swap(log_);
    }
    ToLog(lines);
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || waiting_; });
      if (!waiting_) return;
      Job job = std::move(*waiting_);
      waiting_.reset();
      running_ = true;
      // Unlocked so that post can fill the slot meanwhile; running_ keeps wait blocked although
      // the slot is already empty.
      lock.unlock();
      std::vector<std::string> lines;
      job(lines);
      lock.lock();
      running_ = false;
      // Stored under the same lock that clears running_, so a wait that wakes finds these lines.
      log_.insert(log_.end(), lines.begin(), lines.end());
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<Job> waiting_;
  bool running_ = false;
  bool stopping_ = false;
  std::vector<std::string> log_;
  std::thread thread_;  // last: it starts once everything above is set up
};
#endif

}  // namespace

std::unique_ptr<BackgroundWriter> BackgroundWriter::Make() {
#if TRICKSHOT_SAVE_THREAD
  return std::make_unique<ThreadedWriter>();
#else
  return MakeInline();
#endif
}

std::unique_ptr<BackgroundWriter> BackgroundWriter::MakeInline() { return std::make_unique<InlineWriter>(); }

}  // namespace engine
