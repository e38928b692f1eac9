#include "corvane/frame_pacer.h"

#include <gtest/gtest.h>

#include <thread>

#include "corvane/clock.h"

namespace corvane {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class FramePacerTest : public testing::Test {
protected:
    void SetUp() override {
        useFixedStep(0);  // the wall clock
        resetFrameStatistics();
    }
    void TearDown() override { resetFrameStatistics(); }

    // Frames with no work of their own, measured as the frame loop measures them.
    static Clock::duration runFrames(FramePacer& pacer, int count) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < count; ++i) {
            frameStart();
            pacer.waitForNextFrame();
            frameEnd();
        }
        return Clock::now() - start;
    }
};

TEST_F(FramePacerTest, HoldsTheLoopToItsRateAndTheStatisticsShowThePacedRate) {
    FramePacer pacer(50);  // 20 ms a frame
    const Clock::duration took = runFrames(pacer, 11);
    // The first frame's start is not known to the pacer: ten full periods.
    EXPECT_GE(took, milliseconds(195));
    // The readout averages whole milliseconds of the last five frames; on a
    // busy machine a late frame is followed by a short one (deadlines keep
    // their period), so allow a little either side of 50.
    EXPECT_GT(framesPerSecond(), 40.0f);
    EXPECT_LE(framesPerSecond(), 56.0f);
}

TEST_F(FramePacerTest, ALateFrameIsNotMadeUpByRushingTheNextOnes) {
    FramePacer pacer(100);  // 10 ms a frame
    runFrames(pacer, 2);
    std::this_thread::sleep_for(milliseconds(50));  // a long frame
    const Clock::duration took = runFrames(pacer, 4);
    EXPECT_GE(took, milliseconds(28)) << "the frames after it keep their period";
}

TEST_F(FramePacerTest, NoLimitNeverWaits) {
    FramePacer pacer(0);
    EXPECT_FALSE(pacer.paced());
    EXPECT_LT(runFrames(pacer, 1000), milliseconds(200));
}

}  // namespace
}  // namespace corvane
