#!/usr/bin/env python3
"""The game against servers that fail: progress reaches the disk whatever the server does, and
the developers' runs end with a status of their own.

  server_outages.py GAME OUT

- The server keeps the player's progress: against a refused and a silent server a campaign
  battle waits for the server's start and never begins, so nothing is played that the server
  would not know; the ui script's wait for the battle fails (8), and a later offline run finds
  the first stage still to win.
- --autoplay-campaign against a server that voids the login or the sync (8000, 8808, a 503
  with a JSON body), at once or a few seconds into the road, ends with status 11 and one line
  naming the restart panel.
- A campaign autoplay against a silent server ends at the panel that says the server cannot be
  reached (11, one line). A ui script on a file system where no save fits exits 6, saying so.
- A screenshot that cannot be written (/dev/full) fails: status 1, and a failed script step.
- Without --seed each launch draws its battles' seeds and logs them; --seed N replays one.

The fake servers listen on 127.0.0.1 only and stop accepting after STOP_AFTER seconds.
"""
import json
import resource
import os
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

GAME, OUT = sys.argv[1], sys.argv[2]
BASE = [GAME, "--headless", "--accept-privacy", "--tutorials", "off"]
WIN_SCRIPT = "tap BattleButton\nwait TeamSelectPanel\ntap SelectButton\nwait HUD 30\nautoplay\n"
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


STOP_AFTER = 1800


class FakeServer:
    """A loopback HTTP server: 'silent' accepts and never answers; 'errNNNN' answers every call
    400 with that error; 'err503' answers 503 with a JSON error body (8000). With `gated`, the
    answers wait until `gate` is set."""

    def __init__(self, mode, gated=False):
        self.mode = mode
        self.gate = threading.Event()
        if not gated:
            self.gate.set()
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(16)
        self.sock.settimeout(1)
        self.port = self.sock.getsockname()[1]
        self.held = []
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        deadline = time.time() + STOP_AFTER
        while time.time() < deadline:
            try:
                conn, _ = self.sock.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            conn.settimeout(STOP_AFTER)
            threading.Thread(target=self.answer, args=(conn,), daemon=True).start()
        self.sock.close()

    def answer(self, conn):
        if self.mode == "silent":
            self.held.append(conn)
            return
        self.gate.wait(STOP_AFTER)
        code, status = (8000, "503 Service Unavailable") if self.mode == "err503" else (int(self.mode[3:]), "400 Bad Request")
        body = json.dumps({"_error": {"identifier": code, "name": "ERROR"}}).encode()
        try:
            for _ in range(1000):  # requests on one connection
                data = b""
                while b"\r\n\r\n" not in data:
                    chunk = conn.recv(65536)
                    if not chunk:
                        return
                    data += chunk
                head, rest = data.split(b"\r\n\r\n", 1)
                length = 0
                for line in head.split(b"\r\n")[1:]:
                    name, _, value = line.partition(b":")
                    if name.strip().lower() == b"content-length":
                        length = int(value.strip())
                while len(rest) < length:
                    chunk = conn.recv(65536)
                    if not chunk:
                        return
                    rest += chunk
                conn.sendall(b"HTTP/1.1 " + status.encode() + b"\r\nContent-Type: application/json\r\nContent-Length: "
                             + str(len(body)).encode() + b"\r\n\r\n" + body)
        except OSError:
            return

    def root(self):
        return "http://127.0.0.1:%d" % self.port


def refused_root():
    sock = socket.socket()
    sock.bind(("127.0.0.1", 0))
    port = sock.getsockname()[1]
    sock.close()  # nothing listens there now
    return "http://127.0.0.1:%d" % port


def folder(name):
    path = os.path.join(OUT, "server-outages", name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def script(path, text):
    with open(path, "w") as f:
        f.write(text)
    return path


def no_battle_without_server(name, root):
    data = folder("kill-" + name)
    steps = script(os.path.join(data, "..", name + ".script"), WIN_SCRIPT)
    run = subprocess.run(BASE + ["--data-dir", data, "--seed", "7", "--server", root, "--ui-script", steps],
                         capture_output=True, text=True, timeout=900)
    if run.returncode != 8 or "failed wait HUD" not in run.stdout:
        return fail("%s server: the battle's wait for the server ended %d: %s" % (name, run.returncode, run.stdout[-800:]))
    # Nothing was played: the offline run plays the first stage.
    offline = subprocess.run(BASE + ["--data-dir", data, "--seed", "3", "--autoplay-campaign", "1"],
                             capture_output=True, text=True, timeout=900)
    if offline.returncode != 0 or json.loads(offline.stdout.splitlines()[0])["stage"] != "[0-0-0]":
        fail("%s server: a battle was played without the server: %s" % (name, offline.stdout[-800:]))


no_battle_without_server("refused", refused_root())
no_battle_without_server("silent", FakeServer("silent").root())

def tiny_file_system():
    """Every file write past one 512-byte block fails, as on a full disk (no save fits)."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (512, 512))


def restart_run(mode, later):
    """--autoplay-campaign against the server; with `later` its answers are held for a few
    seconds, while the road is under way (its battles wait for them). The stages printed and the
    stderr lines of the run."""
    server = FakeServer(mode, gated=later)
    game = subprocess.Popen(BASE + ["--data-dir", folder("%s-%s" % (mode, later)), "--seed", "7", "--server",
                                    server.root(), "--autoplay-campaign", "20"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if later:
        time.sleep(4)
    server.gate.set()
    try:
        out, err = game.communicate(timeout=900)
    except subprocess.TimeoutExpired:
        game.kill()
        out, err = game.communicate()
    return game.returncode, out.splitlines(), [line for line in err.splitlines() if line.startswith("brackenfall: ")], err


# A restart panel at start-up (the first replies) and a few seconds into the road.
for mode, later in (("err8000", False), ("err8808", False), ("err503", False), ("err8808", True), ("err503", True)):
    status, _, lines, err = restart_run(mode, later)
    if status != 11 or len(lines) != 1 or "asks for a restart" not in lines[0]:
        fail("%s%s: --autoplay-campaign exited %d, not 11 with one line: %s" %
             (mode, " later" if later else "", status, lines or err[-1500:]))

run = subprocess.run(BASE + ["--data-dir", folder("silent-autoplay"), "--seed", "7", "--server",
                             FakeServer("silent").root(), "--autoplay-campaign", "1"],
                     capture_output=True, text=True, timeout=900)
lines = [line for line in run.stderr.splitlines() if line.startswith("brackenfall: ")]
if run.returncode != 11 or len(lines) != 1 or "could not reach its server" not in lines[0] or run.stdout.strip():
    fail("a campaign autoplay against a silent server exited %d: %s" % (run.returncode, lines or run.stderr[-1500:]))
data = folder("tiny-ui-script")
steps = script(os.path.join(data, "..", "tiny.script"), "frames 30\n")
run = subprocess.run(BASE + ["--data-dir", data, "--seed", "7", "--server", FakeServer("silent").root(),
                             "--ui-script", steps],
                     capture_output=True, text=True, timeout=900, preexec_fn=tiny_file_system)
if run.returncode != 6 or "the ui script's progress could not be saved" not in run.stderr:
    fail("a ui script whose saves do not fit exited %d: %s" % (run.returncode, run.stderr[-1500:]))

run = subprocess.run(BASE + ["--data-dir", folder("shot"), "--frames", "5", "--screenshot", "/dev/full"],
                     capture_output=True, text=True, timeout=300)
if run.returncode != 1 or "screenshot" not in run.stderr:
    fail("--screenshot /dev/full exited %d: %s" % (run.returncode, run.stderr[-500:]))
data = folder("shot-step")
steps = script(os.path.join(data, "..", "shot.script"), "frames 2\nscreenshot /dev/full\n")
run = subprocess.run(BASE + ["--data-dir", data, "--ui-script", steps], capture_output=True, text=True, timeout=300)
if run.returncode != 8 or "failed screenshot /dev/full" not in run.stdout:
    fail("the step screenshot /dev/full: exit %d, output %s" % (run.returncode, run.stdout))


def battle(extra):
    run = subprocess.run(BASE + ["--data-dir", folder("seed"), "--battle", "Area00Stage00", "--autoplay"] + extra,
                         capture_output=True, text=True, timeout=600)
    seeds = [line.split("battle seed ")[1].split()[0] for line in run.stderr.splitlines() if "battle seed " in line]
    return run, seeds


drawn = []
for launch in range(2):
    run, seeds = battle([])
    if run.returncode != 0 or len(seeds) != 1 or "[Run] no --seed" not in run.stderr:
        fail("a battle without --seed: exit %d, seeds %s" % (run.returncode, seeds))
        break
    drawn.append((seeds[0], json.loads(run.stdout.splitlines()[-1])))
if len(drawn) == 2:
    if drawn[0][0] == drawn[1][0]:
        fail("two launches without --seed drew the same seed %s" % drawn[0][0])
    replay, seeds = battle(["--seed", drawn[0][0]])
    if seeds != [drawn[0][0]] or json.loads(replay.stdout.splitlines()[-1]) != drawn[0][1]:
        fail("--seed %s did not play the logged battle again" % drawn[0][0])

sys.exit(1 if failures else 0)
