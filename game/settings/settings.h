#pragma once

#include <cstdint>
#include <string>

#include "corvane/platform/picture_fit.h"

namespace varnholt {

// How long each action of a computer's turn stays on screen before the next.
enum class ComputerSpeed : int32_t { slow, normal, fast, instant };

// What a player chooses in the settings menu, kept between runs. The choices
// are the menu's own: values outside them are never held.
struct Settings {
    int32_t musicVolume = 100;    // percent: 0 (off), 25, 50, 75 or 100
    int32_t effectsVolume = 100;  // the sound effects', the same way
    bool fullScreen = false;
    int32_t frameCap = 60;  // frames a second: 30, 60 or 120; 0 is no cap
    corvane::platform::PictureScaling scaling = corvane::platform::PictureScaling::Fit;
    // Player markers: each unit and building also carries its owner's emblem
    // (colour and emblem), or shows its owner by colour only.
    bool emblems = true;
    bool messageLine = true;
    ComputerSpeed computerSpeed = ComputerSpeed::normal;
    // The new player's hint "F1: help" has been shown once.
    bool helpHintShown = false;

    bool operator==(const Settings&) const = default;
};

}  // namespace varnholt
