#pragma once

#include <cstdint>
#include <string>

// The millisecond clock and the frame statistics.

namespace corvane {

// Milliseconds since the program started (monotonic), or, with a fixed step,
// the fixed step times the number of frames ended so far.
int32_t clockMillis();
// Replays need identical timing: from now on the clock advances by exactly
// `millis` at the end of every frame instead of following the wall clock.
void useFixedStep(int32_t millis);
bool fixedStepInUse();

void frameStart();
void frameEnd();
float frameSeconds();
float framesPerSecond();
// The rate as a readout shows it: truncated, and capped, because five frames
// of 0 ms give an infinite rate that has no integer.
long long framesPerSecondShown();
// "FPS: <n>\ndt: <ms>ms\n", as the readout shows it.
std::wstring frameStatisticsText();

// Forgets every measured frame; for tests.
void resetFrameStatistics();

}  // namespace corvane
