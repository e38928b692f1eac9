#include "corvane/platform/music.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace corvane::platform {
namespace {

// A 16-bit mono sine tone as a WAV file, half a second long unless told.
std::string writeTone(const std::string& name, int tenthsOfASecond = 5) {
    const std::string path = testing::TempDir() + std::to_string(getpid()) + name;
    const int rate = 22050, samples = rate * tenthsOfASecond / 10;
    std::vector<int16_t> pcm(samples);
    for (int i = 0; i < samples; ++i)
        pcm[i] = static_cast<int16_t>(12000 * std::sin(i * 2 * 3.14159 * 440 / rate));
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(samples * 2);
    out.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
    return path;
}

class MusicTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL's disk driver writes what would be played into a file.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", diskFile().c_str(), 1);
    }
    static void TearDownTestSuite() { closeMusic(); }
    static std::string diskFile() {
        return testing::TempDir() + "music_disk_output_" + std::to_string(getpid()) + ".raw";
    }
};

TEST_F(MusicTest, StopBeforeAnyMusicDoesNothing) {
    stopMusic();
    EXPECT_FALSE(musicPlaying());
}

TEST_F(MusicTest, PlayedTrackLoopsAndWritesSound) {
    const std::string tone = writeTone("tone.wav");
    ASSERT_EQ(playMusic(tone), 0);
    EXPECT_TRUE(musicPlaying());
    // Longer than the half-second tone: still playing, because it loops.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_TRUE(musicPlaying());
    stopMusic();
    EXPECT_FALSE(musicPlaying());
    std::ifstream in(diskFile(), std::ios::binary);
    const std::vector<char> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t loud = 0;
    for (char c : written)
        loud += c != 0;
    EXPECT_GT(loud, written.size() / 10) << written.size() << " bytes written";
}

TEST_F(MusicTest, PlayingAgainRestartsAndAMissingFileStopsTheOldTrack) {
    // Long enough not to loop while the test waits.
    const std::string tone = writeTone("tone2.wav", 50);
    ASSERT_EQ(playMusic(tone), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double playedFor = musicPosition();
    EXPECT_GT(playedFor, 0.1);
    ASSERT_EQ(playMusic(tone), 0);
    EXPECT_LT(musicPosition(), playedFor);  // from the beginning again
    EXPECT_TRUE(musicPlaying());
    EXPECT_LT(playMusic(testing::TempDir() + "no-such-track.mp3"), 0);
    EXPECT_FALSE(musicPlaying());
}

}  // namespace
}  // namespace corvane::platform
