#pragma once

#include <chrono>
#include <cstdint>

namespace corvane {

// Keeps the frame loop at or below a number of frames a second by sleeping
// out what is left of each frame's share, so that a screen where nothing
// happens does not keep a processor busy. Deadlines follow one another a
// period apart, so short and long frames even out; a frame later than a whole
// period starts the count afresh rather than rushing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // 0 frames a second: no waiting at all.
    explicit FramePacer(int32_t framesPerSecond);

    // A new rate from the next frame on; 0: no waiting.
    void setRate(int32_t framesPerSecond);
    // Called when a frame's work is done: sleeps until the next frame may begin.
    void waitForNextFrame();
    bool paced() const { return period_.count() > 0; }

private:
    Clock::duration period_{};
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace corvane
