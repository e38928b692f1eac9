/*
 * Spaces the frames of a loop on a steady clock: setting a rate drops the old deadline, the first
 * wait sets a new one without sleeping, and later waits sleep until it and move it on.
 */
#include "corvane/frame_pacer.h"

#include <thread>

namespace corvane {

FramePacer::FramePacer(int32_t framesPerSecond) { setRate(framesPerSecond); }

void FramePacer::setRate(int32_t framesPerSecond) {
    period_ =
        framesPerSecond > 0
            ? std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1'000'000'000) / framesPerSecond)
            : Clock::duration{};
    started_ = false;
}

void FramePacer::waitForNextFrame() {
    if (!paced()) return;
    Clock::time_point now = Clock::now();
    if (!started_) {
        // The first frame's own start is not known; it counts from here.
        started_ = true;
        next_ = now + period_;
        return;
    }
    if (now < next_) {
        std::this_thread::sleep_until(next_);
        next_ += period_;
        return;
    }
    // With a 10 ms period and a deadline at 100, arriving at 105 gives 110, which keeps the
    // rhythm; arriving at 115 gives 125.
    next_ = now - next_ > period_ ? now + period_ : next_ + period_;
}

}  // namespace corvane
