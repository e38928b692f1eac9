#pragma once

#include <string>

namespace corvane {

enum class EffectFileCheck {
    Ok,
    Unreadable,    // missing, unreadable or not text
    MissingParts,  // no technique "Render", or no matrix "World", "View" or "Projection"
};

// The background figure's effect file names its technique and the three
// matrices the renderer sets; the drawing itself is done on the CPU.
EffectFileCheck checkEffectFile(const std::string& path);

}  // namespace corvane
