"""The maps of the game, drawn for one side and completed by symmetry
(mapgen.py explains the characters). Listed in the order of maplist.xml."""

from definitions import CARD_IDS  # noqa: F401  (decks below use card IDs)

PEA_ISLAND = {
    "file": "peaisland.xml",
    "name": "Pea Island",
    "players": 2,
    "size": (20, 15),
    "symmetry": "rotate",
    "terrain": [
        "~~~~~~~~~~~~~~~~~~~~",
        "~~~~ss,,,,,,ss~~~~~~",
        "~~~s,..ff.....,s~~~~",
        "~~s,..#...ff...,s~~~",
        "~~s,..#..ff.hh..,~~~",
        "~s,...#.....^^...,~~",
        "~Ps,f.#....f..h..,~~",
        "~~,..f####",
    ],
    "objects": "H:5,3 B:4,5 R:1,6 v:9,2 v:8,5 c:15,4 a:16,5 m:9,7",
    "units": "militia:4,3 ranger:5,4 militia:6,4 outrider:6,5",
    "cards": [0, 4, 5, 8, 9, 12, 3, 10],
}

SKIRMISH_VALLEY = {
    "file": "map.xml",
    "name": "Skirmish Valley",
    "players": 2,
    "size": (16, 12),
    "symmetry": "rotate",
    "terrain": [
        "^^hhf..ss...f.hh",
        "^.#...fss..f...h",
        "^.#####==#####..",
        "h.#.f..ss..ff#..",
        ".f#...hss...h#..",
        "..#....ss..ff#..",
    ],
    "objects": "H:3,1 B:3,3 v:10,1 v:0,5 c:10,4",
    "units": "militia:4,1 militia:3,2 ranger:5,2 outrider:2,3",
    "cards": [0, 3, 5, 8, 12, 4, 10, 14],
}

TWIN_RIVERS = {
    "file": "rivers.xml",
    "name": "Twin Rivers",
    "players": 2,
    "size": (28, 20),
    "symmetry": "rotate",
    "terrain": [
        "^^hh..pp" "ss" "..f..hh." "~~" "..pp.^^^",
        "^h......" "ss" ".ff....." "~~" ".ppf..^^",
        "h..#####" "==" "########" "==" "###...^^",
        "...#.f.." "ss" "..hh..f." "~~" "..#.hh..",
        ".f.#.ff." "ss" ".....^^." "~~" "..#.....",
        "...#...." "ss" "ff......" "~P" "..#..f..",
        "pp.#.hh." "ss" "...#...." "ss" "..#.....",
        ".p.#...." "ss" "...#..ff" "~~" "..####..",
        "...#####" "==" "####...." "~~" ".....#..",
        "........" "ss" "...##..." "~~" ".....#..",
    ],
    "objects": "H:2,4 B:4,6 V:6,3 v:12,4 c:15,5 m:12,9 v:23,5 c:26,3 r:19,5 a:16,1 v:1,8 b:24,8",
    "units": "militia:3,3 militia:4,5 ranger:2,5 outrider:3,7",
    "cards": [0, 1, 2, 4, 5, 8, 9, 12, 13],
}

THREE_CROWNS = {
    "file": "crowns.xml",
    "name": "Three Crowns",
    "players": 3,
    "size": (33, 24),
    "symmetry": "mirror",
    "terrain": [
        "^^^hh....pp......",
        "^^h......pp..f...",
        "^h.........f.....",
        "h...#######......",
        "h...#....f.#.....",
        "..f.#..ff..#..hh.",
        ".ff.#......####..",
        "....#.hh......###",
        "pp..#.........ss#",
        "pp..#..f....ss~~=",
        "....#..ff...s~~~=",
        ".hh.#.......s~~~=",
        ".h..#..f....ss~~=",
        "....#.......f.ss#",
        "..f.#...........#",
        ".ff.#####.......#",
        "^...h...#.......#",
        "^^.hh...#....f..#",
        "^^^h....#........",
        "^^^.....#########",
        "^^......ff.......",
        "^^^..pp.......hh.",
        "~~~~P,,,,........",
        "~~~~~~~~,,,,,,,,,",
    ],
    "objects": "H:3,3 B:3,5 V:6,2 v:9,8 c:10,12 v:2,13 m:16,5 a:11,20 r:4,22",
    "units": "militia:5,4 militia:4,6 ranger:2,4 outrider:5,3",
    # The third player holds the south, on the centre column.
    "extra_buildings": [("H", 3, 16, 18), ("B", 3, 16, 20), ("V", 3, 12, 17), ("V", 3, 20, 17)],
    "extra_units": [("militia", 3, 15, 17), ("militia", 3, 17, 17), ("ranger", 3, 16, 17), ("outrider", 3, 16, 16)],
    "cards": [0, 3, 4, 5, 6, 8, 9, 12, 14],
}

HIGHLAND_CROSS = {
    "file": "highlands.xml",
    "name": "Highland Cross",
    "players": 4,
    "size": (30, 30),
    "symmetry": "quad",
    "terrain": [
        "^^^^hh.....pp..",
        "^^^h........p..",
        "^^h..........f.",
        "^h..#######....",
        "h...#.....#.hh.",
        "h.f.#.ff..#..h.",
        "..f.#.....#....",
        "....####..#..f.",
        ".pp....#..#....",
        ".pp.hh.#..#####",
        "....h..#....^^.",
        "..f....#...^^^.",
        "..ff...#..^^^..",
        "hh.....#.......",
        "hhh....#.......",
    ],
    "objects": "H:3,4 B:3,6 V:6,2 v:8,5 v:2,10 c:14,13 a:9,12 m:13,6",
    "units": "militia:5,3 militia:4,5 ranger:2,4 sapper:5,5 outrider:5,4",
    "cards": [0, 2, 3, 4, 5, 7, 9, 10, 12, 14],
}

ARCHIPELAGO = {
    "file": "archipelago.xml",
    "name": "Archipelago",
    "players": 4,
    "size": (44, 32),
    "symmetry": "quad",
    "terrain": [
        "~~~~~~~~~~~~~~~~~~~~~~",
        "~~,,,,,,,~~~~~~~~~~~~~",
        "~,..pp..h,,~~~~~~,,,,,",
        "~,.p.....f.,~~~~~,..h.",
        "~,..########========##",
        "~,..#...ff..,~~~~~,..,",
        "~,f.#..hh...,~~~~~~,,P",
        "~,..#..........,P~~~~~",
        "~,pp#..f.....ss~~~~~~~",
        "~,..###########s~~~~~~",
        "~~,.#..f..h...sss~~~~~",
        "~~,.#.......,,,sss,,,,",
        "~~~,#######,~~~ss,....",
        "~~~~~~~~~~~~~~~~s,.h..",
        "~~~~~~~~~~~~~~~~~,....",
        "~~~~~~~~~~~~~~~~~,.f..",
    ],
    "objects": "H:3,5 B:3,7 R:16,7 V:7,2 v:9,7 v:8,10 c:21,15 a:19,12 m:21,3 r:21,6",
    "units": "militia:5,4 militia:4,6 ranger:3,4 outrider:5,5 gunboat:16,7",
    "cards": [0, 2, 3, 4, 5, 8, 9, 11, 12, 13, 15],
}

MAPS = [PEA_ISLAND, SKIRMISH_VALLEY, TWIN_RIVERS, THREE_CROWNS, HIGHLAND_CROSS, ARCHIPELAGO]

# The tutorial's map (tutorial.py names it; it is not in the map list): drawn
# whole, player 1 in the south-west, player 2 seated as a passive computer.
# Every step of the tutorial is within reach on the first turn (the Ranger
# walks onto the village, the Militia next to the enemy's), and the enemy
# headquarters four cells on from the village. The map is as wide and high as
# the picture, so that it is not centred and its cells stay where they are
# drawn: everything happens in the eleven columns on the left, and the open
# sea on the right lies under the tutorial's box.
TUTORIAL_MAP = {
    "file": "tutorial_map.xml",
    "name": "Tutorial",
    "players": 2,
    "size": (20, 15),
    "symmetry": "none",
    "terrain": [
        "^^hh...ff.~" "~~~~~~~~~",
        "^h.....f..," "~~~~~~~~~",
        "h..f......," "~~~~~~~~~",
        "..ff...hh.." ",~~~~~~~~",
        ".......h..." ",~~~~~~~~",
        ".f........f" ",~~~~~~~~",
        "ff........." ",,~~~~~~~",
        ".f.....f..." ",~~~~~~~~",
        "..........h" ",~~~~~~~~",
        "..h......ff" ",~~~~~~~~",
        ".........,~" "~~~~~~~~~",
        "~~,,....,~~" "~~~~~~~~~",
        "~~~~~~~~~~~" "~~~~~~~~~",
        "~~~~~~~~~~~" "~~~~~~~~~",
        "~~~~~~~~~~~" "~~~~~~~~~",
    ],
    "objects": "H:1,10 v:7,8 v:4,1",
    "units": "militia:3,8 militia:1,6 ranger:5,10",
    "extra_buildings": [("H", 2, 9, 6)],
    "extra_units": [("militia", 2, 5, 6)],
    # Dealt in this order: the first five make the hand.
    "cards": [5, 0, 4, 3, 12],
}
