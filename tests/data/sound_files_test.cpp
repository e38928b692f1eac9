// Every sound the interface plays is a file in the data folder that the
// mixer loads: short, mono, at the mixer's own rate, small once decoded.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "corvane/platform/sound_effect.h"
#include "corvane/sound_effects.h"
#include "game/definitions/terrain_info.h"
#include "game/objects/unit.h"
#include "game/ui/sound_cues.h"

namespace varnholt {
namespace {

namespace fs = std::filesystem;

const fs::path data = VARNHOLT_DATA_DIR;

struct WavFormat {
    uint16_t channels = 0, bitsPerSample = 0;
    uint32_t rate = 0, dataBytes = 0;
};

// The header of a plain PCM WAV file as the generator writes it.
bool readWav(const fs::path& path, WavFormat& format) {
    std::ifstream in(path, std::ios::binary);
    char riff[12]{}, chunk[8]{};
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return false;
    while (in.read(chunk, 8)) {
        uint32_t size = 0;
        std::memcpy(&size, chunk + 4, 4);
        if (std::string(chunk, 4) == "fmt ") {
            char fmt[16]{};
            if (size < 16 || !in.read(fmt, 16)) return false;
            std::memcpy(&format.channels, fmt + 2, 2);
            std::memcpy(&format.rate, fmt + 4, 4);
            std::memcpy(&format.bitsPerSample, fmt + 14, 2);
            in.seekg(size - 16, std::ios::cur);
        } else if (std::string(chunk, 4) == "data") {
            format.dataBytes = size;
            return format.channels != 0;
        } else {
            in.seekg(size, std::ios::cur);
        }
    }
    return false;
}

TEST(SoundFiles, EveryEffectOfTheTableIsAShortMonoFileThatLoads) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::set<std::string> named;
    int longOnes = 0;
    for (std::string_view name : soundCueNames()) {
        const fs::path file = data / ("sfx_" + std::string(name) + ".wav");
        ASSERT_TRUE(named.insert(file.filename().string()).second) << name << " twice in the table";
        WavFormat format;
        ASSERT_TRUE(readWav(file, format)) << file;
        EXPECT_EQ(format.channels, 1) << name;
        EXPECT_EQ(format.bitsPerSample, 16) << name;
        EXPECT_EQ(format.rate, 44100u) << name;
        const double seconds = format.dataBytes / 2.0 / format.rate;
        EXPECT_LE(seconds, 2.0) << name;
        longOnes += seconds >= 0.5;

        const size_t before = corvane::platform::soundEffectBytes();
        EXPECT_GE(corvane::platform::loadSoundEffect(file.string()), 0) << name;
        EXPECT_LT(corvane::platform::soundEffectBytes() - before, 4u << 20) << name << ": under 4 MiB decoded";
    }
    // The fanfares of a match's end, the capture, a shell and a fall may be
    // longer; the steps, blows and clicks are not.
    EXPECT_LE(longOnes, 6);
    // And no effect in the folder that nothing plays.
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with("sfx_")) {
            EXPECT_TRUE(named.count(file)) << file << " is in no table";
        }
    }
    corvane::platform::freeSoundEffects();
}

// A blow sounds by what strikes it, as its definition tells, and a
// counter-attack in its own voice, so that one never hides the other.
TEST(SoundFiles, BlowsAndStepsSoundByTheKindOfUnit) {
    struct Case {
        int32_t movementType, maxRange;
        std::string_view attack, counter, step;
    };
    const Case cases[] = {
        {foot, 1, "attack_blade", "counter_blade", "step_foot"},
        {foot, 2, "attack_bow", "counter_bow", "step_foot"},
        {underground, 1, "attack_blade", "counter_blade", "step_foot"},
        {wheel, 3, "attack_gun", "counter_gun", "step_wheels"},
        {tread, 1, "attack_gun", "counter_gun", "step_tracks"},
        {water, 2, "attack_naval", "counter_naval", "step_water"},
        {air, 1, "attack_air", "counter_air", "step_air"},
    };
    const std::set<std::string_view> table(soundCueNames().begin(), soundCueNames().end());
    for (const Case& c : cases) {
        Unit unit;
        unit.movementType = c.movementType;
        unit.maxRange = c.maxRange;
        EXPECT_EQ(strikeSound(unit, StrikeKind::attack), c.attack) << c.movementType;
        EXPECT_EQ(strikeSound(unit, StrikeKind::counterAttack), c.counter) << c.movementType;
        // Shells and ambushes sound by the blow, whatever fires them.
        EXPECT_EQ(strikeSound(unit, StrikeKind::bombardment), "bombard");
        EXPECT_EQ(strikeSound(unit, StrikeKind::ambush), "ambush");
        EXPECT_EQ(stepSound(c.movementType), c.step);
        for (std::string_view name : {c.attack, c.counter, c.step})
            EXPECT_TRUE(table.count(name)) << name;
    }
}

}  // namespace
}  // namespace varnholt
