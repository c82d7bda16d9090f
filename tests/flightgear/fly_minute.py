#!/usr/bin/env python3
"""A scripted minute of a real FlightGear flying the bench through its feed.

Run by tests/flightgear/test_flightgear.sh inside a network namespace of its
own (only loopback): starts Xvfb and fgfs (c172p in the air, the generic
protocol to 127.0.0.1:5500, the property server on 5501), runs
`kestrovan-panel play --feed udp:127.0.0.1:5500 --feed-capture CAPTURE`
over an empty timeline, and flies the minute through the property server:
turns, climb, descent, frequency changes, OBS, ADF, transponder, gear,
flaps, lights, altimeter setting. The capture is FlightGear's own text of
every property at each frame it sent; compare.py checks the module against
it cycle by cycle.
"""
import json
import os
import signal
import socket
import subprocess
import sys
import time

BENCH, WORK = sys.argv[1], sys.argv[2]
CAPTURE = os.path.join(WORK, "capture.lines")
FEED_PORT, TELNET_PORT = 5500, 5501
MINUTE_S = 64

# (second, property, value): what the pilot does during the minute.
SCRIPT = [
    (2, "/controls/flight/aileron", 0.25),  # a turn to the right
    (4, "/instrumentation/comm[0]/frequencies/selected-mhz", 118.1),
    (6, "/instrumentation/nav[0]/frequencies/selected-mhz", 115.8),  # SFO VOR-DME
    (8, "/controls/flight/aileron", -0.3),  # and to the left
    (10, "/instrumentation/nav[0]/radials/selected-deg", 90),
    (12, "/instrumentation/comm[1]/frequencies/selected-mhz", 121.775),
    (14, "/controls/flight/aileron", 0.0),
    (15, "/controls/engines/engine[0]/throttle", 1.0),
    (16, "/controls/flight/elevator", -0.12),  # climb
    (18, "/instrumentation/nav[1]/frequencies/selected-mhz", 109.55),
    (20, "/instrumentation/adf/frequencies/selected-khz", 1234.5),
    (22, "/instrumentation/transponder/id-code", 7700),
    (24, "/controls/flight/flaps", 0.333),
    (26, "/controls/lighting/landing-lights", "true"),
    (28, "/controls/flight/elevator", 0.08),  # descent
    (28, "/controls/engines/engine[0]/throttle", 0.4),
    (30, "/instrumentation/altimeter/setting-inhg", 30.12),
    (32, "/controls/flight/flaps", 0.666),
    (34, "/controls/gear/gear-down", "false"),
    (36, "/instrumentation/comm[0]/frequencies/selected-mhz", 136.975),
    (38, "/instrumentation/nav[0]/frequencies/selected-mhz", 108.05),
    (40, "/controls/flight/elevator", 0.0),
    (40, "/controls/flight/aileron", 0.2),
    (42, "/instrumentation/adf/frequencies/selected-khz", 375),
    (44, "/controls/flight/flaps", 1.0),
    (46, "/controls/lighting/landing-lights", "false"),
    (48, "/instrumentation/nav[0]/frequencies/selected-mhz", 115.8),
    (50, "/instrumentation/nav[0]/radials/selected-deg", 273),
    (52, "/controls/flight/aileron", 0.0),
    (54, "/controls/flight/flaps", 0.0),
    (56, "/instrumentation/transponder/id-code", 1200),
    (58, "/instrumentation/comm[0]/frequencies/selected-mhz", 118.025),
]


class PropertyServer:
    """FlightGear's telnet property server in its raw 'data' mode."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=20)
        self.file = self.sock.makefile("rwb", buffering=0)
        self.file.write(b"data\r\n")

    def set(self, prop, value):
        self.file.write(f"set {prop} {value}\r\n".encode())

    def get(self, prop):
        self.file.write(f"get {prop}\r\n".encode())
        return self.file.readline().decode().strip()


def wait_for(what, test, seconds):
    end = time.time() + seconds
    last = "no answer"
    while time.time() < end:
        try:
            answer = test()
            if answer:
                return answer
            last = f"not yet ({answer!r})"
        except (OSError, ValueError) as error:
            last = repr(error)
        time.sleep(1)
    raise SystemExit(f"fly_minute: {what} did not come in {seconds} s: {last}")


def main():
    fg_root = "/usr/share/games/flightgear"
    home = os.path.join(WORK, "fghome")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, DISPLAY=":63", FG_HOME=home, FG_ROOT=fg_root,
               LP_NUM_THREADS="2")  # software GL on two threads: others share the cores
    xvfb = subprocess.Popen(["Xvfb", ":63", "-screen", "0", "400x300x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(2)  # the display up before FlightGear opens it
    fg_log = open(os.path.join(WORK, "fgfs.log"), "w")
    fgfs = subprocess.Popen(
        ["dbus-run-session", "--", "nice", "-n", "5", "/usr/games/fgfs",
         "--aircraft=c172p", "--airport=KSFO", "--runway=28R", "--in-air",
         "--altitude=3000", "--vc=100", "--heading=280", "--timeofday=noon",
         "--disable-sound", "--geometry=400x300", "--disable-terrasync",
         "--disable-splash-screen", "--disable-ai-models", "--disable-ai-traffic",
         "--disable-clouds", "--fog-fastest", "--disable-random-objects",
         "--prop:/sim/frame-rate-throttle-hz=24", "--prop:/sim/rendering/shaders/quality-level=0",
         f"--telnet={TELNET_PORT}",
         f"--generic=socket,out,18,127.0.0.1,{FEED_PORT},udp,kestrovan"],
        env=env, stdout=fg_log, stderr=subprocess.STDOUT, start_new_session=True)
    play = None
    try:
        # A connection whose read timed out (FlightGear answers between
        # frames, and loading takes long) cannot be read again: a new one
        # for each try.
        wait_for("FlightGear's first frames",
                 lambda: float(PropertyServer(TELNET_PORT).get("/sim/time/elapsed-sec") or 0) > 5,
                 300)
        props = PropertyServer(TELNET_PORT)
        props.set("/sim/freeze/clock", "false")
        # The bench flies an empty timeline as long as the minute, the feed over it.
        timeline = os.path.join(WORK, "minute.flight.json")
        with open(timeline, "w") as f:
            json.dump({"flight": "a minute of FlightGear", "cycles": MINUTE_S * 18}, f)
        play = subprocess.Popen(
            [BENCH, "play", timeline, "--audio", "off", "--feed", f"udp:127.0.0.1:{FEED_PORT}",
             "--feed-capture", CAPTURE],
            stdout=open(os.path.join(WORK, "play.log"), "w"), stderr=subprocess.STDOUT)
        start = time.time()
        samples = []
        for at, prop, value in SCRIPT:
            while time.time() - start < at:
                time.sleep(0.05)
            props.set(prop, value)
            print(f"  {at:3d} s  {prop} = {value}", flush=True)
        # The property server's own reading at the end, beside the last lines.
        for prop in ("/instrumentation/comm[0]/frequencies/selected-mhz",
                     "/instrumentation/transponder/id-code", "/controls/flight/flaps"):
            samples.append((prop, props.get(prop)))
        play.wait(timeout=MINUTE_S + 30)
        with open(os.path.join(WORK, "property_server.txt"), "w") as f:
            for prop, value in samples:
                f.write(f"{prop}\t{value}\n")
        print(open(os.path.join(WORK, "play.log")).read(), end="")
        print(f"  frame rate at the end: {props.get('/sim/frame-rate')} a second")
    finally:
        if play and play.poll() is None:
            play.kill()
        os.killpg(fgfs.pid, signal.SIGTERM)
        try:
            fgfs.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(fgfs.pid, signal.SIGKILL)
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
