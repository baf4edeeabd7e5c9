#!/usr/bin/env python3
"""The cards that move, end to end under openbox, on the X display in DISPLAY.

Plays the same first hand twice with a fixed deal (a preloaded clock), once
with "Animate cards" off and once with it on, each time clicking the first
card the rules allow whenever the human is to play. Both runs must give the
same cards and tricks (the record of the running match, line for line) and
the same timing: the events that the computer seats and the step make come
as long after the one before them as without the moves (the median of the
differences within 30 ms, the timer's tick; a few single events may differ
by more on a busy machine, in either run; when more do, the pair of runs is
played again, at most three times), so no computer card comes later.

In the run with the moves, the table is grabbed again and again while the
computers play, and every grab must be a whole frame: the table at rest
before or after a change, or that table with the moving cards laid over it,
each card whole, at a place on its way:
  - a played card gliding to its trick place (which stays empty until it
    lands): the grab equals the table after the change everywhere but the
    trick place and one card-sized rectangle that shows the card's face;
  - a taken trick sliding towards its taker: the grab equals the table after
    the collection everywhere but four cards at the same point of their ways
    from the trick places, each showing its face where no later card covers
    it.
A grab that is neither is written as a PNG and fails the run. The run also
fails when it saw no card on its way, so the moves were really there.

Uses tests/e2e/play_e2e.py for the session, the clicks and the captures.
"""

import argparse
import math
import os
import signal
import subprocess
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_e2e as e2e  # noqa: E402

W, H = e2e.CARD_W, e2e.CARD_H
TRICKS = e2e.TRICK_PLACES
# The middle of each seat's hand (the mean of its ten places, rounded down),
# where a taken trick heads.
HAND_MIDDLES = [(20, 182), (202, 80), (400, 182), (312, e2e.HUMAN_ROW_Y)]
SLIDE_PERCENT = 70
MOVE_MILLISECONDS = 200
# The card's outer pixels may carry the taker's frame.
INSET = 3
# How long equal grabs must go on for a table at rest (three frames of a
# move at 60 a second would all differ).
REST_SECONDS = 0.05
# The step's timer ticks every 30 ms; the record file is read every 2 ms. A
# machine busy with other work delays a few events of either run by more.
MEDIAN_TOLERANCE = 0.03
TOLERANCE = 0.12
OUTLIERS = 3
ATTEMPTS = 3
PACE_TENTHS = "6"


def lround(value):
    return int(math.floor(value + 0.5)) if value >= 0 else -int(math.floor(-value + 0.5))


def towards(start, end, percent):
    def part(d):
        return (abs(d) * percent // 100) * (1 if d >= 0 else -1)
    return (start[0] + part(end[0] - start[0]), start[1] + part(end[1] - start[1]))


class Frame:
    """A grab's rows as bytes, for quick comparison."""

    def __init__(self, shot):
        self.shot = shot
        self.width, self.height = shot.width, shot.height
        line, start = shot.bytes_per_line, shot.offset
        self.rows = [shot.data[start + y * line:start + y * line + 4 * self.width]
                     for y in range(self.height)]

    def same(self, other):
        return self.rows == other.rows

    def span(self, y, x0, x1):
        x0, x1 = max(0, x0), min(self.width, x1)
        return self.rows[y][4 * x0:4 * x1] if x1 > x0 else b""


def covered_spans(rects, y, width):
    """The x intervals the rectangles cover on row y, merged."""
    spans = sorted((max(0, x), min(width, x + w)) for x, ry, w, h in rects if ry <= y < ry + h)
    merged = []
    for x0, x1 in spans:
        if merged and x0 <= merged[-1][1]:
            merged[-1] = (merged[-1][0], max(merged[-1][1], x1))
        elif x1 > x0:
            merged.append((x0, x1))
    return merged


def equal_outside(frame, rest, rects):
    """True when the two grabs agree on every pixel outside the rectangles."""
    for y in range(frame.height):
        if frame.rows[y] == rest.rows[y]:
            continue
        x = 0
        for x0, x1 in covered_spans(rects, y, frame.width) + [(frame.width, frame.width)]:
            if frame.span(y, x, x0) != rest.span(y, x, x0):
                return False
            x = x1
    return True


def face_shows(frame, at, picture, picture_at, above):
    """The card picture (the grab picture, its card at picture_at) shows at `at`,
    inside its outer pixels and where no rectangle of `above` covers it."""
    for dy in range(INSET, H - INSET):
        y = at[1] + dy
        if not 0 <= y < frame.height:
            return False
        py = picture_at[1] + dy
        x = at[0] + INSET
        end = at[0] + W - INSET
        for x0, x1 in covered_spans(above, y, frame.width) + [(end, end)]:
            x0, x1 = max(x0, x), max(x1, x)
            stop = min(x0, end)
            if stop > x:
                left = picture_at[0] + (x - at[0])
                if frame.span(y, x, stop) != picture.span(py, left, left + stop - x):
                    return False
            x = x1
            if x >= end:
                break
    return True


def card_on(frame, place):
    return frame.shot.pixel(place[0] + W // 2, place[1] + H // 2) != e2e.TABLE_GREEN


class FrameChecker:
    """Sorts the grabs into tables at rest and the grabs between them, kept
    compressed while the hand runs; check explains each grab afterwards, so
    the checking takes no time from the program while it plays."""

    def __init__(self, folder):
        self.folder = folder
        # ("reset",), ("rest", data) or ("grab", data), in the order seen.
        self.sequence = []
        self.run_data = None
        self.run_first = self.run_last = 0.0
        self.run_rests = False
        self.glides = self.slides = self.rests = 0
        self.failures = []

    def reset(self):
        """A new stretch of grabs: nothing before it is compared with it."""
        self.end_run()
        self.sequence.append(("reset",))
        self.run_data = None

    def end_run(self):
        if self.run_data is not None and not self.run_rests:
            self.sequence.append(("grab", zlib.compress(self.run_data, 1)))

    def take(self, shot, now):
        if self.run_data is not None and shot.data == self.run_data:
            self.run_last = now
        else:
            self.end_run()
            self.run_data, self.run_first, self.run_last = shot.data, now, now
            self.run_rests = False
        # No frame of a move stays for three frames of the motion.
        if not self.run_rests and self.run_last - self.run_first >= REST_SECONDS:
            self.run_rests = True
            self.sequence.append(("rest", zlib.compress(shot.data, 1)))

    def check(self):
        self.end_run()
        rest, pending = None, []
        for entry in self.sequence:
            if entry[0] == "reset":
                rest, pending = None, []
            elif entry[0] == "grab":
                pending.append(entry[1])
            else:
                after = Frame(e2e.Shot(zlib.decompress(entry[1])))
                self.rests += 1
                if rest is not None:
                    for data in pending:
                        self.explain(Frame(e2e.Shot(zlib.decompress(data))), rest, after)
                rest, pending = after, []

    def explain(self, frame, before, after):
        if frame.same(before) or frame.same(after):
            return
        if all(card_on(before, place) for place in TRICKS) \
                and not any(card_on(after, place) for place in TRICKS):
            if self.slide(frame, before, after):
                self.slides += 1
                return
        landed = [place for place in TRICKS if card_on(after, place) and not card_on(before, place)]
        if len(landed) == 1 and self.glide(frame, after, landed[0]):
            self.glides += 1
            return
        self.fail(frame, "a grab that is neither at rest nor a whole card on its way",
                  before, after)

    def glide(self, frame, after, place):
        destination = (place[0], place[1], W, H)
        left, right, top, bottom = frame.width, -1, frame.height, -1
        for y in range(frame.height):
            if frame.rows[y] == after.rows[y]:
                continue
            span = differing_pixels(frame, after, y, destination)
            if span:
                left, right = min(left, span[0]), max(right, span[1])
                top, bottom = min(top, y), max(bottom, y)
        if right < 0:
            # Nothing differs outside the trick place: the card is on it.
            return face_shows(frame, place, after, place, [])
        if right - left >= W or bottom - top >= H:
            return False
        for y in range(bottom - H + 1, top + 1):
            for x in range(right - W + 1, left + 1):
                if face_shows(frame, (x, y), after, place, []) \
                        and equal_outside(frame, after, [destination, (x, y, W, H)]):
                    return True
        return False

    def slide(self, frame, before, after):
        for winner in range(4):
            target = towards(TRICKS[winner], HAND_MIDDLES[winner], SLIDE_PERCENT)
            # All four move on one clock, in whole milliseconds, eased as the
            # program eases them.
            for elapsed in range(MOVE_MILLISECONDS):
                rest = 1.0 - elapsed / MOVE_MILLISECONDS
                e = 1.0 - rest * rest * rest
                points = [(x + lround((target[0] - x) * e), y + lround((target[1] - y) * e))
                          for x, y in TRICKS]
                if self.slide_matches(frame, before, after, points):
                    return True
        return False

    @staticmethod
    def slide_matches(frame, before, after, points):
        rects = [(x, y, W, H) for x, y in points]
        for i in (3, 2, 1, 0):
            if not face_shows(frame, points[i], before, TRICKS[i], rects[i + 1:]):
                return False
        return equal_outside(frame, after, rects)

    def fail(self, frame, why, before, after):
        """Writes the grab and the tables at rest around it."""
        path = os.path.join(self.folder, "frame-%d.png" % len(self.failures))
        frame.shot.write_png(path)
        before.shot.write_png(path.replace(".png", "-before.png"))
        after.shot.write_png(path.replace(".png", "-after.png"))
        if os.environ.get("ANIMATION_E2E_KEEP"):
            for shot, name in ((frame.shot, ""), (before.shot, "-before"), (after.shot, "-after")):
                with open(path.replace(".png", name + ".xwd"), "wb") as out:
                    out.write(shot.data)
        self.failures.append("%s: %s" % (why, path))


def differing_pixels(frame, rest, y, rect):
    """The first and last pixel of row y where the grabs differ outside rect."""
    one, other = bytearray(frame.rows[y]), bytearray(rest.rows[y])
    x, ry, w, h = rect
    if ry <= y < ry + h:
        x0, x1 = 4 * max(0, x), 4 * min(frame.width, x + w)
        one[x0:x1] = bytes(x1 - x0)
        other[x0:x1] = bytes(x1 - x0)
    bits = int.from_bytes(one, "big") ^ int.from_bytes(other, "big")
    if not bits:
        return None
    length = len(one)
    first = length - (bits.bit_length() + 7) // 8
    last = length - 1 - ((bits & -bits).bit_length() - 1) // 8
    return first // 4, last // 4


class RecordWatch(threading.Thread):
    """Notes the time at which each line of the match record appears."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.path = path
        self.lines = []
        self.done = threading.Event()

    def run(self):
        seen = b""
        while not self.done.is_set():
            try:
                with open(self.path, "rb") as record:
                    data = record.read(1 << 20)
            except FileNotFoundError:
                data = b""
            if len(data) > len(seen) and data.startswith(seen):
                # The time of the write itself, however late this thread
                # looks.
                try:
                    now = os.stat(self.path).st_mtime_ns / 1e9
                except FileNotFoundError:
                    continue
                complete = data[:data.rfind(b"\n") + 1]
                for line in complete[len(seen):].splitlines():
                    self.lines.append((now, line.decode()))
                seen = complete
            time.sleep(0.002)


def start_with_fixed_clock(session, clock):
    saved = dict(os.environ)
    os.environ["LD_PRELOAD"] = clock
    # A sanitizer build wants its runtime first; the clock has no part in it.
    asan = os.environ.get("ASAN_OPTIONS", "")
    os.environ["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "verify_asan_link_order=0"
    try:
        session.start_game()
    finally:
        os.environ.clear()
        os.environ.update(saved)


def play_first_hand(session, checker):
    """START, then the first allowed card at each of the human's turns; grabs
    for the checker while the computers play."""
    watch = RecordWatch(session.record_path())
    watch.start()
    e2e.click(session.table, e2e.START_BUTTON)
    clicked = time.monotonic()
    deadline = clicked + 100
    grabbing = False
    try:
        while time.monotonic() < deadline:
            shot = e2e.capture(session.table)
            if e2e.hand_panel_shown(shot):
                break
            bars = [slot for slot in range(10) if e2e.playable_bar_under(shot, slot)]
            since = time.monotonic() - clicked
            if bars and since > 0.3:
                grabbing = False
                slot = bars[0]
                e2e.click(session.table, (e2e.human_card(slot)[0] + W // 2,
                                          e2e.HUMAN_ROW_Y + H // 2))
                clicked = time.monotonic()
            elif checker and not bars and since > 0.45:
                if not grabbing:
                    checker.reset()
                    grabbing = True
                checker.take(shot, time.monotonic())
                # Room for the program on a machine with few cores.
                time.sleep(0.004)
            elif not checker:
                time.sleep(0.01)
        else:
            raise e2e.Failure("the hand did not end within 100 seconds")
        time.sleep(0.3)
    finally:
        watch.done.set()
        watch.join(timeout=5)
    return watch.lines


def run_hand(options, animate, clock, checker):
    folder = os.path.join(options.workdir, "on" if animate else "off")
    session_options = argparse.Namespace(workdir=folder, data=options.data,
                                         velmarino=options.velmarino, dpi=0, scale=0,
                                         animate=animate)
    session = e2e.Session(session_options)
    try:
        session.prepare_workdir()
        session.write_setting("PauseTenths", PACE_TENTHS)
        session.start_window_manager()
        start_with_fixed_clock(session, clock)
        return play_first_hand(session, checker)
    finally:
        session.stop()
        e2e.reap_zombies()


def is_human_play(line):
    return '"type":"play"' in line and '"seat":4' in line


def compare_timing(off, on):
    """The gap before each event of the computers and the step, in both runs:
    None when they agree, else what differs. A move that held the step back
    would show in every gap; a busy machine shows in a few, in either run."""
    differences = []
    for k in range(1, len(off)):
        if is_human_play(off[k][1]):
            continue
        gap_off = off[k][0] - off[k - 1][0]
        gap_on = on[k][0] - on[k - 1][0]
        differences.append((gap_on - gap_off, k, off[k][1][:40], gap_on, gap_off))
    ordered = sorted(d[0] for d in differences)
    median = ordered[len(ordered) // 2]
    outliers = [d for d in differences if abs(d[0]) > TOLERANCE]
    if abs(median) <= MEDIAN_TOLERANCE and len(outliers) <= OUTLIERS:
        return None
    return ("median difference of %d gaps %.3f s; %d differ by more than %.2f s: %s"
            % (len(ordered), median, len(outliers), TOLERANCE,
               ", ".join("event %d (%s) %.3f s with the moves, %.3f s without" % d[1:]
                         for d in outliers[:4])))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velmarino", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--workdir", required=True)
    parser.add_argument("--time-limit", type=int, default=400)
    options = parser.parse_args()
    options.velmarino = os.path.abspath(options.velmarino)
    options.data = os.path.abspath(options.data)
    options.workdir = os.path.abspath(options.workdir)
    if not os.environ.get("DISPLAY"):
        print("DISPLAY is not set: run this on an X server (Xvfb).", file=sys.stderr)
        return 1

    def out_of_time(signum, frame):
        raise e2e.Failure("the whole run took longer than %d seconds" % options.time_limit)

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(options.time_limit)
    os.makedirs(options.workdir, exist_ok=True)
    clock = os.path.join(options.workdir, "fixed-clock.so")
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                          "stepshots", "fixed-clock.c")
    try:
        subprocess.run(["cc", "-shared", "-fPIC", "-o", clock, source], check=True, timeout=60)
        # A machine busy with other work can hold either run back for a
        # while; the pair is played again then, up to ATTEMPTS times.
        for attempt in range(1, ATTEMPTS + 1):
            off = run_hand(options, False, clock, None)
            checker = FrameChecker(options.workdir)
            on = run_hand(options, True, clock, checker)
            checker.check()
            e2e.check([line for _, line in on] == [line for _, line in off],
                      "with the moves the hand has the same %d events (cards and tricks)"
                      % len(off))
            differs = compare_timing(off, on)
            if not differs:
                break
            print("the timing differs (%s), attempt %d of %d" % (differs, attempt, ATTEMPTS))
        e2e.check(not differs, "the events of the computers and the step come with the moves "
                  "when they come without")
        e2e.check(not checker.failures, "every grab is a whole frame: "
                  + ("; ".join(checker.failures[:3]) or "%d tables at rest" % checker.rests))
        # About 200 ms on the way, grabbed every 20 to 30 ms: several grabs of
        # each move, unless the moves were cut short.
        computer_cards = sum(1 for _, line in on if '"play"' in line and not is_human_play(line))
        e2e.check(checker.glides >= 2 * computer_cards and checker.slides >= 6,
                  "the grabs caught cards on their way: %d grabs of %d glides, %d of slides"
                  % (checker.glides, computer_cards, checker.slides))
        print("end to end, cards that move: all checks passed")
        return 0
    except Exception as failure:
        print("FAILED: %s" % failure, flush=True)
        return 1
    finally:
        signal.alarm(0)


if __name__ == "__main__":
    sys.exit(main())
