#!/usr/bin/env python3
"""Checks that the source tree keeps its layers.

- X headers are included only in toolkit/ (and the bench tools and tests);
- no file includes a header of a layer above its own;
- rules/ includes only rules/ and util/ headers, and links util alone;
- each folder's CMakeLists.txt compiles only that folder's files.

Prints one line per breach and exits 1 when there is any.
"""

import os
import re
import subprocess
import sys

# Lower numbers are lower layers; a folder may include its own layer and those
# below. rules/ stands beside images/, above util/ alone.
LAYERS = {"util": 0, "images": 1, "rules": 1, "records": 2, "toolkit": 2, "controls": 3, "dialogs": 4,
          "table": 5, "shell": 6}


def tracked(root, *patterns):
    output = subprocess.run(["git", "-C", root, "ls-files", *patterns],
                            stdout=subprocess.PIPE, text=True, check=True).stdout
    return output.split()


def include_breaches(root):
    breaches = []
    for path in tracked(root, "*.cpp", "*.h"):
        folder = path.split("/")[0]
        with open(os.path.join(root, path), errors="replace") as source:
            for number, line in enumerate(source, 1):
                where = "%s:%d: %s" % (path, number, line.strip())
                if re.match(r"\s*#\s*include\s*<X11/", line):
                    if folder not in ("toolkit", "tests") and not path.startswith("tools/bench/"):
                        breaches.append("X header outside the toolkit: " + where)
                    continue
                match = re.match(r'\s*#\s*include\s*"([a-z]+)/', line)
                if not match or folder not in LAYERS:
                    continue
                used = match.group(1)
                if used not in LAYERS:
                    breaches.append("include of a folder that is no layer: " + where)
                elif folder == "rules" and used not in ("rules", "util"):
                    breaches.append("the rules use more than util: " + where)
                elif LAYERS[used] > LAYERS[folder] or (used != folder and LAYERS[used] == LAYERS[folder]):
                    breaches.append("include of a higher layer: " + where)
    return breaches


def cmake_breaches(root):
    breaches = []
    for folder in LAYERS:
        path = os.path.join(root, folder, "CMakeLists.txt")
        with open(path) as lists:
            text = lists.read()
        if "PROJECT_SOURCE_DIR}/" in text or re.search(r"\.\./", text):
            breaches.append("%s/CMakeLists.txt compiles files of another folder" % folder)
        for source in re.findall(r"([\w/.-]+\.cpp)", text):
            if not os.path.exists(os.path.join(root, folder, source)):
                breaches.append("%s/CMakeLists.txt names a file it does not hold: %s"
                                % (folder, source))
    with open(os.path.join(root, "rules", "CMakeLists.txt")) as lists:
        links = re.findall(r"target_link_libraries\(velmarino_rules\s+PUBLIC\s+([^)]*)\)", lists.read())
    if links != ["velmarino_util"]:
        breaches.append("the rules target links %s, not util alone" % links)
    return breaches


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    breaches = include_breaches(root) + cmake_breaches(root)
    for breach in breaches:
        print(breach)
    print("tree layers: %d breach(es)" % len(breaches))
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
