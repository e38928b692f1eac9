/*
 * Drives the frame clock with fixed steps, so that frame times, the average rate and the
 * statistics text come out as exact numbers without waiting. The statistics are global, so the
 * fixture resets them before and after each test.
 */
#include "corvane/clock.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

class FrameStatisticsTest : public testing::Test {
protected:
    void SetUp() override { resetFrameStatistics(); }
    void TearDown() override { resetFrameStatistics(); }

    // One frame lasting exactly `millis` on a fixed-step clock.
    static void frameOf(int32_t millis) {
        useFixedStep(millis);
        frameStart();
        frameEnd();
    }
};

TEST_F(FrameStatisticsTest, InitialRingReadsOneThousandFramesPerSecond) {
    EXPECT_FLOAT_EQ(framesPerSecond(), 1000.0f);
    EXPECT_EQ(frameStatisticsText(), L"FPS: 1000\ndt: 0ms\n");
}

TEST_F(FrameStatisticsTest, AveragesTheLastFiveFrames) {
    for (int32_t millis : {10, 10, 10, 10, 20})
        frameOf(millis);
    // The frames take 60 ms together: 5 / 0.06 = 83.33 a second, and the text shows only the whole
    // part.
    EXPECT_NEAR(framesPerSecond(), 83.33f, 0.01f);
    EXPECT_EQ(frameStatisticsText().substr(0, 8), L"FPS: 83\n");
    // A sixth frame pushes the first one out.
    frameOf(20);
    // The ring now holds 10, 10, 10, 20 and 20, which is 70 ms.
    EXPECT_NEAR(framesPerSecond(), 5.0f / 0.07f, 0.01f);
}

TEST_F(FrameStatisticsTest, ReportsTheLastFrameDuration) {
    frameOf(16);
    EXPECT_FLOAT_EQ(frameSeconds(), 0.016f);
    EXPECT_NE(frameStatisticsText().find(L"dt: 16ms\n"), std::wstring::npos);
}

TEST_F(FrameStatisticsTest, FixedStepAdvancesTheClockOncePerFrame) {
    useFixedStep(25);
    const int32_t start = clockMillis();
    frameStart();
    EXPECT_EQ(clockMillis(), start);
    frameEnd();
    EXPECT_EQ(clockMillis(), start + 25);
}

}  // namespace
}  // namespace corvane
