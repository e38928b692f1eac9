/*
 * Writes sine tones as WAV files, plays them through the platform layer and judges what was heard
 * by reading the raw file that SDL's disk driver leaves in place of a loudspeaker. A test notes
 * the file's length, starts its effects, sleeps while the mixer runs and then looks at the bytes
 * past that mark. The suite's set-up has to choose the driver before a device opens, since the
 * tests share that device and its volume. The last test works on named effects instead: it steps a
 * fixed clock and compares the lines echoed on standard output.
 */
#include "corvane/sound_effects.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>
#include <vector>

#include "corvane/clock.h"
#include "corvane/platform/audio_device.h"
#include "corvane/platform/sound_effect.h"

namespace corvane {
namespace {

// A 16-bit mono tone of `rate` samples a second as a WAV file.
std::string writeTone(const std::string& path, int rate, double seconds) {
    const int samples = static_cast<int>(rate * seconds);
    std::vector<int16_t> pcm(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i)
        pcm[static_cast<size_t>(i)] = static_cast<int16_t>(12000 * std::sin(i * 2 * 3.14159 * 440 / rate));
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes of WAVE, 24 of format chunk and 8 of
    // data header make 36, then 2 bytes a sample.
    u32(36 + static_cast<uint32_t>(samples) * 2);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(static_cast<uint32_t>(rate)), u32(static_cast<uint32_t>(rate) * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(static_cast<uint32_t>(samples) * 2);
    out.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
    return path;
}

std::string tempPath(const std::string& name) { return testing::TempDir() + std::to_string(getpid()) + name; }

class SoundEffectsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL's disk driver writes what would be played into a file; a
        // device another test opened goes first.
        platform::freeSoundEffects();
        platform::closeAudioDevice();
        // SDL reads these variables when audio is initialised, so they must be set before the next
        // device opens.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", diskFile().c_str(), 1);
    }
    static void TearDownTestSuite() { unloadSoundEffects(); }
    static std::string diskFile() { return tempPath("effects_disk_output.raw"); }
    // The bytes written to the disk device from `from` on that are not silence.
    static size_t loudBytesFrom(size_t from) {
        std::ifstream in(diskFile(), std::ios::binary);
        const std::vector<char> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t loud = 0;
        // Bytes are counted, not samples, so one 16-bit sample can add two. An offset at or past
        // the end gives 0.
        for (size_t i = from; i < written.size(); ++i)
            loud += written[i] != 0;
        return loud;
    }
    static size_t writtenBytes() {
        std::ifstream in(diskFile(), std::ios::binary | std::ios::ate);
        return in ? static_cast<size_t>(in.tellg()) : 0;
    }
};

TEST_F(SoundEffectsTest, AnEffectIsDecodedOnceAndPlaysAtTheVolumeSet) {
    EXPECT_LT(platform::loadSoundEffect(tempPath("no-such-effect.wav")), 0);
    const size_t before = platform::soundEffectBytes();
    const int tone = platform::loadSoundEffect(writeTone(tempPath("tone.wav"), 22050, 0.25));
    ASSERT_GE(tone, 0);
    // Into the device's format: 44,100 mono 16-bit samples a second.
    EXPECT_NEAR(static_cast<double>(platform::soundEffectBytes() - before), 44100.0 * 2 / 4, 64);

    platform::setEffectsVolume(0);
    size_t from = writtenBytes();
    platform::playSoundEffect(tone);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(loudBytesFrom(from), 0u) << "off is silent";

    platform::setEffectsVolume(50);
    EXPECT_EQ(platform::effectsVolume(), 50);
    from = writtenBytes();
    platform::playSoundEffect(tone);
    platform::playSoundEffect(-1);    // no effect: nothing
    platform::playSoundEffect(9999);  // nor this
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // A whole tone is 22,050 bytes in the device's format; asking for more than 11,025 leaves room
    // for zero bytes within the wave.
    EXPECT_GT(loudBytesFrom(from), 44100u * 2 / 8) << "a quarter of a second of tone";
    // The volume outlives this test, and the peak measured in the next one depends on it being
    // full.
    platform::setEffectsVolume(100);
}

TEST_F(SoundEffectsTest, ManyEffectsAtOnceEachGetAChannel) {
    const int tone = platform::loadSoundEffect(writeTone(tempPath("long.wav"), 44100, 1.0));
    ASSERT_GE(tone, 0);
    // A blow, its counter-attack, a fall and more, all in one frame: none cuts
    // another off, so the mix is louder than one tone alone.
    const size_t from = writtenBytes();
    // One tone peaks at 12,000, so two could reach 24,000 at the most; passing the check below
    // takes a third tone in the mix.
    for (int i = 0; i < 8; ++i)
        platform::playSoundEffect(tone);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::ifstream in(diskFile(), std::ios::binary);
    const std::vector<char> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int32_t peak = 0;
    for (size_t i = from; i + 1 < written.size(); i += 2) {
        // The low byte goes through uint8_t so that its sign does not spread over the high byte:
        // 0xE0 then 0x2E gives 0x2EE0, which is 12,000.
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(written[i]) | written[i + 1] << 8);
        peak = std::max<int32_t>(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 12000 * 2) << "several tones mixed (up to the clipping), not one";
}

TEST_F(SoundEffectsTest, NamesPlayOnceWithin50MillisecondsAndEchoEachStart) {
    useFixedStep(20);
    const std::array<std::string_view, 3> names = {"sfx_test_a", "sfx_test_b", "sfx_test_a"};
    loadSoundEffects(names);
    EXPECT_EQ(soundEffectCount(), 2u) << "a name twice is one effect";
    EXPECT_FALSE(soundAudible("sfx_test_a")) << "no file: silence, but still known";
    setSoundEcho(true);
    testing::internal::CaptureStdout();
    playSound("sfx_test_a");
    playSound("sfx_test_a");  // the same frame: not doubled
    playSound("sfx_test_b");
    playSound("never_loaded");
    frameEnd();
    frameEnd();
    playSound("sfx_test_a");  // 40 ms later: still the same start
    frameEnd();
    // The refused start at 40 ms did not restart the 50 ms wait; counted from there, this would be
    // 20 ms later and refused as well.
    playSound("sfx_test_a");  // 60 ms: again
    setSoundEcho(false);
    // Its last start is 60 ms back, so the echo switch alone keeps this name out of the output.
    playSound("sfx_test_b");  // heard, not said
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "sound: sfx_test_a\nsound: sfx_test_b\nsound: sfx_test_a\n");
    unloadSoundEffects();
    EXPECT_EQ(soundEffectCount(), 0u);
}

}  // namespace
}  // namespace corvane
