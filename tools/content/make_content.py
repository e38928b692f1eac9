"""Writes info.xml, every map, maplist.xml and the tutorial into the data
folder.

Usage: make_content.py DATA_DIR
"""

import os
import sys

from definitions import info_xml
from mapgen import map_xml
from maps import MAPS, TUTORIAL_MAP
from tutorial import tutorial_xml


def main(data_dir):
    os.makedirs(data_dir, exist_ok=True)
    with open(os.path.join(data_dir, "info.xml"), "w") as f:
        f.write(info_xml())
    entries = []
    for design in MAPS:
        with open(os.path.join(data_dir, design["file"]), "w") as f:
            f.write(map_xml(design))
        entries.append('  <Map name="%s" path="%s" />' % (design["name"], design["file"]))
    with open(os.path.join(data_dir, "maplist.xml"), "w") as f:
        f.write('<?xml version="1.0" ?>\n<MapList>\n' + "\n".join(entries) + "\n</MapList>\n")
    # The tutorial's map is played from the title's "Tutorial" only: it is
    # not in the list.
    with open(os.path.join(data_dir, TUTORIAL_MAP["file"]), "w") as f:
        f.write(map_xml(TUTORIAL_MAP))
    with open(os.path.join(data_dir, "tutorial.xml"), "w") as f:
        f.write(tutorial_xml())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data")
