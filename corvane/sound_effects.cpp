/*
 * Keeps a list of named effects, each paired with the platform's sound number, and looks them up
 * by linear search. A name must be loaded before it can play, and unloading empties the list
 * again.
 */
#include "corvane/sound_effects.h"

#include <cstdio>
#include <string>
#include <vector>

#include "corvane/clock.h"
#include "corvane/platform/sound_effect.h"

namespace corvane {

namespace {
constexpr int32_t repeatMillis = 50;

struct Effect {
    std::string name;
    int sound = -1;  // the platform's number; -1 plays silence
    // Needed beside the time: with startedAt at 0 alone, a first request at clock 10 would look
    // like a repeat.
    bool started = false;
    int32_t startedAt = 0;  // clock milliseconds
};

std::vector<Effect> effects;
bool echo = false;

Effect* find(std::string_view name) {
    for (Effect& effect : effects)
        if (effect.name == name) return &effect;
    return nullptr;
}
}  // namespace

void loadSoundEffects(std::span<const std::string_view> names, bool withSounds) {
    effects.reserve(effects.size() + names.size());
    for (std::string_view name : names) {
        // Also catches a name given twice in the same call, since earlier ones are already in the
        // list.
        if (find(name)) continue;
        const std::string file = "sfx_" + std::string(name) + ".wav";
        effects.push_back({std::string(name), withSounds ? platform::loadSoundEffect(file) : -1});
    }
}

void playSound(std::string_view name) {
    Effect* effect = find(name);
    if (!effect) return;
    const int32_t now = clockMillis();
    // After a start at 1000, a request at 1049 is dropped and one at 1050 plays. Dropped requests
    // leave startedAt alone, so a steady stream still sounds at intervals.
    if (effect->started && now - effect->startedAt < repeatMillis) return;
    effect->started = true;
    effect->startedAt = now;
    platform::playSoundEffect(effect->sound);
    if (echo) {
        std::printf("sound: %s\n", effect->name.c_str());
        // Makes the line reach a reading program at once when output is a pipe.
        std::fflush(stdout);
    }
}

void setSoundEcho(bool on) { echo = on; }

bool soundAudible(std::string_view name) {
    const Effect* effect = find(name);
    return effect && effect->sound >= 0;
}

size_t soundEffectCount() { return effects.size(); }

void unloadSoundEffects() {
    platform::freeSoundEffects();
    effects.clear();
}

}  // namespace corvane
