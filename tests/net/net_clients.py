#!/usr/bin/env python3
"""Clients of the table protocol for the network tests, all on loopback.

Every scenario starts a host (the headless velmarino-tablehost, or a real
velmarino --host), talks to it only through 127.0.0.1 (or a pair of network
namespaces it made itself) and bounds every wait.

  net_clients.py --host-binary PATH match     two joiners play a whole match;
                                              each capture is checked for
                                              cards of other hands
  net_clients.py --host-binary PATH hostile   bad clients of every kind while
                                              a good one plays the match
  net_clients.py --host-binary PATH faults    a joiner killed with SIGKILL, the
                                              same name back, the host killed
  net_clients.py --host-binary PATH cut       host and joiner in two network
                                              namespaces, the link between
                                              them set down: the keep-alive
                                              finds the silent seat (as root
                                              only; exits 77, skipped, where
                                              namespaces cannot be made)

Prints the figures of the run (times, memory, what each bad client got) and
exits 1 on the first failed check.
"""

import argparse
import errno
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

CODE = "KMN479"


def fail(text):
    print("FAILED: " + text, flush=True)
    sys.exit(1)


def suit(card):
    return (card - 1) // 10


class Client:
    """One connection speaking the protocol, with a record of every line."""

    def __init__(self, port, name=None, code=CODE, hello=True, at_once=False, address="127.0.0.1"):
        if at_once:
            # Connecting without waiting: a crowd is made in no time, and
            # the kernel completes each connection as the host accepts it.
            self.sock = socket.socket()
            self.sock.setblocking(False)
            self.sock.connect_ex((address, port))
        else:
            self.sock = socket.create_connection((address, port), timeout=5)
            self.sock.setblocking(False)
        self.buffer = b""
        self.lines = []
        self.closed = False
        self.seat = 0
        self.hand = []
        self.played = []
        self.hand_key = None
        self.trick = {}
        self.next = 0
        self.cards_left = 40
        self.match_over = False
        self.errors = []
        self.capture = []
        self.last_ping = time.monotonic()
        if hello:
            self.say({"type": "hello", "version": 1, "code": code, "name": name})

    def say(self, message):
        self.raw((json.dumps(message) + "\n").encode())

    def raw(self, data):
        try:
            self.sock.setblocking(True)
            self.sock.settimeout(5)
            self.sock.sendall(data)
        except OSError:
            self.closed = True
        finally:
            self.sock.setblocking(False)

    def pump(self):
        """Reads what has arrived; returns the new messages."""
        new = []
        while not self.closed:
            try:
                data = self.sock.recv(65536)
            except BlockingIOError:
                break
            except OSError as error:
                if error.errno == errno.ENOTCONN:
                    break
                self.closed = True
                break
            if not data:
                self.closed = True
                break
            self.buffer += data
        while b"\n" in self.buffer:
            line, self.buffer = self.buffer.split(b"\n", 1)
            self.capture.append(line)
            try:
                message = json.loads(line)
            except ValueError:
                fail("the host sent a line that is not JSON: %r" % line[:80])
            self.lines.append(message)
            new.append(message)
            self.learn(message)
        return new

    def learn(self, m):
        kind = m.get("type")
        if kind == "welcome":
            self.seat = m["seat"]
        elif kind == "deal":
            if (m["match"], m["hand"]) != self.hand_key:
                # The same card numbers come back in the next hand's deal.
                self.hand_key = (m["match"], m["hand"])
                self.played = []
            self.hand = [c for c in m["cards"] if c]
            self.trick = {s + 1: c for s, c in enumerate(m["table"]) if c}
            self.next = m["next"]
            self.cards_left = sum(m["counts"]) + len(self.trick)
        elif kind == "card":
            self.trick[m["seat"]] = m["card"]
            if m["seat"] == self.seat and m["card"] in self.hand:
                self.hand.remove(m["card"])
                self.played.append(m["card"])
            self.cards_left -= 1
            self.next = m["next"]
        elif kind == "trick":
            self.trick = {}
            self.next = m["next"]
        elif kind == "match":
            self.match_over = True
        elif kind == "error":
            self.errors.append(m["reason"])

    def legal_cards(self):
        if self.trick:
            # The leader is as many seats before the one to play as there are
            # cards on the table.
            leader = (self.next - 1 - len(self.trick)) % 4 + 1
            led = suit(self.trick.get(leader, next(iter(self.trick.values()))))
            follow = [c for c in self.hand if suit(c) == led]
            return follow or self.hand
        if self.cards_left >= 40:
            return [c for c in self.hand if suit(c) != 3] or self.hand
        return self.hand

    def play_turn(self):
        if self.seat and self.next == self.seat and self.hand:
            card = self.legal_cards()[0]
            self.say({"type": "play", "card": card})
            self.next = 0
            return card
        return None

    def keep_alive(self):
        if self.seat and not self.closed and time.monotonic() - self.last_ping > 5:
            self.say({"type": "ping"})
            self.last_ping = time.monotonic()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


def pump_all(clients, seconds, until=None, play=True):
    """Reads for every client and plays the turns of those in play (all of
    them, none, or the list given) until the condition holds or time is up."""
    end = time.monotonic() + seconds
    players = clients if play is True else (play or [])
    while time.monotonic() < end:
        for client in clients:
            client.pump()
            client.keep_alive()
            if client in players:
                client.play_turn()
        if until and until():
            return True
        time.sleep(0.005)
    return bool(until and until())


def start_host(binary, extra, prefix=(), bind="127.0.0.1"):
    process = subprocess.Popen(list(prefix) + [binary, "--port", "0", "--bind", bind, "--code", CODE] + extra,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    # The program's log lines are echoed to its standard output too.
    line = process.stdout.readline()
    for _ in range(20):
        if not line or line.startswith("{"):
            break
        line = process.stdout.readline()
    try:
        port = json.loads(line)["port"]
    except (ValueError, KeyError):
        process.kill()
        fail("the host did not open: %r" % line)
    return process, port


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def open_fds(pid):
    try:
        return len(os.listdir("/proc/%d/fd" % pid))
    except OSError:
        return -1


def finish_host(process, seconds):
    try:
        out, _ = process.communicate(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        fail("the host did not end its match in %d s" % seconds)
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def check_capture(client):
    """No card of another hand before it is played: the cards a seat is told
    in deals are its own (it plays each of them later), and every other card
    it hears of is in a card message before any trick message holds it."""
    mine, played_by, announced = set(), {}, set()
    hand_key = None
    dealt = 0

    def check_hand():
        for card in mine:
            if card in played_by and played_by[card] != client.seat:
                fail("seat %d was dealt card %d, which seat %d played" % (client.seat, card, played_by[card]))

    for message in client.lines:
        kind = message["type"]
        if kind == "deal":
            key = (message["match"], message["hand"])
            if key != hand_key:
                check_hand()
                mine, played_by, announced = set(), {}, set()
                hand_key = key
            mine |= {c for c in message["cards"] if c}
            dealt = max(dealt, len(mine))
            announced |= {c for c in message["table"] if c}
        elif kind == "card":
            played_by[message["card"]] = message["seat"]
            announced.add(message["card"])
        elif kind == "trick":
            for card in message["cards"]:
                if card not in announced:
                    fail("seat %d heard of card %d in a trick before it was played" % (client.seat, card))
    check_hand()
    if dealt > 10:
        fail("seat %d was told of %d cards in one hand's deals" % (client.seat, dealt))
    return dealt


def scenario_match(args):
    host, port = start_host(args.host_binary, ["--pace", "5", "--wait", "2", "--wait-seconds", "10"])
    ada, bob = Client(port, "Ada"), Client(port, "Bob")
    started = time.monotonic()
    if not pump_all([ada, bob], 120, until=lambda: ada.match_over and bob.match_over):
        host.kill()
        fail("the match did not end for both joiners")
    results = finish_host(host, 10)
    seconds = time.monotonic() - started
    if (ada.seat, bob.seat) != (1, 2):
        fail("the joiners sat at %d and %d" % (ada.seat, bob.seat))
    seats = [m for m in ada.lines if m["type"] == "seats"][-1]
    if seats["names"][:2] != ["Ada", "Bob"] or seats["people"] != [True, True, False, True]:
        fail("the seats message says %r" % seats)
    for client in (ada, bob):
        check_capture(client)
        if client.errors:
            fail("a good client got errors %r" % client.errors)
    hands = sum(1 for m in ada.lines if m["type"] == "hand")
    matches = [r for r in results if r["type"] == "match"]
    if len(matches) != 1 or matches[0]["totals"] != [m for m in ada.lines if m["type"] == "match"][0]["totals"]:
        fail("the host's match and the clients' differ: %r" % results)
    print("match: 2 joiners and 2 computer seats played %d hands in %.1f s; captures clean (%d and %d lines)"
          % (hands, seconds, len(ada.capture), len(bob.capture)))


def expect_turned_away(client, reason, seconds=3):
    pump_all([client], seconds, until=lambda: client.closed, play=False)
    if not client.closed:
        fail("a client that should be turned away (%s) is still connected" % reason)
    if reason and reason not in client.errors:
        fail("expected the error %s, got %r" % (reason, client.errors))
    return client.errors


def scenario_hostile(args):
    # The host plays match after match until it is told to stop, so the bad
    # clients always meet a table in play.
    host, port = start_host(args.host_binary, ["--pace", "15", "--wait", "1", "--wait-seconds", "10",
                                               "--matches", "1000"])
    good = Client(port, "Good")
    pump_all([good], 5, until=lambda: good.seat == 1)
    base_rss = rss_kib(host.pid)
    peak_rss = base_rss
    figures = []

    def watch():
        nonlocal peak_rss
        peak_rss = max(peak_rss, rss_kib(host.pid))

    # A wrong code, garbage, a non-hello first, all closed with their error.
    for first, reason in ((None, "wrong-code"), (b"\x00\xff\xfe garbage \x1b[2J\n", "bad-line"),
                          (b'{"type":"play","card":4}\n', "unexpected")):
        bad = Client(port, "Eve", code="WRONG9") if first is None else Client(port, hello=False)
        if first is not None:
            bad.raw(first)
        expect_turned_away(bad, reason)
        figures.append("%s: error %s, closed" % ("wrong code" if first is None else reason, reason))
        print("  " + figures[-1], flush=True)
        pump_all([good], 0.1)

    # A 10 MB line before the hello: one error, then the close; the host
    # never holds more than one line's worth of it.
    big = Client(port, hello=False)
    chunk = b"x" * 65536
    sent = 0
    try:
        big.sock.setblocking(True)
        big.sock.settimeout(5)
        while sent < 10 * 1024 * 1024:
            big.sock.sendall(chunk)
            sent += len(chunk)
            watch()
            if sent % (1024 * 1024) == 0:
                good.pump()
                good.play_turn()
    except OSError:
        pass
    big.sock.setblocking(False)
    expect_turned_away(big, "line-too-long")
    figures.append("10 MB line: error line-too-long after %d KiB sent, closed" % (sent // 1024))
    watch()

    # A slow sender takes one of the waiting places, one byte a second.
    slow = Client(port, hello=False)
    # 200 connections at once: the rest of the 8 wait for a hello, the others
    # hear busy.
    crowd = []
    # In eight bursts of 25 within half a second: the kernel queues 64
    # connections for the host to accept, the rest retry their SYN later.
    for burst in range(8):
        for _ in range(25):
            try:
                crowd.append(Client(port, hello=False, at_once=True))
            except OSError:
                pass
        pump_all([good] + crowd, 0.06, play=[good])
    # Connections the kernel could not queue at once retry their SYN a
    # second or more later; within the 10 s of the hello all are answered.
    pump_all([good] + crowd, 8, play=[good],
             until=lambda: sum(1 for c in crowd if "busy" in c.errors) >= len(crowd) - 7)
    busy = sum(1 for c in crowd if "busy" in c.errors)
    waiting = sum(1 for c in crowd if not c.closed)
    watch()
    figures.append("200 connections: %d turned away busy, %d left waiting, fds of the host %d"
                   % (busy, waiting, open_fds(host.pid)))
    if waiting > 7 or busy < 190:
        fail("%d connections wait for their hello, %d heard busy" % (waiting, busy))

    # The silent ones and the slow sender are closed 10 s after they came.
    started = time.monotonic()
    sent_slow = 0
    while time.monotonic() - started < 12.5:
        good.pump()
        good.play_turn()
        for c in crowd:
            c.pump()
        if not slow.closed and time.monotonic() - started > sent_slow:
            slow.raw(b'{"type":"hello"'[sent_slow:sent_slow + 1])
            sent_slow += 1
            slow.pump()
        time.sleep(0.01)
    watch()
    left = sum(1 for c in crowd if not c.closed)
    timeouts = sum(1 for c in crowd if "timeout" in c.errors)
    if left:
        fail("%d silent connections still open after 12.5 s" % left)
    figures.append("silent connections: all %d closed after 10 s (%d with error timeout)" % (waiting, timeouts))
    slow.pump()
    if not slow.closed or "timeout" not in slow.errors:
        fail("the slow sender was not closed with timeout")
    figures.append("slow sender (1 byte/s): error timeout, closed after %d bytes" % sent_slow)
    for c in crowd:
        c.close()

    # A seated hostile player: out of turn, another seat's card (a seat field
    # is no way to play for another), a card already played, a card that
    # does not follow suit, messages out of place; then too many errors.
    rogue = Client(port, "Rogue")
    pump_all([good, rogue], 3, until=lambda: rogue.seat == 2 and rogue.hand, play=[good])
    if rogue.seat != 2:
        fail("the rogue did not sit down")

    def rogue_turn():
        return pump_all([good, rogue], 30, until=lambda: rogue.next == rogue.seat and rogue.hand, play=[good])

    def answer(players=()):
        # Every message below gets its error at once; the bound is for a
        # loaded machine only.
        count = len(rogue.errors)
        pump_all([good, rogue], 5, play=list(players), until=lambda: len(rogue.errors) > count)
        return rogue.errors[count] if len(rogue.errors) > count else None

    # The table waits on the good client's turn while it holds back, so the
    # rogue's card is surely out of turn.
    # Both must know it is the good client's turn: a card of its in flight
    # would make the rogue's next card one in turn. The rogue must hold a
    # card of the hand in play: after its last card of a hand it waits for
    # the next deal.
    # When the rogue has played its last card of a hand and the good client
    # is still to play in that trick, the good client plays it, so that the
    # next deal comes (a few rounds at most).
    def waiting_on_good():
        return rogue.next == good.seat and good.next == good.seat and rogue.hand

    def hand_out_before_good():
        return good.next == good.seat and not rogue.hand

    for _ in range(4):
        pump_all([good, rogue], 10, play=[rogue],
                 until=lambda: waiting_on_good() or hand_out_before_good())
        if waiting_on_good() or not hand_out_before_good():
            break
        good.play_turn()
    if not waiting_on_good():
        fail("the table never waited on the good client's turn (next %d/%d, rogue holds %d cards, match over %s)"
             % (rogue.next, good.next, len(rogue.hand), good.match_over))
    if rogue.errors:
        fail("the rogue's own cards in turn were refused: %r" % rogue.errors)
    rogue.say({"type": "play", "card": rogue.hand[0]})
    out_of_turn = answer()
    rogue.say({"type": "hello", "version": 1, "code": CODE, "name": "Again"})
    hello_again = answer()
    rogue.say({"type": "deal", "match": 1, "hand": 1, "cards": [1] * 10, "table": [0] * 4,
               "counts": [10] * 4, "totals": [0] * 4, "next": 2})
    deal_sent = answer()
    if not rogue_turn():
        fail("the rogue's turn never came")
    others = next(c for c in range(1, 41) if c not in rogue.hand and c not in rogue.trick.values())
    rogue.say({"type": "play", "card": others, "seat": 3})
    other_seat = answer()
    wrong_suit = None
    legal = rogue.legal_cards()
    illegal = [c for c in rogue.hand if c not in legal]
    if illegal:
        rogue.say({"type": "play", "card": illegal[0]})
        wrong_suit = answer()
    # A card the rogue played earlier in the hand now in play: its first
    # turn may be the last of a hand, and the next deal holds the same card
    # numbers again, so it plays on until it has a turn after a card of its
    # own in the same hand (a few turns at most).
    for _ in range(3):
        rogue.play_turn()
        if not rogue_turn():
            fail("the rogue's next turn never came")
        if rogue.played:
            break
    if not rogue.played:
        fail("the rogue never had a turn after a card of its own in the same hand")
    rogue.say({"type": "play", "card": rogue.played[0]})
    again = answer()
    replies = {"out of turn": (out_of_turn, "not-your-turn"), "hello again": (hello_again, "unexpected"),
               "a deal sent to the host": (deal_sent, "unexpected"), "another seat's card": (other_seat, "not-in-hand"),
               "a card already played": (again, "not-in-hand")}
    if illegal:
        replies["a card not following suit"] = (wrong_suit, "card-not-allowed")
    for what, (got, expected) in replies.items():
        if got != expected:
            fail("the rogue's %s got %r instead of %s" % (what, got, expected))
        figures.append("seated rogue, %s: error %s" % (what, got))
    rogue.play_turn()
    rogue.raw(b"nonsense\n" * 5)
    pump_all([good, rogue], 2, until=lambda: rogue.closed, play=[good])
    if not rogue.closed:
        fail("the rogue was not put out after repeated errors")
    figures.append("seated rogue after 5 bad lines: bye %s, seat back to the computer"
                   % [m.get("reason") for m in rogue.lines if m["type"] == "bye"])

    # Five wrong codes: the address is refused even with the right one.
    for _ in range(5):
        expect_turned_away(Client(port, "Eve", code="WRONG9"), "wrong-code")
    refused = Client(port, "Eve")
    expect_turned_away(refused, "refused")
    figures.append("5 wrong codes: the address refused (error refused) even with the right code")

    # The good client plays on to the end of a match; the host is still
    # playing and ends cleanly when told.
    if not pump_all([good], 180, until=lambda: good.match_over):
        fail("the good client's match did not end")
    watch()
    if host.poll() is not None:
        fail("the host ended during the hostile run")
    host.send_signal(signal.SIGTERM)
    results = finish_host(host, 10)
    if host.returncode != 0:
        fail("the host ended with status %d" % host.returncode)
    check_capture(good)
    summary = [r for r in results if r["type"] == "summary"]
    if not summary or summary[0]["matches"] < 1:
        fail("the host did not finish a match: %r" % results)
    figures.append("host memory: %d KiB at the start, %d KiB at the peak; %d matches, %d hands played meanwhile"
                   % (base_rss, peak_rss, summary[0]["matches"], summary[0]["hands"]))
    if peak_rss > base_rss + 16 * 1024:
        fail("the host grew by %d KiB" % (peak_rss - base_rss))
    print("hostile: the host played on through every bad client")
    for line in figures:
        print("  " + line)


def scenario_faults(args):
    # Match after match, so a short one cannot end the table before the
    # player comes back; the host is stopped at the end.
    host, port = start_host(args.host_binary, ["--pace", "10", "--wait", "2", "--wait-seconds", "10",
                                               "--matches", "1000"])
    ada = Client(port, "Ada")
    # Bob runs in a process of his own, so that SIGKILL ends him as it would
    # a program.
    bob = subprocess.Popen([sys.executable, __file__, "--port", str(port), "player", "Bob"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not pump_all([ada], 10, until=lambda: any(m["type"] == "card" for m in ada.lines)):
        fail("the match did not start")
    pump_all([ada], 1)
    killed = time.monotonic()
    bob.kill()
    bob.wait()

    def bob_is_computer():
        seats = [m for m in ada.lines if m["type"] == "seats"]
        return seats and not seats[-1]["people"][1]

    if not pump_all([ada], 15, until=bob_is_computer):
        fail("the killed player's seat did not become a computer's in 15 s")
    lost_after = time.monotonic() - killed
    cards_before = sum(1 for m in ada.lines if m["type"] == "card")
    pump_all([ada], 1)
    if sum(1 for m in ada.lines if m["type"] == "card") <= cards_before:
        fail("the match stopped after the seat was lost")

    # The same name comes back to the same seat and plays on to the end of
    # the match then in play.
    ada.match_over = False
    back = Client(port, "Bob")
    pump_all([ada, back], 5, until=lambda: back.seat and back.hand is not None and any(
        m["type"] == "deal" for m in back.lines))
    if back.seat != 2:
        fail("Bob came back to seat %d" % back.seat)
    if not pump_all([ada, back], 20, until=lambda: any(
            m["type"] == "card" and m["seat"] == 2 for m in back.lines[back.lines.index(
                next(m for m in back.lines if m["type"] == "deal")):])):
        fail("Bob did not play after coming back")
    if not pump_all([ada, back], 120, until=lambda: ada.match_over and back.match_over):
        fail("the match did not end after the rejoin")
    check_capture(ada)
    check_capture(back)
    if host.poll() is not None:
        fail("the host ended during the faults")
    host.send_signal(signal.SIGTERM)
    finish_host(host, 10)
    print("faults: a joiner killed with SIGKILL was a computer seat after %.3f s; the same name came back "
          "to seat 2 and played; the match ended (%d hands)" % (lost_after, sum(
              1 for m in ada.lines if m["type"] == "hand")))

    # The host killed: every client sees the end at once.
    host, port = start_host(args.host_binary, ["--pace", "50", "--wait", "1", "--wait-seconds", "10"])
    carl = Client(port, "Carl")
    pump_all([carl], 5, until=lambda: carl.seat == 1)
    started = time.monotonic()
    host.send_signal(signal.SIGTERM)
    pump_all([carl], 5, until=lambda: carl.closed)
    bye_after = time.monotonic() - started
    if not carl.closed or not any(m.get("reason") == "host-left" for m in carl.lines if m["type"] == "bye"):
        fail("the host's end did not reach the client with bye host-left")
    host.wait(timeout=5)
    dave_host, port = start_host(args.host_binary, ["--pace", "50", "--wait", "1", "--wait-seconds", "10"])
    dave = Client(port, "Dave")
    pump_all([dave], 5, until=lambda: dave.seat == 1)
    dave_host.kill()
    dave_host.wait()
    pump_all([dave], 5, until=lambda: dave.closed)
    if not dave.closed:
        fail("a client of a host killed with SIGKILL did not see the connection end")
    print("faults: the host ending (SIGTERM) said bye host-left to its client after %.3f s; a host killed "
          "with SIGKILL closed its client's connection at once" % bye_after)


SKIPPED = 77
CUT_HOST_ADDRESS = "10.213.7.1"
CUT_PLAYER_ADDRESS = "10.213.7.2"


def scenario_cut(args):
    # A connection cut without FIN or RST: the host and a joiner in two
    # network namespaces of this run joined by a veth pair, then the link set
    # down. Nothing reaches either side any more and neither hears of it;
    # only the host's keep-alive (silence for 15 s) gives the seat away.
    if os.geteuid() != 0 or not shutil.which("ip"):
        print("cut: skipped: making network namespaces needs root and ip (iproute2)")
        sys.exit(SKIPPED)
    tag = "vmcut%d" % os.getpid()
    host_ns, player_ns = tag + "h", tag + "p"
    made = []
    processes = []

    def ip(namespace, *words):
        result = subprocess.run(["ip", "netns", "exec", namespace, "ip"] + list(words),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=10)
        if result.returncode != 0:
            fail("ip %s in %s: %s" % (" ".join(words), namespace, result.stderr.strip()))

    try:
        for namespace in (host_ns, player_ns):
            result = subprocess.run(["ip", "netns", "add", namespace], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, text=True, timeout=10)
            if result.returncode != 0:
                print("cut: skipped: no network namespace could be made here (%s)" % result.stderr.strip())
                sys.exit(SKIPPED)
            made.append(namespace)
        ip(host_ns, "link", "add", "vmh", "type", "veth", "peer", "name", "vmp", "netns", player_ns)
        ip(host_ns, "addr", "add", CUT_HOST_ADDRESS + "/24", "dev", "vmh")
        ip(player_ns, "addr", "add", CUT_PLAYER_ADDRESS + "/24", "dev", "vmp")
        for namespace, link in ((host_ns, "vmh"), (player_ns, "vmp")):
            ip(namespace, "link", "set", "lo", "up")
            ip(namespace, "link", "set", link, "up")

        host, port = start_host(args.host_binary, ["--pace", "20", "--wait", "1", "--wait-seconds", "10",
                                                   "--matches", "1"],
                                prefix=["ip", "netns", "exec", host_ns], bind=CUT_HOST_ADDRESS)
        processes.append(host)
        heard = []

        def read_host():
            for line in host.stdout:
                heard.append((time.monotonic(), line.strip()))

        reader = threading.Thread(target=read_host, daemon=True)
        reader.start()

        def when(text):
            return next((at for at, line in heard if text in line), None)

        player = subprocess.Popen(["ip", "netns", "exec", player_ns, sys.executable, __file__, "--port", str(port),
                                   "--address", CUT_HOST_ADDRESS, "player", "Bob"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(player)
        if not pump_all([], 10, until=lambda: when("took seat 1")):
            fail("the joiner in the other namespace did not sit down")
        # The match runs with the person in it for a moment (a few tricks of
        # its first hand); then the cut. The table waits on the silent seat
        # from its next turn until the seat is found lost.
        time.sleep(0.5)
        if player.poll() is not None or when("seat 1 is gone"):
            fail("the joiner was gone before the cut")
        ip(player_ns, "link", "set", "vmp", "down")
        cut = time.monotonic()
        if not pump_all([], 20, until=lambda: when("seat 1 is gone")):
            fail("the cut connection was not found within 20 s")
        lost_after = when("seat 1 is gone") - cut
        if lost_after > 17:
            fail("the cut connection was found only after %.1f s" % lost_after)
        if player.poll() is not None:
            fail("the joiner ended: its connection was closed, not cut")
        # The computer plays the seat on; the host ends its match.
        try:
            host.wait(timeout=60)
        except subprocess.TimeoutExpired:
            fail("the host did not end its match after the seat was lost")
        reader.join(timeout=5)
        if host.returncode != 0 or not any(line.startswith('{"type":"match"') for _, line in heard):
            fail("the host did not finish its match (status %d)" % host.returncode)
        print("cut: a link set down between two namespaces (no FIN, no RST) was found by the keep-alive "
              "%.1f s after the cut; the seat went to the computer and the match ended" % lost_after)
    finally:
        for process in processes:
            if process.poll() is None:
                process.kill()
            process.wait()
        for namespace in made:
            subprocess.run(["ip", "netns", "del", namespace], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=10)


def run_player(args):
    player = Client(args.port, args.name, address=args.address)
    pump_all([player], 120, until=lambda: player.match_over or player.closed)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host-binary")
    parser.add_argument("--port", type=int)
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("scenario", choices=["match", "hostile", "faults", "cut", "player"])
    parser.add_argument("name", nargs="?")
    args = parser.parse_args()
    {"match": scenario_match, "hostile": scenario_hostile, "faults": scenario_faults,
     "cut": scenario_cut, "player": run_player}[args.scenario](args)


if __name__ == "__main__":
    main()
