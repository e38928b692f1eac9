"""The tutorial's steps, written to tutorial.xml by make_content.py.

The game reads the file (game/content/tutorial_file.h): the map to play, and
per step a title, its paragraphs and the deed that completes it, with the
cell where that deed must happen when it matters. Another tutorial is another
file of this form.

Deeds, and the cell each is judged at:
  move (where the unit ends), attack (the target), counterAttack (the unit
  that strikes back at the player's), bombard (the target), ambush,
  capture and endUnit (the unit's cell), captured (the building the player
  took), produce (the building), drawCards, playCard (the card's target),
  endTurn.
"""

from maps import TUTORIAL_MAP

ENEMY_HEADQUARTERS = (9, 6)
VILLAGE = (7, 8)

# Each step's text is short enough for the box to stay clear of the
# information tab when it stands at the bottom right.
STEPS = [
    {
        "title": "Move a unit",
        "done": "move",
        "text": [
            "Click your red Militia (or arrows and Enter), choose Move and click a cell next to the green "
            "enemy Militia.",
        ],
    },
    {
        "title": "Attack",
        "done": "counterAttack",
        "text": [
            "Choose Attack and click the enemy. A blow takes attack minus defense, and a unit that lives "
            "strikes back if it can reach.",
        ],
    },
    {
        "title": "Lie in ambush",
        "done": "ambush",
        "text": [
            "Click your Militia in the forest, choose Ambush, point the cone with the arrows and press Enter. "
            "An enemy walking in is struck first.",
        ],
    },
    {
        "title": "Capture a building",
        "done": "capture",
        "at": VILLAGE,
        "text": [
            "Move your Ranger onto the village and choose Capture. A few steps make it yours; then it pays "
            "glory every turn.",
        ],
    },
    {
        "title": "Produce a unit",
        "done": "produce",
        "text": [
            "Click your headquarters, choose Build and a unit. It costs glory (top right) and acts from your "
            "next turn.",
        ],
    },
    {
        "title": "Play a card",
        "done": "playCard",
        "text": [
            "Press Control for your cards, Enter on Field Surgeon, then put the cursor on your hurt Militia "
            "and press Enter.",
        ],
    },
    {
        "title": "End the turn",
        "done": "endTurn",
        "text": [
            "Click an empty cell and choose End Turn (Yes if asked). The enemy plays, then you again.",
        ],
    },
    {
        "title": "Take the headquarters",
        "done": "captured",
        "at": ENEMY_HEADQUARTERS,
        "text": [
            "A player whose headquarters falls is out. Move your Ranger onto the enemy's and Capture once a "
            "turn until it is yours.",
        ],
    },
]


def _esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def tutorial_xml():
    out = [
        '<?xml version="1.0" ?>',
        "<!-- The tutorial: written by tools/make-content. -->",
        '<Tutorial map="%s">' % TUTORIAL_MAP["file"],
    ]
    for step in STEPS:
        attributes = 'title="%s" done="%s"' % (_esc(step["title"]), step["done"])
        if "at" in step:
            attributes += ' x="%d" y="%d"' % step["at"]
        out.append("  <Step %s>" % attributes)
        out += ["    <Text>%s</Text>" % _esc(paragraph) for paragraph in step["text"]]
        out.append("  </Step>")
    out.append("</Tutorial>")
    return "\n".join(out) + "\n"
