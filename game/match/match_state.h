#pragma once

#include <cstdint>
#include <string>

// The state of the match being played, as text and as a hash: what a record
// starts from, what replays and network peers compare.

namespace varnholt {

// The state of the match being played, without its record, as the save file
// writes it: the start of a record, and what the state hash reads.
std::string matchStateText();
// A hash of that text: the same for the same state, however it was reached.
uint64_t matchStateHash();
// "State hash: " and the hash in 16 hexadecimal digits.
std::string stateHashLine();

}  // namespace varnholt
