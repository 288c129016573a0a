// The writer that takes file writes off the frame: the threaded one of a
// normal build and the inline one of a build without threads keep the same
// promises (the newest job is done after wait, lines reach the log on the
// caller's thread); the threaded one also drops jobs that a newer one replaced.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/BackgroundWriter.h"
#include "platform/Log.h"

namespace engine {
namespace {

struct Variant {
  const char* name;
  std::function<std::unique_ptr<BackgroundWriter>()> make;
};

class EveryWriter : public ::testing::TestWithParam<Variant> {
 protected:
  void SetUp() override { Log::SetEcho(false); }
};

TEST_P(EveryWriter, WaitReturnsWithTheNewestJobDoneAndItsLinesInTheLog) {
  auto writer = GetParam().make();
  std::vector<int> done;  // written by the jobs, read after wait
  for (int i = 1; i <= 20; ++i)
    writer->post([i, &done](std::vector<std::string>& log) {
      done.push_back(i);
      log.push_back("job " + std::to_string(i));
    });
  writer->wait();
  ASSERT_FALSE(done.empty());
  EXPECT_EQ(done.back(), 20) << "the newest job always runs";
  for (std::size_t k = 1; k < done.size(); ++k) EXPECT_LT(done[k - 1], done[k]) << "in the order handed over";
  EXPECT_TRUE(Log::Contains("job 20"));
  EXPECT_EQ(Log::Contains("job 1"), done.front() == 1) << "a dropped job says nothing";
}

TEST_P(EveryWriter, DestroyingItFinishesTheJobsHandedOver) {
  std::atomic<int> last = 0;
  {
    auto writer = GetParam().make();
    for (int i = 1; i <= 5; ++i) writer->post([i, &last](std::vector<std::string>&) { last = i; });
  }
  EXPECT_EQ(last, 5);
}

INSTANTIATE_TEST_SUITE_P(Writers, EveryWriter,
                         ::testing::Values(Variant{"OfThisBuild", [] { return BackgroundWriter::Make(); }},
                                           Variant{"Inline", [] { return BackgroundWriter::MakeInline(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InlineWriter, RunsEachJobAtOnceOnTheCallersThread) {
  Log::SetEcho(false);
  auto writer = BackgroundWriter::MakeInline();
  std::thread::id ranOn;
  writer->post([&ranOn](std::vector<std::string>& log) {
    ranOn = std::this_thread::get_id();
    log.push_back("inline job done");
  });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(Log::Contains("inline job done")) << "before post returns";
}

#if TRICKSHOT_SAVE_THREAD
// A job that holds the writer until it is let go.
class Gate {
 public:
  void enter() {
    std::unique_lock lock(m_);
    entered_ = true;
    cv_.notify_all();
    cv_.wait(lock, [this] { return open_; });
  }
  void awaitEntered() {
    std::unique_lock lock(m_);
    cv_.wait(lock, [this] { return entered_; });
  }
  void open() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool entered_ = false, open_ = false;
};

TEST(ThreadedWriter, JobsHandedOverDuringAWriteAreMergedIntoTheNewest) {
  Log::SetEcho(false);
  auto writer = BackgroundWriter::Make();
  Gate gate;
  std::vector<int> done;
  writer->post([&](std::vector<std::string>&) {
    gate.enter();
    done.push_back(0);
  });
  gate.awaitEntered();
  std::thread::id frame = std::this_thread::get_id(), ranOn;
  for (int i = 1; i <= 10; ++i)
    writer->post([i, &done, &ranOn](std::vector<std::string>& log) {
      done.push_back(i);
      ranOn = std::this_thread::get_id();
      log.push_back("merged job " + std::to_string(i));
    });
  EXPECT_FALSE(Log::Contains("merged job 10")) << "not run on the frame thread";
  gate.open();
  writer->wait();
  EXPECT_EQ(done, (std::vector<int>{0, 10}));
  EXPECT_NE(ranOn, frame);
  EXPECT_TRUE(Log::Contains("merged job 10"));
}
#endif

}  // namespace
}  // namespace engine
