/*
 * Tells the time in milliseconds, from the steady clock or from a counter moved by a fixed step,
 * and measures frames with it. frameStart notes the time, and frameEnd puts the frame's length
 * into a ring of five that the rate is averaged over. Both work on the same file-wide state, so
 * each frameEnd needs its frameStart first.
 */
#include "corvane/clock.h"

#include <chrono>

namespace corvane {

namespace {
const auto programStart = std::chrono::steady_clock::now();
int32_t fixedStep = 0;
int32_t fixedNow = 0;

int32_t frameClock = 0;
float frameRing[5] = {1, 1, 1, 1, 1};
int32_t ringIndex = 0;
float lastFrameSeconds = 0;
}  // namespace

int32_t clockMillis() {
    if (fixedStep > 0) return fixedNow;
    auto elapsed = std::chrono::steady_clock::now() - programStart;
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void useFixedStep(int32_t millis) {
    // Read while the old mode still holds, so that the clock goes on from its present value.
    fixedNow = clockMillis();
    fixedStep = millis;
}

bool fixedStepInUse() { return fixedStep > 0; }

void frameStart() { frameClock = clockMillis(); }

void frameEnd() {
    // Stepped before measuring: with a step of 16, a frame begun at 160 ends at 176 and counts as
    // 16 ms.
    if (fixedStep > 0) fixedNow += fixedStep;
    const int32_t ticks = clockMillis() - frameClock;
    frameRing[ringIndex] = static_cast<float>(ticks);
    lastFrameSeconds = static_cast<float>(ticks) / 1000.0f;
    ringIndex = (ringIndex + 1) % 5;
}

float frameSeconds() { return lastFrameSeconds; }

float framesPerSecond() {
    float sum = 0;
    for (float f : frameRing)
        sum += f;
    // Five frames of 20 ms sum to 100, which gives 5 / 0.1 = 50.
    return 5.0f / (sum / 1000.0f);
}

long long framesPerSecondShown() {
    const float fps = framesPerSecond();
    // Infinity is caught by this comparison too, before the cast, which would be undefined for it.
    return fps > 2e9f ? 2000000000LL : static_cast<long long>(fps);
}

std::wstring frameStatisticsText() {
    return L"FPS: " + std::to_wstring(framesPerSecondShown()) + L"\ndt: " +
           std::to_wstring(static_cast<long long>(lastFrameSeconds * 1000.0f)) + L"ms\n";
}

void resetFrameStatistics() {
    for (float& f : frameRing)
        f = 1;
    ringIndex = 0;
    lastFrameSeconds = 0;
    frameClock = 0;
}

}  // namespace corvane
