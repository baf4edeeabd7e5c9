#!/usr/bin/env python3
"""Checks that the source tree keeps its layers.

- X headers are included only in toolkit/ (and the bench tools and tests);
- no source of the program outside toolkit/, and no tool but the bench tools,
  reaches an X header through the headers it includes: what the compiler
  sees (g++ -M) is checked, not only the direct includes;
- no file includes a header of a layer above its own;
- rules/ includes only rules/ and util/ headers, and links util alone;
- records/ includes only records/, rules/ and util/ headers;
- net/ includes only net/, rules/ and util/ headers (no X, no toolkit);
- each folder's CMakeLists.txt compiles only that folder's files.

Prints one line per breach and exits 1 when there is any.
"""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

# Lower numbers are lower layers; a folder may include its own layer and those
# below. rules/ stands beside images/, above util/ alone; records/ stands on
# the rules, beside the toolkit.
LAYERS = {"util": 0, "images": 1, "rules": 1, "records": 2, "net": 2, "toolkit": 2, "controls": 3,
          "dialogs": 4, "table": 5, "shell": 6}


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
                elif folder == "records" and used not in ("records", "rules", "util"):
                    breaches.append("the records use more than the rules and util: " + where)
                elif folder == "net" and used not in ("net", "rules", "util"):
                    breaches.append("the network library uses more than the rules and util: " + where)
                elif LAYERS[used] > LAYERS[folder] or (used != folder and LAYERS[used] == LAYERS[folder]):
                    breaches.append("include of a higher layer: " + where)
    return breaches


def dependency_command(root, path, database):
    """The compiler's own command for the source when the build's compilation
    database lists it, turned into a dependency listing; else g++ with the
    tree's include path."""
    entry = database.get(os.path.realpath(os.path.join(root, path)))
    if entry is None:
        return ["g++", "-std=c++17", "-I", root, "-M", os.path.join(root, path)], root
    words = entry.get("arguments") or shlex.split(entry["command"])
    command, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MT", "-MF", "-MQ"):
            skip = True
        elif word not in ("-c", "-MD", "-MMD") and not word.startswith("-W"):
            command.append(word)
    return command + ["-M"], entry["directory"]


def x_headers_seen(root, path, database):
    command, directory = dependency_command(root, path, database)
    result = subprocess.run(command, cwd=directory, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        return ["(g++ -M failed: %s)" % result.stderr.strip().splitlines()[:1]]
    headers = result.stdout.replace("\\\n", " ").split()
    return sorted({header for header in headers if "/X11/" in header})


def load_database(build):
    path = os.path.join(build, "compile_commands.json") if build else ""
    if not path or not os.path.exists(path):
        return {}
    with open(path) as listing:
        return {os.path.realpath(os.path.join(entry["directory"], entry["file"])): entry
                for entry in json.load(listing)}


def seen_x_breaches(root, build):
    database = load_database(build)
    sources = [path for path in tracked(root, "*.cpp")
               if (path.split("/")[0] in LAYERS and path.split("/")[0] != "toolkit")
               or (path.startswith("tools/") and not path.startswith("tools/bench/"))]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        seen = pool.map(lambda path: (path, x_headers_seen(root, path, database)), sources)
        return ["X header reached from outside the toolkit: %s sees %s"
                % (path, ", ".join(headers)) for path, headers in seen if headers]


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
    build = sys.argv[2] if len(sys.argv) > 2 else ""
    breaches = include_breaches(root) + seen_x_breaches(root, build) + cmake_breaches(root)
    for breach in breaches:
        print(breach)
    print("tree layers: %d breach(es)" % len(breaches))
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
