#!/usr/bin/env python3
"""Plays Velmarino end to end as a user would, on the X display in DISPLAY.

Starts a window manager (openbox) and the built program in a fresh working
directory that holds a copy of Data/ and a stand-in "aplay" first on PATH,
then clicks through the X server with xdotool and reads the screen back with
xwd: START deals, a whole hand is played by clicking the human's cards,
Continue deals the next hand, EXIT and the window manager's close button ask
for confirmation, NO keeps the game, a press on the table under the question
beeps and brings the question to the front, and YES ends the process with
status 0 and no child process left behind. Before the first deal F2 shows the
Scores dialog with the entries of a ranking file placed there before the
start, and Escape closes it.

With --keyboard it plays from the keyboard alone: Tab and Return on START,
a whole hand with the arrows, space and the digits, Return on Continue; then
EXIT answered with Return and with Escape keeps the game, CANCEL answered NO
keeps the match and YES ends it.

With --shots DIR it plays the first hand card by card and writes the table
as a PNG into DIR each time the screen has come to rest, so that two builds
can be compared step by step (run it with a fixed deal).

With --scale N the program is started with --scale N and every position
below (all given in the table's own 800 x 600 coordinates) is clicked and
read back at N times its coordinates on the screen; the run plays the whole
first hand and ends with EXIT and YES. With --dpi D as well, the screen's
resources say "Xft.dpi: D" and the program is started without --scale, so
it must choose N itself; with --keyboard too, the keyboard session below is
played at that scale.

With --options it checks the Options dialog and the Rules page instead:
OPTIONS opens the dialog, turning the sounds off survives a restart of the
program, F1 opens the Rules page and Escape closes it. With --options-shot
FILE it writes the table with the Options dialog over it as a PNG.

With --resume it checks that a match survives the end of the program: START,
play to the human's turn with three cards on the trick, close the window from
the window manager and answer YES; the next start asks "Resume" with the focus
on YES, and Return brings back the same table pixel for pixel. Then kill -9 at
rest twice and once in the middle of the computers' play, each restart taking
the match up again; EXIT and YES keep it once more, and NO at the next start
gives it up and leaves an empty table.

With --maximised-shot FILE it plays into the middle of the first hand as
--screenshot does, has the window manager maximise the window and writes the
whole screen; with --trick-shot FILE it plays until a finished trick lies on
the table with its taker framed and writes the table. Both end the program.

With --scores-shot FILE it only opens the Scores dialog with F2, writes it
as a PNG and ends the program.

With --screenshot FILE it only plays into the middle of the first hand, to
the human's turn with three cards on the trick (the bars showing), writes the
table window as a PNG and ends the program with EXIT and YES.

Every run keeps the cards still ("Animate cards" off, written into its
settings before the start), so each check reads the table at rest; --animate
turns the moves on.

Every wait is bounded and the whole run has a time limit, so it never hangs.
Uses only the standard library and the X tools xdotool, xwd, xwininfo, xprop
and wmctrl.
"""

import argparse
import ctypes
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import time
import zlib

TABLE_GREEN = (0x07, 0x7F, 0x00)
# The exit question's title in English and in Italian (for the Italian
# screenshot).
EXIT_TITLE = "^(Exit|Esci)$"
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0x00, 0x00, 0x00)
RED = (0xFF, 0x00, 0x00)

# The display scale the program runs at: positions below are logical and
# become device pixels only where the screen is clicked or read.
SCALE = 1

# Geometry of the 800 x 600 table, in window coordinates.
START_BUTTON = (564 + 50, 150 + 14)
INFO_BUTTON = (564 + 50, 183 + 14)
EXIT_BUTTON = (564 + 50, 216 + 14)
OPTIONS_BUTTON = (564 + 50, 249 + 14)
# The Options dialog (500 x 442): the "Sounds" check box at (16, 116), OK
# the first of the buttons at the bottom.
SOUNDS_CHECK = (16 + 10, 116 + 11)
OPTIONS_OK = (7 + 45, 442 - 40 + 14)
CONTINUE_BUTTON = (250 + 190 + 50, 256 + 125 + 14)
BACKGROUND = (40, 40)
CARD_W, CARD_H = 63, 101
HUMAN_ROW_Y = 600 - CARD_H - 30
TRICK_PLACES = [(108, 225), (176, 220), (312, 225), (244, 230)]
# The message box (250 x 150): NO at (10, 110), YES at (130, 110), 110 x 28.
NO_BUTTON = (10 + 55, 110 + 14)
YES_BUTTON = (130 + 55, 110 + 14)
# The ranking file placed before the start, and the name cells of the Scores
# dialog's rows (x, width; row i at y 32 + 18 i, 17 high).
RANKING = "00000015 Zeno\n00000012 Bea\n00000004 Ada\n"
RANKING_ROWS = 3
SCORE_NAME_CELL = (42, 90)


def human_card(slot):
    return (20 + (CARD_W + 2) * slot, HUMAN_ROW_Y)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok: " + message, flush=True)


def run(args, timeout=10):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=timeout, text=True)
    return result.stdout


def wait_for(what, predicate, seconds, interval=0.1):
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


class Shot:
    """One xwd capture of a window; pixels as (r, g, b)."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size = fields[0]
        self.depth = fields[3]
        self.width, self.height = fields[4], fields[5]
        self.byte_order = fields[7]
        self.bits_per_pixel = fields[11]
        self.bytes_per_line = fields[12]
        self.masks = fields[14:17]
        ncolors = fields[19]
        self.offset = header_size + 12 * ncolors
        self.data = data
        if self.bits_per_pixel != 32 or self.depth != 24:
            raise Failure("expected a 24-bit window with 32-bit pixels, got depth %d, %d bits"
                          % (self.depth, self.bits_per_pixel))
        self.shifts = [(mask & -mask).bit_length() - 1 for mask in self.masks]

    def pixel(self, x, y):
        """The pixel at a logical position: the top left of its block."""
        return self.device_pixel(x * SCALE, y * SCALE)

    def device_pixel(self, x, y):
        at = self.offset + y * self.bytes_per_line + 4 * x
        order = "<" if self.byte_order == 0 else ">"
        value = struct.unpack(order + "I", self.data[at:at + 4])[0]
        return tuple((value & mask) >> shift for mask, shift in zip(self.masks, self.shifts))

    def block(self, x, y, width, height):
        return [self.pixel(x + i, y + j) for j in range(height) for i in range(width)]

    def has_colour(self, x, y, width, height, colour):
        return any(p == colour for p in self.block(x, y, width, height))

    def write_png(self, path, crop=None):
        """Writes the window, or the logical rectangle crop (x, y, w, h), as a PNG."""
        left, top, width, height = (0, 0, self.width, self.height) if crop is None else \
            tuple(value * SCALE for value in crop)
        rows = bytearray()
        for y in range(top, top + height):
            rows.append(0)
            for x in range(left, left + width):
                rows.extend(self.device_pixel(x, y))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as out:
            out.write(png)


def capture(window):
    return capture_with(["-id", str(window)])


# The screen as it shows, dialogs over the table included.
def capture_screen():
    return capture_with(["-root"])


def capture_with(target):
    window = target[-1]
    result = subprocess.run(["xwd", "-silent", "-nobdrs"] + target, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=10)
    if len(result.stdout) < 100:
        raise Failure("xwd could not capture window %s: %s" % (window, result.stderr.decode()))
    return Shot(result.stdout)


def window_info(window):
    text = run(["xwininfo", "-id", str(window)])
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", text).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", text).group(1))
    viewable = "IsViewable" in text
    return x, y, viewable


def find_windows(name_pattern):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name_pattern],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                            timeout=10)
    return [int(line) for line in result.stdout.split()]


def click(window, point):
    x, y, _ = window_info(window)
    run(["xdotool", "mousemove", str(x + point[0] * SCALE), str(y + point[1] * SCALE),
         "click", "1"])


def prop(window, name):
    return run(["xprop", "-id", str(window), name])


def stacking():
    text = run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"])
    return [int(value, 16) for value in re.findall(r"0x[0-9a-fA-F]+", text)]


def in_front(window, other):
    order = stacking()
    return window in order and other in order and order.index(window) > order.index(other)


# The table, read from a capture.
def card_present(shot, corner):
    return shot.pixel(corner[0] + CARD_W // 2, corner[1] + CARD_H // 2) != TABLE_GREEN


def human_cards(shot):
    return [shot.block(*human_card(slot), CARD_W, CARD_H) if card_present(shot, human_card(slot))
            else None for slot in range(10)]


YELLOW = (0xFF, 0xFF, 0x00)


# The bar that marks a card the rules allow, in the band under the row.
def playable_bar_under(shot, slot):
    return shot.pixel(human_card(slot)[0] + CARD_W // 2, HUMAN_ROW_Y + CARD_H + 4) == YELLOW


def trick_count(shot):
    return sum(1 for place in TRICK_PLACES if card_present(shot, place))


def hand_panel_shown(shot):
    bar = all(shot.pixel(x, 265) == BLACK for x in (470, 500, 540))
    # White where no text of the panel ever stands (below the score lines).
    body = all(shot.pixel(x, y) == WHITE for x, y in ((520, 370), (300, 400), (260, 372)))
    return bar and body


def status_has_text(shot):
    return shot.has_colour(250, 434, 340, 24, WHITE)


# The keyboard selection (a white frame around one of the human's cards)
# starts each turn on the first card the rules allow; after a restart the
# card selected before is not known, so around the human's row a pixel that
# is the frame's white in one picture and the table or a bar in the other
# does not count as a difference.
def same_table_pixel(one, other, y):
    if one == other:
        return True
    in_row = HUMAN_ROW_Y - 6 <= y <= HUMAN_ROW_Y + CARD_H + 12
    return in_row and WHITE in (one, other) and {one, other} - {WHITE} <= {TABLE_GREEN, YELLOW}


class Session:
    def __init__(self, options):
        self.options = options
        self.workdir = os.path.abspath(options.workdir)
        self.openbox = None
        self.game = None
        self.table = None

    # Set-up.
    def prepare_workdir(self):
        shutil.rmtree(self.workdir, ignore_errors=True)
        os.makedirs(os.path.join(self.workdir, "bin"))
        shutil.copytree(self.options.data, os.path.join(self.workdir, "Data"))
        aplay = os.path.join(self.workdir, "bin", "aplay")
        with open(aplay, "w") as out:
            out.write("#!/bin/sh\necho \"$*\" >> '%s'\n"
                      % os.path.join(self.workdir, "aplay-calls.txt"))
        os.chmod(aplay, 0o755)
        with open(os.path.join(self.workdir, "log.txt"), "w") as out:
            out.write("a line of an earlier run\n")
        # The cards jump to their places unless the run asks for the moves:
        # every check and step picture below reads the table at rest.
        self.write_setting("AnimateCards", "1" if self.options.animate else "0")
        score = os.path.join(self.workdir, "Data", "Velmarino", "Score")
        os.makedirs(score)
        with open(os.path.join(score, "Classifica.txt"), "w") as out:
            out.write(RANKING)

    def start_window_manager(self):
        # Openbox runs the startup command once it has taken over the screen;
        # a window mapped before then may never be managed.
        ready = os.path.join(self.workdir, "openbox-ready")
        self.openbox = subprocess.Popen(
            ["openbox", "--sm-disable", "--startup", "touch " + ready],
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.workdir, "openbox.log"), "w"))
        wait_for("the window manager", lambda: os.path.exists(ready), 10)
        wait_for("the window manager's check window",
                 lambda: "window id" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]), 10)

    def start_game(self):
        env = dict(os.environ)
        env["PATH"] = os.path.join(self.workdir, "bin") + os.pathsep + env.get("PATH", "")
        command = [self.options.velmarino]
        if self.options.dpi:
            # The desktop's setting, as xrdb leaves it on the root window.
            run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                 "Xft.dpi:\t%d" % self.options.dpi])
        elif self.options.scale:
            command += ["--scale", str(self.options.scale)]
        self.game = subprocess.Popen(command, cwd=self.workdir, env=env,
                                     stdout=open(os.path.join(self.workdir, "stdout.txt"), "w"),
                                     stderr=subprocess.STDOUT)
        # The table is the window of the program's class; the window manager's
        # frame may carry the same name.
        self.table = wait_for("the table window", self.find_table, 10)
        wait_for("the first paint", lambda: self.painted(capture(self.table)), 10)

    def find_table(self):
        if not self.alive():
            raise Failure("the program ended at start-up with status %d" % self.game.returncode)
        for window in find_windows("^Velmarino - "):
            if "Velmarino.exe" in prop(window, "WM_CLASS"):
                return window
        return None

    def painted(self, shot):
        return (shot.pixel(*BACKGROUND) == TABLE_GREEN
                and shot.pixel(START_BUTTON[0] - 40, START_BUTTON[1] - 8) == RED)

    def aplay_calls(self):
        try:
            with open(os.path.join(self.workdir, "aplay-calls.txt")) as calls:
                return calls.read().splitlines()
        except FileNotFoundError:
            return []

    def alive(self):
        return self.game.poll() is None

    # Steps.
    def check_start_up(self):
        name = prop(self.table, "WM_NAME")
        check(re.search(r'"Velmarino - https://www\.\S+ .+"', name) is not None,
              "the window title is \"Velmarino - \", the web address and the notice: " + name.strip())
        check("Velmarino.exe" in prop(self.table, "WM_CLASS"), "the window class is Velmarino.exe")
        shot = capture(self.table)
        check((shot.width, shot.height) == (800 * SCALE, 600 * SCALE),
              "the table is %d x %d (%d x %d)" % (800 * SCALE, 600 * SCALE, shot.width,
                                                  shot.height))
        backs = human_cards(shot)
        check(all(card is not None for card in backs), "the human's row holds ten cards")
        check(all(card == backs[0] for card in backs), "all ten show the same back")
        self.back = backs[0]
        check(trick_count(shot) == 0, "no card on the trick places")
        check(not hand_panel_shown(shot), "the hand panel is hidden")
        check(status_has_text(shot), "the status line says how to begin")

    def open_scores(self):
        click(self.table, BACKGROUND)
        run(["xdotool", "key", "--window", str(self.table), "F2"])
        box = wait_for("the Scores dialog", lambda: find_windows("^Scores$"), 5)[0]
        shot = wait_for("the Scores paint", lambda: self.box_painted(box), 5)
        return box, shot

    def check_scores(self):
        box, shot = self.open_scores()
        check("_NET_WM_WINDOW_TYPE_DIALOG" in prop(box, "_NET_WM_WINDOW_TYPE"),
              "F2 opens the Scores dialog")
        x, width = SCORE_NAME_CELL
        named = [shot.has_colour(x + 2, 32 + 18 * row + 2, width - 4, 13, BLACK) for row in range(10)]
        check(named == [True] * RANKING_ROWS + [False] * (10 - RANKING_ROWS),
              "it lists the %d entries of the ranking file placed before the start" % RANKING_ROWS)
        run(["xdotool", "key", "--window", str(box), "Escape"])
        wait_for("the Scores dialog to close", lambda: box not in find_windows("^Scores$"), 5)
        check(True, "Escape closes it")
        with open(os.path.join(self.workdir, "Data", "Velmarino", "Score", "Classifica.txt")) as f:
            check(f.read() == RANKING, "the ranking file is left as it was")

    def scores_shot(self, path):
        _, shot = self.open_scores()
        shot.write_png(path)
        print("wrote " + path)

    def deal_shows_faces(self, shot):
        cards = human_cards(shot)
        faces = [card for card in cards if card is not None and card != self.back]
        distinct = len({tuple(card) for card in faces})
        return len(faces) == 10 and distinct == 10

    def check_start_deals(self):
        click(self.table, START_BUTTON)
        wait_for("the deal", lambda: self.deal_shows_faces(capture(self.table)), 5)
        check(True, "START deals ten different faces to the human")
        check(status_has_text(capture(self.table)), "the status line names whose turn it is")

    def click_remaining_cards(self, shot):
        for slot in range(10):
            if card_present(shot, human_card(slot)):
                click(self.table, (human_card(slot)[0] + CARD_W // 2, HUMAN_ROW_Y + CARD_H // 2))

    def play_hand_by_clicking(self):
        deadline = time.monotonic() + 90
        fewest = 10
        while time.monotonic() < deadline:
            shot = capture(self.table)
            if hand_panel_shown(shot):
                break
            left = sum(1 for card in human_cards(shot) if card is not None)
            fewest = min(fewest, left)
            self.click_remaining_cards(shot)
            time.sleep(0.2)
        else:
            raise Failure("the hand did not end within 90 seconds (%d cards left)" % fewest)
        shot = capture(self.table)
        check(hand_panel_shown(shot), "after the last trick the hand panel shows the scores")
        check(all(card is None for card in human_cards(shot)), "the human played all ten cards")
        check(status_has_text(shot), "the status line says the hand is over")

    def check_continue_deals(self):
        click(self.table, CONTINUE_BUTTON)
        wait_for("the next deal", lambda: self.deal_shows_faces(capture(self.table)), 5)
        check(not hand_panel_shown(capture(self.table)), "Continue hides the panel and deals again")

    def open_question(self, how):
        before = set(find_windows(EXIT_TITLE))
        how()
        boxes = wait_for("the exit question", lambda: [w for w in find_windows(EXIT_TITLE)
                                                        if w not in before], 5)
        box = boxes[0]
        check("_NET_WM_WINDOW_TYPE_DIALOG" in prop(box, "_NET_WM_WINDOW_TYPE"),
              "the question is a dialog window")
        shot = wait_for("the question's paint", lambda: self.box_painted(box), 5)
        check(shot.width == 250 * SCALE and shot.height == 150 * SCALE,
              "the question is %d x %d" % (250 * SCALE, 150 * SCALE))
        return box

    def box_painted(self, box):
        shot = capture(box)
        return shot if shot.pixel(2, 2) == (0xAA, 0xAA, 0xAA) else None

    def answer(self, box, button):
        click(box, button)
        wait_for("the question to close", lambda: box not in find_windows(EXIT_TITLE), 5)

    def check_exit_and_no(self):
        box = self.open_question(lambda: click(self.table, EXIT_BUTTON))
        check(True, "EXIT opens the question titled \"Exit\"")
        beeps = len(self.aplay_calls())
        click(self.table, BACKGROUND)
        wait_for("the beep", lambda: len(self.aplay_calls()) > beeps, 5)
        check(self.aplay_calls()[-1] == "Data/beep.wav", "a press on the table under it beeps")
        wait_for("the question in front", lambda: in_front(box, self.table), 5)
        check(True, "and brings the question to the front")
        self.answer(box, NO_BUTTON)
        time.sleep(0.5)
        check(self.alive(), "NO keeps the program running")
        after = capture(self.table)
        check(human_cards(after) != [None] * 10, "the hand is still on the table")

    def check_close_button(self):
        box = self.open_question(lambda: run(["wmctrl", "-i", "-c", hex(self.table)]))
        check(True, "the window manager's close asks the same question")
        check(self.table in find_windows("^Velmarino - "), "the table stays open meanwhile")
        self.answer(box, NO_BUTTON)
        time.sleep(0.3)
        check(self.alive(), "NO to the close button keeps the program running")

    # The keyboard-only session.
    def keys(self, *names):
        run(["xdotool", "key", "--delay", "60"] + list(names))

    def cancelled(self, shot):
        cards = human_cards(shot)
        return all(card is not None and card == cards[0] for card in cards)

    def play_hand_by_keyboard(self):
        run(["xdotool", "windowactivate", "--sync", str(self.table)])
        self.keys("Tab", "Return")
        wait_for("the deal", lambda: self.deal_shows_faces(capture(self.table)), 5)
        check(True, "Tab and Return on START deal")
        deadline = time.monotonic() + 90
        while not hand_panel_shown(capture(self.table)):
            if time.monotonic() > deadline:
                raise Failure("the keyboard hand did not end within 90 seconds")
            # Space plays the selected card; Return is kept for Continue, so
            # a hand that ends meanwhile is not continued behind our back.
            self.keys("Home", "space", "Right", "space")
            self.keys("1", "2", "3", "4", "5", "6", "7", "8", "9", "0")
            time.sleep(0.2)
        shot = capture(self.table)
        check(all(card is None for card in human_cards(shot)), "the keys played all ten cards")
        self.keys("Return")
        wait_for("the next deal", lambda: self.deal_shows_faces(capture(self.table)), 5)
        check(not hand_panel_shown(capture(self.table)), "Return on Continue deals again")

    # "Sort my cards", chosen in an earlier run: on the player's first turn
    # the digit of a shown slot with a bar under it plays the card shown
    # there, so the bars and the digits follow the row as it is shown.
    def choose_sorted_row(self):
        folder = os.path.join(self.workdir, "Settings", "Velmarino", "Velmarino")
        os.makedirs(folder, exist_ok=True)
        # The trick the player completes stays for a pause, so the card
        # played can be read on the trick place whoever leads.
        for name in ("SortMyCards", "KeepPlayerTrick"):
            with open(os.path.join(folder, name), "w") as out:
                out.write("1\n")

    def check_sorted_row_by_keys(self):
        run(["xdotool", "windowactivate", "--sync", str(self.table)])
        self.keys("Tab", "Return")
        wait_for("the deal", lambda: self.deal_shows_faces(capture(self.table)), 5)

        def turn():
            shot = capture(self.table)
            return shot if any(playable_bar_under(shot, s) for s in range(10)) else None

        shot = wait_for("the player's turn", turn, 30)
        slot = [s for s in range(10) if playable_bar_under(shot, s)][-1]
        x, y = human_card(slot)
        # Inside the card: the taker's frame may lie on its outer pixels.
        face = shot.block(x + 3, y + 3, CARD_W - 6, CARD_H - 6)
        self.keys("0" if slot == 9 else str(slot + 1))
        place = TRICK_PLACES[3]
        after = wait_for("the card on the trick",
                         lambda: (lambda s: s if card_present(s, place) else None)(
                             capture(self.table)), 5)
        check(after.block(place[0] + 3, place[1] + 3, CARD_W - 6, CARD_H - 6) == face,
              "digit %d plays the card shown in slot %d of the sorted row" % ((slot + 1) % 10,
                                                                               slot + 1))
        check(not card_present(after, human_card(slot)), "the slot played is empty")
        # Off again from the keyboard (Tab to OPTIONS, Tab to the seventh
        # check box, space, Return): the same cards stand in another order.
        time.sleep(0.3)
        before = human_cards(capture(self.table))
        self.keys(*(["Tab"] * 4 + ["Return"]))
        dialog = wait_for("the Options dialog", lambda: find_windows("^Options$"), 5)[0]
        wait_for("the dialog's paint", lambda: capture(dialog).pixel(2, 2) == (0xAA, 0xAA, 0xAA), 5)
        self.keys(*(["Tab"] * 7 + ["space", "Return"]))
        wait_for("the dialog to close", lambda: dialog not in find_windows("^Options$"), 5)
        time.sleep(0.3)
        unsorted = human_cards(capture(self.table))
        faces = sorted(tuple(card) for card in before if card is not None)
        check(sorted(tuple(card) for card in unsorted if card is not None) == faces,
              "the row keeps its cards")
        check(unsorted != before, "\"Sort my cards\" turned off lays the row out again at once")
        with open(os.path.join(self.workdir, "Settings", "Velmarino", "Velmarino",
                               "SortMyCards")) as setting:
            check(setting.read().strip() == "0", "OK stores \"Sort my cards\" turned off")

    def check_exit_keys(self):
        for key, name in (("Return", "Return (NO has the focus)"), ("Escape", "Escape")):
            box = self.open_question(lambda: click(self.table, EXIT_BUTTON))
            self.keys(key)
            wait_for("the question to close", lambda: box not in find_windows(EXIT_TITLE), 5)
            time.sleep(0.3)
            check(self.alive(), "EXIT, then %s keeps the game" % name)
            check(human_cards(capture(self.table)) != [None] * 10, "the hand is still there")

    def open_abandon_question(self):
        before = set(find_windows("^Cancel$"))
        click(self.table, START_BUTTON)
        boxes = wait_for("the abandon question",
                         lambda: [w for w in find_windows("^Cancel$") if w not in before], 5)
        wait_for("the question's paint", lambda: self.box_painted(boxes[0]), 5)
        return boxes[0]

    def check_abandon(self):
        box = self.open_abandon_question()
        check(True, "CANCEL asks before the match is abandoned")
        click(box, NO_BUTTON)
        wait_for("the question to close", lambda: box not in find_windows("^Cancel$"), 5)
        time.sleep(0.3)
        check(not self.cancelled(capture(self.table)), "START, CANCEL, NO keeps the match")
        box = self.open_abandon_question()
        click(box, YES_BUTTON)
        wait_for("the cancelled table", lambda: self.cancelled(capture(self.table)), 5)
        check(True, "CANCEL, YES ends the match")

    def check_exit_and_yes(self):
        box = self.open_question(lambda: click(self.table, EXIT_BUTTON))
        click(box, YES_BUTTON)
        try:
            status = self.game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within 10 seconds after YES")
        check(status == 0, "YES ends the program with status 0 (got %d)" % status)
        time.sleep(0.3)
        check(find_windows("^Velmarino - ") == [] and find_windows(EXIT_TITLE) == [],
              "no window of the program is left")

    def check_no_children_left(self):
        # This script is the child subreaper: every orphan of the program
        # became its child. Sounds end at once (the stand-in only appends a
        # line), so anything still there after a moment was left behind.
        def leftovers():
            reap_zombies()
            mine = []
            for entry in os.listdir("/proc"):
                if not entry.isdigit() or int(entry) == self.openbox.pid:
                    continue
                try:
                    with open("/proc/%s/stat" % entry) as stat:
                        fields = stat.read().rsplit(")", 1)[1].split()
                except OSError:
                    continue
                if int(fields[1]) == os.getpid():
                    mine.append(int(entry))
            return mine

        deadline = time.monotonic() + 3
        while leftovers() and time.monotonic() < deadline:
            time.sleep(0.1)
        check(leftovers() == [], "no child process of the program is left")

    def check_log_and_sounds(self):
        try:
            with open(os.path.join(self.workdir, "log.txt")) as log:
                text = log.read()
        except FileNotFoundError:
            text = ""
        check("a line of an earlier run" not in text, "the log of the earlier run was removed")
        with open(os.path.join(self.workdir, "stdout.txt")) as output:
            echoed = output.read()
        failures = [line for line in (text + echoed).splitlines()
                    if "ERRORE" in line or "Errore" in line or "WARNING" in line]
        check(failures == [], "the program reported no error or warning: %s" % failures)
        calls = self.aplay_calls()
        check(calls and all(call == "Data/beep.wav" for call in calls),
              "every sound was a beep through aplay (%d)" % len(calls))

    # The screenshot for the README: the table in the middle of a hand.
    def screenshot(self, path):
        click(self.table, START_BUTTON)
        wait_for("the deal", lambda: self.deal_shows_faces(capture(self.table)), 5)
        deadline = time.monotonic() + 120
        # Three cards on the trick; after a hand without that moment, two.
        wanted = 3
        while time.monotonic() < deadline:
            shot = capture(self.table)
            left = sum(1 for card in human_cards(shot) if card is not None)
            bars = any(playable_bar_under(shot, slot) for slot in range(10))
            if left <= 7 and trick_count(shot) >= wanted and bars:
                shot.write_png(path, self.options.crop)
                print("wrote " + path)
                return
            # A hand where the human never plays fourth ends: the next one
            # is dealt, and the human's turn as third will do.
            if hand_panel_shown(shot):
                wanted = 2
                click(self.table, CONTINUE_BUTTON)
                wait_for("the next deal", lambda: self.deal_shows_faces(capture(self.table)), 5)
                continue
            # Past the third card the human plays only to bring the next
            # trick along, until the human's turn comes with three cards out.
            if left > 7 or (bars and trick_count(shot) < wanted):
                self.click_remaining_cards(shot)
            time.sleep(0.1)
        raise Failure("the hand did not reach its middle in time")

    # The README's picture of a maximised table: the middle of a hand as
    # above, then the window manager maximises the window and the whole
    # screen is written once the table has been drawn at its new size.
    def maximised_shot(self, path):
        self.screenshot(os.devnull)
        run(["wmctrl", "-i", "-r", hex(self.table), "-b", "add,maximized_vert,maximized_horz"])
        wait_for("the maximised window", lambda: capture(self.table).width > 800 * SCALE, 5)
        time.sleep(1)
        capture_screen().write_png(path)
        print("wrote " + path)

    # The README's picture of a trick being taken: the human plays on until
    # a finished trick lies on the table with its taker framed.
    def trick_shot(self, path):
        click(self.table, START_BUTTON)
        wait_for("the deal", lambda: self.deal_shows_faces(capture(self.table)), 5)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            shot = capture(self.table)
            left = sum(1 for card in human_cards(shot) if card is not None)
            if left <= 8 and trick_count(shot) == 4 and self.taker_framed(shot):
                shot.write_png(path, self.options.crop)
                print("wrote " + path)
                return
            if trick_count(shot) < 4:
                self.click_remaining_cards(shot)
            time.sleep(0.03)
        raise Failure("no finished trick was seen in time")

    @staticmethod
    def taker_framed(shot):
        # The taker's frame is yellow along the edges of its card.
        return any(shot.pixel(place[0] + CARD_W // 2, place[1] + 1) == YELLOW
                   and shot.pixel(place[0] + 1, place[1] + CARD_H // 2) == YELLOW
                   for place in TRICK_PLACES)

    def open_options(self):
        click(self.table, OPTIONS_BUTTON)
        dialog = wait_for("the Options dialog", lambda: find_windows("^Options$"), 5)[0]
        wait_for("the dialog's paint", lambda: capture(dialog).pixel(2, 2) == (0xAA, 0xAA, 0xAA), 5)
        return dialog

    def sounds_setting(self):
        path = os.path.join(self.workdir, "Settings", "Velmarino", "Velmarino", "Sounds")
        try:
            with open(path) as setting:
                return setting.read().strip()
        except FileNotFoundError:
            return None

    def check_options(self, shot_path):
        dialog = self.open_options()
        check(True, "OPTIONS opens the dialog titled \"Options\"")
        if shot_path:
            time.sleep(0.3)
            x, y, _ = window_info(self.table)
            capture_screen().write_png(shot_path, (x, y, 800, 600))
            print("wrote " + shot_path)
        click(dialog, SOUNDS_CHECK)
        time.sleep(0.2)
        click(dialog, OPTIONS_OK)
        wait_for("the dialog to close", lambda: dialog not in find_windows("^Options$"), 5)
        check(self.sounds_setting() == "0", "OK stores the sounds turned off")

    def check_options_after_restart(self):
        beeps = len(self.aplay_calls())
        dialog = self.open_options()
        click(self.table, BACKGROUND)
        time.sleep(0.8)
        check(len(self.aplay_calls()) == beeps, "after a restart the sounds stay off: no beep")
        run(["xdotool", "key", "--window", str(dialog), "Escape"])
        wait_for("the dialog to close", lambda: dialog not in find_windows("^Options$"), 5)

    def check_rules_page(self):
        run(["xdotool", "mousemove", "--window", str(self.table), "40", "40"])
        run(["xdotool", "windowfocus", "--sync", str(self.table)])
        run(["xdotool", "key", "--window", str(self.table), "F1"])
        page = wait_for("the Rules page", lambda: find_windows("^Rules$"), 5)[0]
        check(True, "F1 opens the page titled \"Rules\"")
        wait_for("the page's paint", lambda: capture(page).pixel(2, 2) == (0xAA, 0xAA, 0xAA), 5)
        run(["xdotool", "windowfocus", "--sync", str(page)])
        run(["xdotool", "key", "--window", str(page), "Escape"])
        wait_for("the page to close", lambda: page not in find_windows("^Rules$"), 5)
        check(True, "Escape closes the Rules page")

    # The table after each step, once it has come to rest.
    def resting_capture(self):
        previous = capture(self.table)
        while True:
            time.sleep(1.6)
            current = capture(self.table)
            if current.data == previous.data:
                return current
            previous = current

    def shots(self, folder):
        os.makedirs(folder, exist_ok=True)
        steps = [0]

        def shoot():
            shot = self.resting_capture()
            shot.write_png(os.path.join(folder, "step%02d.png" % steps[0]))
            steps[0] += 1
            return shot

        shoot()
        click(self.table, START_BUTTON)
        slot = 0
        while steps[0] < 60:
            shot = shoot()
            if hand_panel_shown(shot):
                break
            present = [s for s in range(10) if card_present(shot, human_card(s))]
            slot = slot % len(present)
            click(self.table, (human_card(present[slot])[0] + CARD_W // 2, HUMAN_ROW_Y + CARD_H // 2))
            after = self.resting_capture()
            if sum(1 for s in range(10) if card_present(after, human_card(s))) == len(present):
                slot += 1
            else:
                slot = 0
        click(self.table, CONTINUE_BUTTON)
        shoot()
        print("wrote %d steps into %s" % (steps[0], folder))

    # The match kept over the end of the program.
    def record_path(self):
        return os.path.join(self.workdir, "Settings", "Velmarino", "Velmarino", "Match.jsonl")

    def write_setting(self, name, value):
        folder = os.path.join(self.workdir, "Settings", "Velmarino", "Velmarino")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), "w") as setting:
            setting.write(value + "\n")

    def set_quick_pace(self):
        self.write_setting("PauseTenths", "6")

    def rest_capture(self):
        run(["xdotool", "mousemove", "--window", str(self.table), str(BACKGROUND[0] * SCALE),
             str(BACKGROUND[1] * SCALE)])
        previous = capture(self.table)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            time.sleep(0.8)
            current = capture(self.table)
            if current.data == previous.data:
                return current
            previous = current
        raise Failure("the table did not come to rest")

    def reach_human_turn(self, trick_cards=None):
        """Plays on (the human's first card that the rules allow) until it is
        the human's turn with trick_cards on the trick (any number when None),
        the table at rest."""
        deadline = time.monotonic() + 100
        while time.monotonic() < deadline:
            shot = capture(self.table)
            if hand_panel_shown(shot):
                wanted = 2
                click(self.table, CONTINUE_BUTTON)
                time.sleep(0.5)
                continue
            bars = [slot for slot in range(10) if playable_bar_under(shot, slot)]
            if bars and (trick_cards is None or trick_count(shot) == trick_cards):
                # A click leaves the focus frame on the button it pressed
                # (START, when no card was played yet); the focus is no part
                # of the match, and a restarted program gives it to no
                # button. A click on the bare table takes it off, so the
                # table left is the one a restart can bring back.
                click(self.table, BACKGROUND)
                shot = self.rest_capture()
                if any(playable_bar_under(shot, slot) for slot in range(10)):
                    return shot
            elif bars:
                click(self.table, (human_card(bars[0])[0] + CARD_W // 2, HUMAN_ROW_Y + CARD_H // 2))
            time.sleep(0.15)
        raise Failure("the human's turn with %s cards on the trick did not come" % trick_cards)

    def resume_with_return(self, left, what):
        self.start_game()
        box = wait_for("the question to take the match up", lambda: find_windows("^Resume$"), 10)[0]
        wait_for("the question's paint", lambda: self.box_painted(box), 5)
        run(["xdotool", "windowactivate", "--sync", str(box)])
        run(["xdotool", "key", "--window", str(box), "Return"])
        wait_for("the question to close", lambda: box not in find_windows("^Resume$"), 5)
        check(True, "after %s the next start asks to resume; Return (YES has the focus) answers"
              % what)
        if left is not None:
            now = self.rest_capture()
            differing = 0 if now.data == left.data else sum(
                1 for y in range(600) for x in range(800)
                if not same_table_pixel(now.pixel(x, y), left.pixel(x, y), y))
            if differing:
                self.keep_difference(left, now, what)
            check(differing == 0, "the table is back as it was, pixel for pixel (%d differ)"
                  % differing)

    # Both tables as PNGs in the working folder, and where they differ, so
    # that a failed comparison can be looked at.
    def keep_difference(self, left, now, what):
        name = re.sub("[^a-z0-9]+", "-", what.lower())
        left.write_png(os.path.join(self.workdir, "left-%s.png" % name))
        now.write_png(os.path.join(self.workdir, "resumed-%s.png" % name))
        with open(os.path.join(self.workdir, "differ-%s.txt" % name), "w") as out:
            for y in range(600):
                for x in range(800):
                    if not same_table_pixel(now.pixel(x, y), left.pixel(x, y), y):
                        out.write("%d %d %s %s\n" % (x, y, left.pixel(x, y), now.pixel(x, y)))

    def kill_game(self):
        os.kill(self.game.pid, signal.SIGKILL)
        self.game.wait(timeout=10)
        wait_for("the table window to go", lambda: not find_windows("^Velmarino - "), 5)

    def check_resume(self):
        click(self.table, START_BUTTON)
        wait_for("the deal", lambda: self.deal_shows_faces(capture(self.table)), 5)
        left = self.reach_human_turn(3)
        check(trick_count(left) == 3, "three cards lie on the trick at the human's turn")
        box = self.open_question(lambda: run(["wmctrl", "-i", "-c", hex(self.table)]))
        click(box, YES_BUTTON)
        status = self.game.wait(timeout=10)
        check(status == 0, "the window manager's close with YES ends the program (status %d)"
              % status)
        check(os.path.exists(self.record_path()), "the match is kept on disk")
        self.resume_with_return(left, "the close with YES")
        check(trick_count(capture(self.table)) == 3, "the same three cards are on the trick")

        for kill in range(2):
            shot = capture(self.table)
            bars = [slot for slot in range(10) if playable_bar_under(shot, slot)]
            if bars:
                click(self.table, (human_card(bars[0])[0] + CARD_W // 2, HUMAN_ROW_Y + CARD_H // 2))
            left = self.reach_human_turn()
            self.kill_game()
            self.resume_with_return(left, "kill -9 at the human's turn")
        # In the middle of the computers' play: the table that comes back is
        # the one at the kill or the one of the card being written.
        shot = capture(self.table)
        bars = [slot for slot in range(10) if playable_bar_under(shot, slot)]
        if bars:
            click(self.table, (human_card(bars[0])[0] + CARD_W // 2, HUMAN_ROW_Y + CARD_H // 2))
        time.sleep(0.9)
        self.kill_game()
        self.resume_with_return(None, "kill -9 while the computers play")
        shot = capture(self.table)
        check(any(card is not None for card in human_cards(shot)) or trick_count(shot) > 0
              or hand_panel_shown(shot), "the match is on the table again")

        box = self.open_question(lambda: click(self.table, EXIT_BUTTON))
        click(box, YES_BUTTON)
        check(self.game.wait(timeout=10) == 0, "EXIT and YES end the program")
        check(os.path.exists(self.record_path()), "EXIT keeps the match")
        self.start_game()
        box = wait_for("the question to take the match up", lambda: find_windows("^Resume$"), 10)[0]
        wait_for("the question's paint", lambda: self.box_painted(box), 5)
        click(box, NO_BUTTON)
        wait_for("the question to close", lambda: box not in find_windows("^Resume$"), 5)
        time.sleep(0.5)
        check(self.cancelled(capture(self.table)), "NO leaves an empty table")
        check(not os.path.exists(self.record_path()), "and gives the match up")

    def stop(self):
        for process in (self.game, self.openbox):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=5)


def reap_zombies():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def become_subreaper():
    PR_SET_CHILD_SUBREAPER = 36
    libc = ctypes.CDLL(None, use_errno=True)
    return libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velmarino", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--workdir", required=True)
    parser.add_argument("--screenshot")
    parser.add_argument("--keyboard", action="store_true",
                        help="play a hand and answer the questions from the keyboard")
    parser.add_argument("--shots")
    parser.add_argument("--scale", type=int, default=0)
    parser.add_argument("--dpi", type=int, default=0,
                        help="with --scale: set Xft.dpi and let the program choose the scale")
    parser.add_argument("--crop", type=lambda text: tuple(int(v) for v in text.split(",")),
                        help="with --screenshot: only the logical rectangle x,y,w,h")
    parser.add_argument("--scores-shot")
    parser.add_argument("--maximised-shot")
    parser.add_argument("--trick-shot")
    parser.add_argument("--options", action="store_true")
    parser.add_argument("--sorted", action="store_true",
                        help="with the row sorted, a digit plays the card shown in its slot")
    parser.add_argument("--options-shot")
    parser.add_argument("--resume", action="store_true",
                        help="check that a match survives the end of the program")
    parser.add_argument("--time-limit", type=int, default=150)
    parser.add_argument("--animate", action="store_true",
                        help="with the cards moving (\"Animate cards\" on)")
    options = parser.parse_args()
    global SCALE
    SCALE = options.scale or 1
    # The program runs in the working directory made for it.
    options.velmarino = os.path.abspath(options.velmarino)
    options.data = os.path.abspath(options.data)
    if not os.environ.get("DISPLAY"):
        print("DISPLAY is not set: run this on an X server (Xvfb).", file=sys.stderr)
        return 1
    for tool in ("xdotool", "xwd", "xwininfo", "xprop", "wmctrl", "openbox"):
        if not shutil.which(tool):
            print("The tool %s is missing (test.sh installs it)." % tool, file=sys.stderr)
            return 1

    def out_of_time(signum, frame):
        raise Failure("the whole run took longer than %d seconds" % options.time_limit)

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(options.time_limit)
    subreaper = become_subreaper()
    session = Session(options)
    status = 0
    try:
        session.prepare_workdir()
        session.start_window_manager()
        if options.resume:
            session.set_quick_pace()
        if options.sorted:
            session.choose_sorted_row()
        session.start_game()
        if options.shots:
            session.shots(options.shots)
            session.check_exit_and_yes()
        elif options.keyboard:
            session.check_start_up()
            session.play_hand_by_keyboard()
            session.check_exit_keys()
            session.check_abandon()
            session.check_exit_and_yes()
            print("end to end, keyboard%s: all checks passed"
                  % (" at scale %d" % SCALE if options.scale else ""))
        elif options.sorted:
            session.check_start_up()
            session.check_sorted_row_by_keys()
            session.check_exit_and_yes()
            print("end to end: the sorted row plays from the keyboard")
        elif options.scale and not options.screenshot:
            session.check_start_up()
            session.check_start_deals()
            session.play_hand_by_clicking()
            session.check_exit_and_yes()
            print("end to end at scale %d: all checks passed" % SCALE)
        elif options.resume:
            session.check_start_up()
            session.check_resume()
            session.check_exit_and_yes()
            print("end to end: the match survives the end of the program")
        elif options.scores_shot:
            session.scores_shot(options.scores_shot)
            session.stop()
        elif options.options or options.options_shot:
            session.check_options(options.options_shot)
            session.check_exit_and_yes()
            session.start_game()
            session.check_options_after_restart()
            session.check_rules_page()
            session.check_exit_and_yes()
            print("end to end: options checks passed")
        elif options.maximised_shot:
            session.check_start_up()
            session.maximised_shot(options.maximised_shot)
            session.stop()
        elif options.trick_shot:
            session.check_start_up()
            session.trick_shot(options.trick_shot)
            session.stop()
        elif options.screenshot:
            session.check_start_up()
            session.screenshot(options.screenshot)
            session.check_exit_and_yes()
        else:
            session.check_start_up()
            session.check_scores()
            session.check_start_deals()
            session.play_hand_by_clicking()
            session.check_continue_deals()
            session.check_exit_and_no()
            session.check_close_button()
            session.check_exit_and_yes()
            if subreaper:
                session.check_no_children_left()
            session.check_log_and_sounds()
            print("end to end: all checks passed")
    except Exception as failure:
        print("FAILED: %s" % failure, flush=True)
        status = 1
        try:
            if session.table:
                capture(session.table).write_png(os.path.join(session.workdir, "failure.png"))
                print("the table at the failure: " + os.path.join(session.workdir, "failure.png"))
        except Exception:
            pass
    finally:
        signal.alarm(0)
        session.stop()
        reap_zombies()
    return status


if __name__ == "__main__":
    sys.exit(main())
