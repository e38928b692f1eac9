// A window's device shows each new frame, and only new frames: a frame that
// repeats the one on screen is neither drawn nor presented, yet whatever
// reads the picture sees the frame as drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "corvane/platform/render_device.h"
#include "corvane/platform/window.h"

namespace corvane::platform {
namespace {

constexpr uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;

class WindowDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = Window::create("window device test", 64, 48, error);
        ASSERT_TRUE(window_) << error;
        device_ = RenderDevice::createForWindow(*window_, 64, 48, true);
        ASSERT_TRUE(device_);
        settle();
    }

    // The window asked to be painted when it was made: past the frames
    // painted for that, only new frames are presented.
    void settle() {
        for (int i = 0; i < RenderDevice::framesPaintedAfterRequest; ++i) {
            device_->clear(Color{0, 0, 1, 1});
            device_->present();
        }
    }

    // A 2 x 2 opaque picture of one colour.
    Texture solid(uint32_t argb) {
        const uint32_t pixels[4] = {argb, argb, argb, argb};
        return device_->createTexture(2, 2, pixels);
    }

    // A frame: the whole picture cleared, one square of the texture at (x, 0).
    void frame(const Texture& texture, int x = 0) {
        device_->clear(Color{0, 0, 0, 1});
        const TexturedQuad quad{x, 0, 8, 8, 0, 0, 2, 2, 255, 255, 255, 255};
        device_->drawQuads(texture, &quad, 1);
    }

    uint32_t pixel(int x, int y) { return device_->readPixel(x, y); }

    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderDevice> device_;
};

TEST_F(WindowDeviceTest, PresentsOnlyFramesThatDiffer) {
    const Texture redSquare = solid(red), otherRedSquare = solid(red);
    struct Step {
        const Texture* texture;
        int x;
        bool presented;
    };
    const Step steps[] = {
        {&redSquare, 0, true},        // the first frame
        {&redSquare, 0, false},       // the same again
        {&redSquare, 8, true},        // moved
        {&otherRedSquare, 8, true},   // another picture, even one that looks alike
        {&otherRedSquare, 8, false},  //
        {&redSquare, 0, true},        // back to an older frame: the picture holds another
    };
    uint64_t presented = device_->presentedFrames();
    for (size_t i = 0; i < std::size(steps); ++i) {
        frame(*steps[i].texture, steps[i].x);
        device_->present();
        EXPECT_EQ(device_->presentedFrames() - presented, steps[i].presented ? 1u : 0u) << "frame " << i;
        presented = device_->presentedFrames();
        EXPECT_EQ(pixel(steps[i].x, 0), red) << "frame " << i;
    }
}

TEST_F(WindowDeviceTest, ARepaintRequestPresentsTheSameFrameForAWhile) {
    const Texture square = solid(red);
    frame(square);
    device_->present();
    const uint64_t presented = device_->presentedFrames();
    window_->requestRepaint();
    for (int i = 0; i < RenderDevice::framesPaintedAfterRequest + 5; ++i) {
        frame(square);
        device_->present();
    }
    EXPECT_EQ(device_->presentedFrames(), presented + RenderDevice::framesPaintedAfterRequest);
}

TEST_F(WindowDeviceTest, ReadsSeeTheFrameSoFarAndLaterCallsStillDraw) {
    const Texture redSquare = solid(red), blueSquare = solid(blue);
    frame(redSquare);
    device_->present();
    // The same frame up to a read, then more drawn over it.
    frame(redSquare);
    EXPECT_EQ(pixel(0, 0), red);
    EXPECT_EQ(pixel(20, 20), 0xFF000000u);
    const TexturedQuad over{16, 16, 8, 8, 0, 0, 2, 2, 255, 255, 255, 255};
    device_->drawQuads(blueSquare, &over, 1);
    EXPECT_EQ(pixel(20, 20), blue);
    const uint64_t presented = device_->presentedFrames();
    device_->present();
    EXPECT_EQ(device_->presentedFrames(), presented + 1);
    // The picture now holds that frame: repeating it shows nothing new.
    frame(redSquare);
    device_->drawQuads(blueSquare, &over, 1);
    device_->present();
    EXPECT_EQ(device_->presentedFrames(), presented + 1);
    EXPECT_EQ(pixel(20, 20), blue);
}

}  // namespace
}  // namespace corvane::platform
