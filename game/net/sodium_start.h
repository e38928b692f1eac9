#pragma once

namespace varnholt::net {

// libsodium readied once for the program (its random numbers and the
// fastest code for this processor); false only when it cannot be.
bool startSodium();

}  // namespace varnholt::net
