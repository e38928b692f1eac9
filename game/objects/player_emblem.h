#pragma once

#include <cstdint>

// Players 1 to 4 are told apart by the shape of an emblem as well as by
// colour, for players who cannot tell the colours apart: a circle, a square,
// a triangle and a diamond, each in its player's colour. Units carry theirs
// in the top-left corner of the cell, buildings in the top-right.

namespace varnholt {

class PlayerOwned;

// "emblems.png": one 12-pixel frame per player, players 1 to 4 from the left.
void loadPlayerEmblems();
constexpr float emblemSize = 12;

// Whether the map shows the emblems (the "colour and emblem" player markers).
void setEmblemsShown(bool shown);
bool emblemsShown();

// Draws player `playerId`'s emblem with its top-left corner at (x, y) of the
// picture, `size` pixels square (whole multiples of emblemSize stay crisp),
// over whatever has been drawn so far. Players without an emblem (the
// neutral player, players beyond the fourth) draw nothing.
void drawPlayerEmblem(int32_t playerId, float x, float y, float size = emblemSize);
// Queues the emblem of `object`'s owner in its corner of the object's cell,
// when the emblems are shown.
void queueEmblemOnMap(const PlayerOwned& object);

}  // namespace varnholt
