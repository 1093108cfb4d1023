#include "engine/threads/WorkerPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Says when the last copy of what a job holds is gone. The flag is a plain bool on purpose:
// only the pool's own ordering makes reading it after waitIdle safe, and the thread sanitizer
// build tells when that ordering is missing.
struct Held {
    explicit Held(bool* flag) : gone(flag) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { *gone = true; }
    bool* gone;
};

} // namespace

TEST(WorkerPool, waitIdleReturnsOnceEveryJobAndWhatItHoldsIsDone) {
    for (int threads : {1, 3}) {
        engine::WorkerPool pool(threads);
        std::vector<char> ran(8, 0);
        bool gone[8] = {};
        for (int i = 0; i < 8; ++i) {
            auto held = std::make_shared<Held>(&gone[i]);
            pool.submit([held, &ran, i] { ran[std::size_t(i)] = 1; });
        }
        pool.waitIdle();
        for (int i = 0; i < 8; ++i) {
            EXPECT_TRUE(ran[std::size_t(i)]) << threads << " threads, job " << i;
            EXPECT_TRUE(gone[i]) << threads << " threads, job " << i << ": its captures outlived waitIdle";
        }
    }
}

TEST(WorkerPool, destroyingThePoolFinishesEveryQueuedJob) {
    std::vector<char> ran(16, 0);
    {
        engine::WorkerPool pool(2);
        for (int i = 0; i < 16; ++i)
            pool.submit([&ran, i] { ran[std::size_t(i)] = 1; });
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(ran[std::size_t(i)]) << i;
}
