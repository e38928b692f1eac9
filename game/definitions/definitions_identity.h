#pragma once

#include <cstdint>

namespace varnholt {

// An identity of the definitions read: a save made with other ones is
// refused, and a match knows when the console replaced them under it.
uint64_t definitionsIdentity();

}  // namespace varnholt
