/*
 * Initialises libsodium once; a result of 1, already initialised, also succeeds.
 */
#include "game/net/sodium_start.h"

#include <sodium.h>

namespace varnholt::net {

bool startSodium() {
    static const bool started = sodium_init() >= 0;
    return started;
}

}  // namespace varnholt::net
