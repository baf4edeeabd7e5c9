#!/usr/bin/env python3
"""Three people at one network table, end to end, all on loopback.

Each program runs on an X server of its own (Xvfb, with openbox): a host,
"Marta", and two players who join, "Ada" (plays with the mouse) and "Bob"
(plays from the keyboard); the fourth seat is a computer. The run checks:

- every window's bottom row holds that player's own ten cards, face up, and
  no other window shows any of them; the names stand on the seat labels;
- a card played shows on every table; START is the host's alone;
- the whole match is played to its end on all three tables;
- a second match: Bob's program killed with SIGKILL in the middle of a hand
  is a computer seat on the host within 15 s and the match goes on; Bob
  started again with the same name sits at his seat again and plays on, and
  the match ends;
- the host killed with SIGKILL: each player's table says the connection was
  lost and is the game alone again; both end with status 0 on EXIT and YES,
  and no program is left running.

Uses play_e2e.py's screen helpers. Every wait is bounded.
"""

import argparse
import os
import shutil
import signal
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_e2e as e2e  # noqa: E402
from play_e2e import Failure, check, wait_for  # noqa: E402

CODE = "KMN479"
# Seat labels of seats 1 to 3 (left, top, right); a person's label is wider.
SEAT_LABELS = [(20, 140), (175, 60), (475, 180)]
WIDE_LABEL_PROBE = 70
YELLOW = (0xFF, 0xFF, 0x00)


def free_port():
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


class Screen:
    """An Xvfb with openbox, for one program."""

    def __init__(self, workdir):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise Failure("an Xvfb did not start")
        self.display = ":" + number.decode().strip()
        self.workdir = workdir
        with self:
            ready = os.path.join(workdir, "openbox-ready")
            self.openbox = subprocess.Popen(["openbox", "--sm-disable", "--startup", "touch " + ready],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                            env=dict(os.environ))
            wait_for("openbox on " + self.display, lambda: os.path.exists(ready), 10)

    def __enter__(self):
        self.saved = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = self.display
        return self

    def __exit__(self, *exc):
        os.environ["DISPLAY"] = self.saved or ""

    def close(self):
        for process in (self.openbox, self.xvfb):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()


class Player:
    def __init__(self, name, screen, velmarino, data, arguments):
        self.name = name
        self.screen = screen
        self.workdir = screen.workdir
        self.velmarino = velmarino
        self.arguments = arguments
        self.data = data
        self.process = None
        self.window = None
        self.faces = None

    def prepare(self):
        os.makedirs(os.path.join(self.workdir, "bin"), exist_ok=True)
        if not os.path.exists(os.path.join(self.workdir, "Data")):
            shutil.copytree(self.data, os.path.join(self.workdir, "Data"))
        aplay = os.path.join(self.workdir, "bin", "aplay")
        with open(aplay, "w") as out:
            out.write("#!/bin/sh\nexit 0\n")
        os.chmod(aplay, 0o755)
        # The shortest computer pause of the Options, so the match is quick.
        settings = os.path.join(self.workdir, "Settings", "Velmarino", "Velmarino")
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "PauseTenths"), "w") as out:
            out.write("6\n")

    def start(self):
        self.prepare()
        env = dict(os.environ)
        env["DISPLAY"] = self.screen.display
        env["PATH"] = os.path.join(self.workdir, "bin") + os.pathsep + env.get("PATH", "")
        self.log = os.path.join(self.workdir, "stdout.txt")
        self.process = subprocess.Popen([self.velmarino, "--name", self.name] + self.arguments,
                                        cwd=self.workdir, env=env, stdout=open(self.log, "a"),
                                        stderr=subprocess.STDOUT)
        with self.screen:
            self.window = wait_for(self.name + "'s table", self.find_table, 10)
            wait_for(self.name + "'s first paint",
                     lambda: e2e.capture(self.window).pixel(*e2e.BACKGROUND) == e2e.TABLE_GREEN, 10)

    def find_table(self):
        if self.process.poll() is not None:
            raise Failure("%s's program ended at start-up with status %d" % (self.name, self.process.returncode))
        for window in e2e.find_windows("^Velmarino - "):
            if "Velmarino.exe" in e2e.prop(window, "WM_CLASS"):
                return window
        return None

    def shot(self):
        with self.screen:
            return e2e.capture(self.window)

    def click(self, point):
        with self.screen:
            e2e.click(self.window, point)

    def keys(self, *names):
        with self.screen:
            e2e.run(["xdotool", "windowactivate", "--sync", str(self.window)])
            e2e.run(["xdotool", "key", "--delay", "40"] + list(names))

    def log_text(self):
        with open(self.log, errors="replace") as log:
            return log.read()

    def bottom_faces(self, shot):
        return [tuple(card) if card is not None else None for card in e2e.human_cards(shot)]

    def wide_label(self, shot, seat):
        x, y = SEAT_LABELS[seat - 1]
        return shot.pixel(x + WIDE_LABEL_PROBE, y + 9) == YELLOW

    def trick_faces(self, shot):
        return {tuple(shot.block(x, y, e2e.CARD_W, e2e.CARD_H)) for x, y in e2e.TRICK_PLACES
                if e2e.card_present(shot, (x, y))}

    def play_what_it_can(self, by_keyboard, shot=None):
        """On this player's turn the bars mark the cards the rules allow:
        one of them is played, by a click or by its digit key."""
        shot = shot or self.shot()
        playable = [slot for slot in range(10) if e2e.card_present(shot, e2e.human_card(slot))
                    and e2e.playable_bar_under(shot, slot)]
        if not playable:
            return False
        slot = playable[0]
        if by_keyboard:
            with self.screen:
                e2e.run(["xdotool", "windowactivate", "--sync", str(self.window)])
                e2e.run(["xdotool", "key", "1234567890"[slot]])
        else:
            self.click((e2e.human_card(slot)[0] + e2e.CARD_W // 2, e2e.HUMAN_ROW_Y + e2e.CARD_H // 2))
        return True

    def exit(self):
        self.click(e2e.EXIT_BUTTON)
        with self.screen:
            box = wait_for(self.name + "'s exit question", lambda: e2e.find_windows(e2e.EXIT_TITLE), 5)[0]
            e2e.click(box, e2e.YES_BUTTON)
        self.process.wait(timeout=10)
        return self.process.returncode


def wait_for_deal(players, seconds=20):
    def dealt():
        sets = []
        for player in players:
            faces = [f for f in player.bottom_faces(player.shot()) if f is not None]
            if len(faces) != 10 or len(set(faces)) != 10:
                return None
            sets.append(set(faces))
        return sets
    return wait_for("ten different faces on every bottom row", dealt, seconds, 0.2)


def play_until(players, host, done, seconds, keyboard_player=None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if done():
            return True
        host_shot = host.shot()
        if e2e.hand_panel_shown(host_shot):
            host.click(e2e.CONTINUE_BUTTON)
        for player in players:
            if player.process.poll() is None:
                player.play_what_it_can(player is keyboard_player, host_shot if player is host else None)
        time.sleep(0.05)
    return done()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velmarino", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--workdir", required=True)
    options = parser.parse_args()
    workdir = os.path.abspath(options.workdir)
    shutil.rmtree(workdir, ignore_errors=True)
    port = free_port()
    screens = []
    players = []
    try:
        for name in ("marta", "ada", "bob"):
            os.makedirs(os.path.join(workdir, name))
            screens.append(Screen(os.path.join(workdir, name)))
        host = Player("Marta", screens[0], options.velmarino, options.data,
                      ["--host", str(port), "--bind", "127.0.0.1", "--code", CODE])
        join = ["--join", "127.0.0.1:%d" % port, "--code", CODE]
        ada = Player("Ada", screens[1], options.velmarino, options.data, join)
        bob = Player("Bob", screens[2], options.velmarino, options.data, join)
        players = [host, ada, bob]
        host.start()
        ada.start()
        wait_for("Ada at seat 1", lambda: "took seat 1" in host.log_text(), 10)
        bob.start()
        wait_for("Bob at seat 2", lambda: "took seat 2" in host.log_text(), 10)
        check("KMN479" not in host.log_text() and "KMN479" not in ada.log_text(),
              "the table's code is in no log")

        started = time.monotonic()
        # START is the host's alone: on a player's table it does nothing.
        ada.click(e2e.START_BUTTON)
        time.sleep(0.5)
        check(all(f is not None for f in ada.bottom_faces(ada.shot())) and len(set(ada.bottom_faces(ada.shot()))) == 1,
              "START on a player's table deals nothing")
        host.click(e2e.START_BUTTON)
        sets = wait_for_deal(players)
        check(all(not (sets[i] & sets[j]) for i in range(3) for j in range(i + 1, 3)),
              "each bottom row shows that player's own ten cards, and no other window shows them")
        host_shot, ada_shot, bob_shot = host.shot(), ada.shot(), bob.shot()
        check(host.wide_label(host_shot, 1) and host.wide_label(host_shot, 2)
              and not host.wide_label(host_shot, 3),
              "the host's labels carry the names of Ada (seat 1) and Bob (seat 2); seat 3 is \"PC 3\"")
        # Ada's left is Bob, across from her the computer, on her right Marta.
        check(ada.wide_label(ada_shot, 1) and not ada.wide_label(ada_shot, 2) and ada.wide_label(ada_shot, 3),
              "Ada's labels name Bob on her left and Marta on her right")
        check(bob.wide_label(bob_shot, 2) and bob.wide_label(bob_shot, 3) and not bob.wide_label(bob_shot, 1),
              "Bob's labels name Marta across and Ada on his right")

        # A card played shows on every table.
        def same_trick():
            faces = [p.trick_faces(p.shot()) for p in players]
            return faces[0] if faces[0] and faces[0] == faces[1] == faces[2] else None
        # The moment all three agree counts: a look afterwards may fall
        # between the tables' next cards.
        check(play_until([host, ada, bob], host, lambda: same_trick(), 20, keyboard_player=bob),
              "the cards played lie on the trick places of all three tables")

        over = lambda: all(p.log_text().count("the match is over") >= 1 for p in players)  # noqa: E731
        check(play_until([host, ada, bob], host, over, float(os.environ.get("NETWORK_E2E_MATCH_SECONDS", "240")),
                         keyboard_player=bob),
              "the whole match is played to its end on all three tables (%.0f s)" % (time.monotonic() - started))

        # A second match: Bob's program killed in the middle of a hand.
        time.sleep(0.5)
        host.click(e2e.START_BUTTON)
        wait_for_deal(players)
        play_until([host, ada, bob], host, lambda: sum(1 for f in bob.bottom_faces(bob.shot()) if f) <= 7, 30,
                   keyboard_player=bob)
        bob.process.send_signal(signal.SIGKILL)
        bob.process.wait()
        killed = time.monotonic()
        wait_for("Bob's seat given to the computer", lambda: "seat 2 is gone" in host.log_text(), 15)
        lost_after = time.monotonic() - killed
        check(lost_after < 15, "Bob killed with SIGKILL is a computer seat on the host after %.1f s" % lost_after)
        check(wait_for("the host's label of seat 2", lambda: not host.wide_label(host.shot(), 2), 5),
              "the host's seat 2 label reads \"PC 2\" again")
        bob.start()
        wait_for("Bob back at seat 2", lambda: host.log_text().count("took seat 2") >= 2, 10)
        def own_faces():
            faces = [f for f in bob.bottom_faces(bob.shot()) if f is not None]
            return len(faces) >= 2 and len(set(faces)) == len(faces)
        wait_for("Bob's table as it stands", own_faces, 10)
        check(True, "Bob started again with his name sits at seat 2 and sees his cards as they stand")
        twice = lambda: host.log_text().count("the match is over") >= 2 and ada.log_text().count(  # noqa: E731
            "the match is over") >= 2
        check(play_until([host, ada, bob], host, twice, 240, keyboard_player=bob),
              "the match with the seat lost and taken again ends normally")

        # The host killed: the players are told and play alone again.
        host.process.send_signal(signal.SIGKILL)
        host.process.wait()
        for player in (ada, bob):
            with player.screen:
                wait_for(player.name + "'s message", lambda: e2e.find_windows("^Play with others$"), 20)
            check(player.process.poll() is None, player.name + "'s table says so and goes on alone")
            with player.screen:
                box = e2e.find_windows("^Play with others$")[0]
                # The OK button stands where YES does.
                e2e.click(box, e2e.YES_BUTTON)
                wait_for("the message to close", lambda: not e2e.find_windows("^Play with others$"), 5)
        check(all("the table ended" in p.log_text() for p in (ada, bob)),
              "both players' tables noted the end of the network table")
        for player in (ada, bob):
            status = player.exit()
            check(status == 0, player.name + "'s program ends with status 0 on EXIT and YES")
    except Failure as failure:
        print("FAILED: %s" % failure, flush=True)
        for player in players:
            try:
                if player.process and player.process.poll() is None:
                    player.shot().write_png(os.path.join(player.workdir, "failure.png"))
            except (Failure, OSError):
                pass
            if os.path.exists(os.path.join(player.workdir, "stdout.txt")):
                print("--- %s's log ends:" % player.name)
                print("\n".join(player.log_text().splitlines()[-15:]))
        return 1
    finally:
        for player in players:
            if player.process and player.process.poll() is None:
                player.process.kill()
                player.process.wait()
        for screen in screens:
            screen.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
