#pragma once

#include <string>
#include <vector>

#include "corvane/platform/font.h"

namespace varnholt {

// The lines as they fit `width` pixels in `font`: a longer line breaks between
// words, and its further pieces hang two spaces further in than it; a single word wider
// than that stays whole. Empty lines are left out (they take no room when
// drawn).
std::vector<std::string> wrapLines(const std::vector<std::string>& lines, const corvane::platform::Font& font,
                                   int width);

}  // namespace varnholt
