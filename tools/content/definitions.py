"""The roster: every unit, terrain, building and card of the game, written to
info.xml by make_content.py.

Balance in short. Damage is attack minus defense (at least 1) and terrain
does not soften it, so defense decides who trades well: cheap Militia hurt
each other but barely scratch armour, Tanks shrug off infantry, guns with a
minimum range hit hard but cannot answer a unit next to them. Capturing
takes 5 x attack off a building's health per turn, so a Village falls to any
capturer in two turns and a Headquarters holds out for three or four. Income
comes from buildings: holding the middle of a map pays for the units that
take it.
"""

import sys

sys.path.insert(0, __file__.rsplit("/", 2)[0] + "/art")

from layout import (  # noqa: E402
    BUILDING_SHEET,
    BUILDING_TILES,
    TERRAIN_SHEET,
    TERRAIN_TILES,
    UNIT_SHEET,
    UNIT_TILES,
    road_tile,
)

FOOT, WHEEL, TREAD, WATER, AIR, UNDERGROUND = range(6)
NO = 99  # a cost no unit's movement points cover

# id, tile, name, description,
# attack, defense, min range, max range, health, movement, movement type,
# cost, sight, ambushes, captures, bombards
UNITS = [
    (0, "militia", "Militia",
     "Cheap levies with spears. They take buildings and lie in wait in cover.",
     5, 1, 1, 1, 10, 3, FOOT, 100, 3, 1, 1, 0),
    (1, "ranger", "Ranger",
     "Hooded archers: they shoot two cells, ambush from cover and capture fast.",
     7, 2, 1, 2, 10, 4, FOOT, 250, 4, 1, 1, 0),
    (2, "outrider", "Outrider",
     "A fast armoured car that scouts far ahead along the roads.",
     6, 3, 1, 1, 12, 7, WHEEL, 300, 5, 0, 0, 0),
    (3, "tank", "Tank",
     "Heavy armour. Infantry can hardly hurt it; keep guns away from it.",
     10, 6, 1, 1, 16, 5, TREAD, 700, 3, 0, 0, 0),
    (4, "mortar", "Mortar",
     "Lobs shells two or three cells away and can shell unseen squares.",
     10, 1, 2, 3, 10, 4, WHEEL, 450, 2, 0, 0, 1),
    (5, "siege_gun", "Siege Gun",
     "The longest gun: three to five cells. Helpless when anything gets close.",
     12, 2, 3, 5, 12, 3, TREAD, 900, 2, 0, 0, 1),
    (6, "sapper", "Sapper",
     "Tunnels under hills and mountains and surfaces to take buildings.",
     7, 4, 1, 1, 12, 4, UNDERGROUND, 400, 2, 0, 1, 0),
    (7, "gunboat", "Gunboat",
     "A quick boat for the coasts and rivers, firing up to two cells.",
     8, 4, 1, 2, 14, 6, WATER, 400, 4, 0, 0, 0),
    (8, "ironclad", "Ironclad",
     "A steam warship whose turret shells the shore two to four cells away.",
     12, 6, 2, 4, 18, 5, WATER, 850, 4, 0, 0, 1),
    (9, "gyrocopter", "Gyrocopter",
     "Flies over anything and sees far. Light, quick and fragile.",
     8, 3, 1, 1, 10, 8, AIR, 500, 6, 0, 0, 0),
    (10, "airship", "Airship",
     "A slow armoured airship that bombs what lies beneath it.",
     13, 5, 1, 1, 16, 5, AIR, 1000, 4, 0, 0, 1),
]

UNIT_IDS = {row[1]: row[0] for row in UNITS}

# id, tile, name, defense, grants cover, costs (foot, wheel, tread, water, air,
# underground), animated
TERRAIN = [
    (0, "plains", "Plains", 0, 0, (1, 2, 1, NO, 1, 2), 0),
    (1, "forest", "Forest", 2, 1, (2, 3, 2, NO, 1, 2), 0),
    (2, "hills", "Hills", 2, 0, (2, 3, 2, NO, 1, 1), 0),
    (3, "mountains", "Mountains", 4, 1, (3, NO, NO, NO, 2, 1), 0),
    (4, "beach", "Beach", 0, 0, (1, 2, 1, NO, 1, 1), 0),
    (5, "shallows", "Shallows", 0, 0, (2, NO, 3, 1, 1, NO), 1),
    (6, "sea", "Sea", 0, 0, (NO, NO, NO, 1, 1, NO), 1),
    (7, "pier", "Pier", 1, 0, (1, 1, 1, 1, 1, NO), 0),
    (8, "bridge_h", "Bridge", 0, 0, (1, 1, 1, 1, 1, NO), 0),
    (9, "bridge_v", "Bridge", 0, 0, (1, 1, 1, 1, 1, NO), 0),
    (10, "forest_pines", "Pine Forest", 2, 1, (2, 3, 2, NO, 1, 2), 0),
    (11, "plains_flowers", "Plains", 0, 0, (1, 2, 1, NO, 1, 2), 0),
    (12, "plains_tufts", "Plains", 0, 0, (1, 2, 1, NO, 1, 2), 0),
]

# Roads: ID 20 + the mask of the neighbours they join (see layout.road_tile).
ROAD_BASE_ID = 20
ROAD_COSTS = (1, 1, 1, NO, 1, 2)

TERRAIN_IDS = {row[1]: row[0] for row in TERRAIN}

# id, tile, name, defense, glory per turn, health, production
BUILDINGS = [
    (0, "headquarters", "Headquarters", 4, 100, 100, ["militia", "ranger"]),
    (1, "village", "Village", 2, 50, 40, []),
    (2, "city", "City", 3, 100, 50, []),
    (3, "monument", "Monument", 1, 200, 60, []),
    (4, "barracks", "Barracks", 2, 25, 40,
     ["militia", "ranger", "outrider", "tank", "mortar", "siege_gun", "sapper"]),
    (5, "harbour", "Harbour", 2, 25, 40, ["gunboat", "ironclad"]),
    (6, "airfield", "Airfield", 2, 25, 40, ["gyrocopter", "airship"]),
]

BUILDING_IDS = {row[1]: row[0] for row in BUILDINGS}

# Card IDs must run from 0 without gaps: decks only accept IDs below the
# number of card definitions.
# id, name, description, purchase cost, play cost, effects
# effect: (element, attributes, legal unit IDs or None)
STAT_ATTACK, STAT_MIN_RANGE, STAT_MAX_RANGE, STAT_MOVEMENT = 0, 1, 2, 3
STAT_DEFENSE, STAT_HEALTH, STAT_MAX_HEALTH, STAT_SIGHT, STAT_INCOME = 5, 6, 7, 8, 9
UNIT_LAYER, BUILDING_LAYER, TERRAIN_LAYER = 2, 1, 0


def stat(code, modifier, layer=UNIT_LAYER):
    return ("StatChanger", {"stat": code, "modifier": modifier, "layer": layer}, None)


def unit_only(*effects):
    """Effects that buildings refuse. A card's effects run unit first, then
    building, and a refusal leaves the card unpaid in the hand with what
    already happened kept: on a unit standing on a building such a card
    would raise the unit and fail, and could be played again and again.
    A first change of attack by 0 is refused by the building before anything
    else happens, so the card simply cannot be played there."""
    return [stat(STAT_ATTACK, 0)] + list(effects)


CARDS = [
    (0, "Rally", "Play on a unit off buildings: its attack rises by 3.", 200, 150,
     unit_only(stat(STAT_ATTACK, 3))),
    (1, "Point Blank", "Play on a unit off buildings: its minimum range drops by 1, so guns can fire at close quarters.",
     150, 100, unit_only(stat(STAT_MIN_RANGE, -1))),
    (2, "Spyglass", "Play on a unit off buildings: it shoots 1 cell further and sees 2 cells further.",
     250, 200, unit_only(stat(STAT_MAX_RANGE, 1), stat(STAT_SIGHT, 2))),
    (3, "Forced March", "Play on a unit off buildings: it moves 2 points further from now on.", 150, 100,
     unit_only(stat(STAT_MOVEMENT, 2))),
    (4, "Entrench", "Play on a unit or a building: its defense rises by 2.", 200, 150,
     [stat(STAT_DEFENSE, 2)]),
    (5, "Field Surgeon", "Play on a unit or a building: it regains 6 health.", 150, 100,
     [stat(STAT_HEALTH, 6)]),
    (6, "Veterans", "Play on a unit off buildings: its maximum health rises by 4 and it regains 4 health.",
     300, 250, unit_only(stat(STAT_MAX_HEALTH, 4), stat(STAT_HEALTH, 4))),
    (7, "Royal Charter", "Play on a building with no unit on it: it pays 50 more glory every turn.",
     500, 400, [stat(STAT_INCOME, 50, BUILDING_LAYER)]),
    (8, "Plunder", "Play on an enemy building: its owner loses 250 glory.", 200, 150,
     [("GloryRemover", {"modifier": 250}, None)]),
    (9, "Sow Rumours", "Play on an enemy building: its owner discards 2 cards at random.",
     150, 100, [("CardDiscarder", {"cards": 2}, None)]),
    (10, "Battlefield Commission", "Play on a Militia with a kill: it becomes a Ranger.", 150, 100,
     [("UnitPromoter", {"exp": 1, "newID": UNIT_IDS["ranger"]}, [UNIT_IDS["militia"]])]),
    (11, "Armour Refit", "Play on an Outrider with two kills: it is rebuilt as a Tank.", 250, 200,
     [("UnitPromoter", {"exp": 2, "newID": UNIT_IDS["tank"]}, [UNIT_IDS["outrider"]])]),
    (12, "Reinforcements", "Play on an empty cell: a Militia of yours appears there.", 250, 200,
     [("ObjectProducer", {"layer": UNIT_LAYER, "id": UNIT_IDS["militia"]}, None)]),
    (13, "Found a Village", "Play on a cell without a building: a Village of yours is built there.",
     600, 500, [("ObjectProducer", {"layer": BUILDING_LAYER, "id": BUILDING_IDS["village"]}, None)]),
    (14, "Plant Forest", "Play on any cell: it becomes forest, cover for ambushes.", 150, 100,
     [("ObjectProducer", {"layer": TERRAIN_LAYER, "id": TERRAIN_IDS["forest"]}, None)]),
    (15, "Pontoon Bridge", "Play on water: a bridge crosses it.", 200, 150,
     [("ObjectProducer", {"layer": TERRAIN_LAYER, "id": TERRAIN_IDS["bridge_h"]}, None)]),
]

CARD_IDS = {row[1]: row[0] for row in CARDS}


def _esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def _attrs(d):
    return " ".join('%s="%s"' % (k, v) for k, v in d.items())


def info_xml():
    out = ['<?xml version="1.0" ?>', "<!-- Written by tools/make-content; change the generator, not this file. -->", "<Info>"]

    out.append("  <Units>")
    for (uid, tile, name, desc, atk, dfn, mn, mx, hp, mov, mt, cost, sight, amb, cap, bomb) in UNITS:
        x, y = UNIT_TILES[tile]
        stats = {
            "attack": atk, "defense": dfn, "minrange": mn, "maxrange": mx, "health": hp,
            "movement": mov, "movementtype": mt, "cost": cost, "sight": sight,
            "ambushes": amb, "captures": cap, "bombards": bomb,
        }
        out += [
            "    <Unit>",
            "      <ID>%d</ID>" % uid,
            "      <Name>%s</Name>" % _esc(name),
            "      <Description>%s</Description>" % _esc(desc),
            "      <SpritePath>%s</SpritePath>" % UNIT_SHEET,
            '      <TextureCoordinates x="%d" y="%d" />' % (x, y),
            "      <CombatStats %s />" % _attrs(stats),
            "    </Unit>",
        ]
    out.append("  </Units>")

    out.append("  <Terrain>")
    entries = []
    for (tid, tile, name, dfn, cover, costs, animated) in TERRAIN:
        entries.append((tid, name, dfn, cover, costs, TERRAIN_TILES[tile], animated))
    for mask in range(16):
        entries.append((ROAD_BASE_ID + mask, "Road", 0, 0, ROAD_COSTS, road_tile(mask), 0))
    for (tid, name, dfn, cover, costs, (x, y), animated) in entries:
        names = ("foot", "wheel", "tread", "water", "air", "underground")
        out += [
            "    <Tile>",
            "      <ID>%d</ID>" % tid,
            "      <Name>%s</Name>" % name,
            "      <Defense>%d</Defense>" % dfn,
            '      <GrantsCover value="%d" />' % cover,
            "      <MovementCosts %s />" % _attrs(dict(zip(names, costs))),
            "      <SpritePath>%s</SpritePath>" % TERRAIN_SHEET,
            '      <TextureCoordinates x="%d" y="%d" animated="%d" />' % (x, y, animated),
            "    </Tile>",
        ]
    out.append("  </Terrain>")

    out.append("  <Buildings>")
    for (bid, tile, name, dfn, glory, hp, production) in BUILDINGS:
        x, y = BUILDING_TILES[tile]
        out += [
            "    <Building>",
            "      <ID>%d</ID>" % bid,
            "      <Name>%s</Name>" % name,
            "      <Defense>%d</Defense>" % dfn,
            "      <GloryMod>%d</GloryMod>" % glory,
            "      <Health>%d</Health>" % hp,
        ]
        if production:
            out.append("      <Production>")
            out += ["        <Unit>%d</Unit>" % UNIT_IDS[u] for u in production]
            out.append("      </Production>")
        else:
            out.append("      <Production />")
        out += [
            "      <SpritePath>%s</SpritePath>" % BUILDING_SHEET,
            '      <TextureCoordinates x="%d" y="%d" />' % (x, y),
            "    </Building>",
        ]
    out.append("  </Buildings>")

    out.append("  <Cards>")
    for (cid, name, desc, purchase, play, effects) in CARDS:
        out += [
            '    <Card purchasecost="%d" playcost="%d">' % (purchase, play),
            "      <ID>%d</ID>" % cid,
            "      <Name>%s</Name>" % _esc(name),
            "      <Description>%s</Description>" % _esc(desc),
        ]
        for element, attributes, legal in effects:
            if legal is None:
                out.append("      <%s %s />" % (element, _attrs(attributes)))
            else:
                out.append("      <%s %s>" % (element, _attrs(attributes)))
                out.append("        <Legal>" + "".join("<Unit>%d</Unit>" % u for u in legal) + "</Legal>")
                out.append("      </%s>" % element)
        out.append("    </Card>")
    out.append("  </Cards>")
    out.append("</Info>")
    return "\n".join(out) + "\n"
