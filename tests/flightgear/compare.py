#!/usr/bin/env python3
"""The module's gauges against FlightGear's own values, cycle by cycle.

Reads the capture fly_minute.py made (FlightGear's text of every property
at each frame, stamped with the cycle the bench applied it before) and the
protocol file FlightGear loaded (the order of the fields), works out from
FlightGear's values alone what each gauge element must show, writes that as
expectations of a timeline at every sampled cycle, replays the capture
through the bench's feed (`play --feed file:CAPTURE`), and prints a table:
quantity, FlightGear, module, verdict. Exit status 1 when a check failed.

The arithmetic here is written from FlightGear's units and the gauges'
own, apart from the bench's feed code, so that a wrong conversion there
shows as a mismatch.
"""
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

BENCH, WORK = sys.argv[1], sys.argv[2]
CAPTURE = os.path.join(WORK, "capture.lines")
EVERY = 6  # cycles between checks


def fields():
    root = ElementTree.parse(os.path.join(WORK, "kestrovan.xml")).getroot()
    return [chunk.findtext("node") for chunk in root.iter("chunk")]


def frames(nodes):
    """(cycle, {property: text}) for each line of the capture, in order."""
    out = []
    for line in open(CAPTURE):
        if line.startswith("#") or not line.strip():
            continue
        cycle, text = line.rstrip("\n").split("\t", 1)
        values = text.split(",")
        if len(values) == len(nodes):
            out.append((int(cycle), dict(zip(nodes, values))))
    return out


def number(text):
    if text in ("", None):
        return None  # the aircraft has no such property
    return {"true": 1.0, "false": 0.0}[text] if text in ("true", "false") else float(text)


def first(props, *names):
    for name in names:
        value = number(props.get(name))
        if value is not None:
            return value
    return None


def channel(mhz, spacing_khz):
    """MHz and hundredths as the radio's two knobs show them."""
    khz = round(mhz * 1000 / spacing_khz) * spacing_khz
    return khz // 1000, (khz % 1000) // 10


NAV0 = "/instrumentation/nav[0]"
# quantity, FlightGear's reading (None: not on this aircraft), its text for
# the table, and the element checks: (placement, element, field, wanted(v),
# within).
QUANTITIES = [
    ("indicated airspeed (kt)", lambda p: first(p, "/instrumentation/airspeed-indicator/indicated-speed-kt"),
     "{:.2f}", [("Window00.gauge21", 1, "value", lambda v: v, 1e-6)]),
    ("indicated altitude (ft)", lambda p: first(p, "/instrumentation/altimeter/indicated-altitude-ft"),
     "{:.1f}", [("Window00.gauge23", 11, "value", lambda v: v, 1e-6)]),
    ("vertical speed (ft/min)", lambda p: first(p, "/instrumentation/vertical-speed-indicator/indicated-speed-fpm"),
     "{:.0f}", [("Window00.gauge27", 1, "value", lambda v: v * 0.3048 / 60 * 256, 1e-6)]),
    ("pitch (deg)", lambda p: first(p, "/orientation/pitch-deg"),
     "{:.2f}", [("Window00.gauge22", 1, "y", lambda v: v, 1e-6)]),
    ("roll, right wing down (deg)", lambda p: first(p, "/orientation/roll-deg"),
     "{:.2f}", [("Window00.gauge22", 2, "value", lambda v: -v, 1e-6)]),
    ("magnetic heading (deg)", lambda p: first(p, "/orientation/heading-magnetic-deg"),
     "{:.2f}", [("Window00.gauge33", 2, "value", lambda v: -v, 1e-6)]),
    ("compass (deg)", lambda p: first(p, "/instrumentation/magnetic-compass/indicated-heading-deg"),
     "{:.2f}", [("Window00.gauge08", 1, "x", lambda v: v, 1e-6)]),
    ("normal acceleration (g)", lambda p: first(p, "/accelerations/pilot-g"),
     "{:.3f}", [("Window00.gauge28", 1, "value", lambda v: v * 624, 1e-6)]),
    ("angle of attack (deg)", lambda p: first(p, "/orientation/alpha-deg"),
     "{:.2f}", [("Window00.gauge20", 1, "value", lambda v: v * 0.006, 1e-9)]),
    ("slip ball (FlightGear's -1.1..1.1)", lambda p: first(p, "/instrumentation/slip-skid-ball/indicated-slip-skid"),
     "{:.3f}", [("Window00.gauge24", 1, "x", lambda v: -v * 127 / 1.1, 1e-6)]),
    ("radio altitude (ft; c172p: height above ground)",
     lambda p: first(p, "/instrumentation/radar-altimeter/radar-altitude-ft", "/position/altitude-agl-ft"),
     "{:.1f}", [("Window00.gauge51", 1, "value", lambda v: v * 0.3048, 1e-6)]),
    ("clock (s of the day)", lambda p: first(p, "/sim/time/local-day-seconds"),
     "{:.0f}", [("Window00.gauge10", 1, "value", lambda v: v, 1e-6)]),
    ("COM1 (MHz)", lambda p: first(p, "/instrumentation/comm[0]/frequencies/selected-mhz"), "{:.3f}",
     [("Window01.gauge00", 7, "value", lambda v: channel(v, 25)[0], 0),
      ("Window01.gauge00", 6, "value", lambda v: channel(v, 25)[1], 0)]),
    ("COM2 (MHz)", lambda p: first(p, "/instrumentation/comm[1]/frequencies/selected-mhz"), "{:.3f}",
     [("Window01.gauge01", 7, "value", lambda v: channel(v, 25)[0], 0),
      ("Window01.gauge01", 6, "value", lambda v: channel(v, 25)[1], 0)]),
    ("NAV1 (MHz)", lambda p: first(p, NAV0 + "/frequencies/selected-mhz"), "{:.3f}",
     [("Window01.gauge02", 7, "value", lambda v: channel(v, 50)[0], 0),
      ("Window01.gauge02", 6, "value", lambda v: channel(v, 50)[1], 0)]),
    ("NAV2 (MHz)", lambda p: first(p, "/instrumentation/nav[1]/frequencies/selected-mhz"), "{:.3f}",
     [("Window01.gauge03", 7, "value", lambda v: channel(v, 50)[0], 0),
      ("Window01.gauge03", 6, "value", lambda v: channel(v, 50)[1], 0)]),
    ("ADF (kHz)", lambda p: first(p, "/instrumentation/adf/frequencies/selected-khz"), "{:.1f}",
     [("Window01.gauge04", 7, "value", lambda v: int(round(v * 10)) // 1000, 0),
      ("Window01.gauge04", 8, "value", lambda v: int(round(v * 10)) // 100 % 10, 0),
      ("Window01.gauge04", 9, "value", lambda v: int(round(v * 10)) // 10 % 10, 0),
      ("Window01.gauge04", 1, "y", lambda v: int(round(v * 10)) % 10, 0)]),
    ("transponder", lambda p: first(p, "/instrumentation/transponder/id-code"), "{:04.0f}",
     [("Window01.gauge05", 4, "y", lambda v: int(v) // 1000, 0),
      ("Window01.gauge05", 3, "y", lambda v: int(v) // 100 % 10, 0),
      ("Window01.gauge05", 2, "y", lambda v: int(v) // 10 % 10, 0),
      ("Window01.gauge05", 1, "y", lambda v: int(v) % 10, 0)]),
    ("NAV1 course, OBS (deg)", lambda p: first(p, NAV0 + "/radials/selected-deg"), "{:.1f}",
     # the course arrow turns with the course less the heading
     [("Window00.gauge26", 4, "value",
       lambda v, p=None: v - first(p, "/orientation/heading-magnetic-deg"), 1e-6)]),
    ("NAV1 DME in range (range flag)", lambda p: first(p, NAV0 + "/dme-in-range"), "{:.0f}",
     [("Window00.gauge26", 13, "value", lambda v: -1 if v else 0, 0)]),
    ("NAV1 in range (beam flag)", lambda p: first(p, NAV0 + "/in-range"), "{:.0f}",
     [("Window00.gauge26", 14, "value", lambda v: -1 if v else 0, 0)]),
    ("engine speed (rpm; c172p has no N1)", lambda p: first(p, "/engines/engine[0]/n1", "/engines/engine[0]/rpm"),
     "{:.0f}", [("Window00.gauge40", 1, "value", lambda v: v / 27, 1e-6)]),
    ("exhaust gas temperature (F)", lambda p: first(p, "/engines/engine[0]/egt-degf"),
     "{:.1f}", [("Window00.gauge46", 1, "value", lambda v: v + 459.67, 1e-6)]),
    ("fuel flow (lb/h)", lambda p: first(p, "/engines/engine[0]/fuel-flow_pph"),
     "{:.2f}", [("Window00.gauge45", 1, "value", lambda v: v, 1e-6)]),
    ("flaps lever (0..1)", lambda p: first(p, "/controls/flight/flaps"), "{:.3f}",
     [("Window02.gauge01", 1, "value",
       lambda v: 3 if v * 16383 >= 16000 else 2 if v * 16383 >= 10800 else 1 if v * 16383 >= 5400 else 0, 0)]),
    ("landing lights", lambda p: first(p, "/controls/lighting/landing-lights"), "{:.0f}",
     [("Window03.gauge01", 1, "value", lambda v: 2 if v else 0, 0)]),
    ("nose gear (0 up..1 down)", lambda p: first(p, "/gear/gear[0]/position-norm"), "{:.2f}",
     [("Window00.gauge60", 1, "value", lambda v: 0 if v >= 1 else -1, 0)]),
]


def wanted(check, value, props):
    function = check[3]
    return function(value, props) if function.__code__.co_argcount == 2 else function(value)


def expectations_for(captured, every, until):
    """Each quantity's checks at every `every` cycles before `until`, from
    FlightGear's values alone; and per quantity its (cycle, value, check
    indexes)."""
    expectations = []
    table = {q[0]: [] for q in QUANTITIES}
    i = 0
    for cycle in range(18, until, every):
        while i + 1 < len(captured) and captured[i + 1][0] <= cycle:
            i += 1
        props = captured[i][1]
        for name, reading, _, checks in QUANTITIES:
            value = reading(props)
            if value is None:
                continue
            indexes = []
            for check in checks:
                expect = {"at": cycle, "id": check[0], "element": check[1],
                          check[2]: wanted(check, value, props)}
                if check[4]:
                    expect["within"] = check[4]
                indexes.append(len(expectations))
                expectations.append(expect)
            table[name].append((cycle, value, indexes))
    return expectations, table


def timeline_of(title, cycles, expectations):
    return {
        "flight": title,
        "cycles": cycles,
        "actions": [
            {"at": 0, "mouse": "Window00.gauge26", "x": 360, "y": 300, "note": "navigation display to ILS"},
        ],
        "expect": expectations,
    }


def write_test_data(nodes, folder, seconds=30, every=54):
    """The first half minute as test data for make test: the capture's lines
    (with the fields they carry) and a timeline of checks at chosen cycles."""
    os.makedirs(folder, exist_ok=True)
    until = seconds * 18
    with open(os.path.join(folder, "c172p_minute.lines"), "w") as out:
        out.write("# FlightGear 2020.3's c172p over San Francisco, the first half of make\n"
                  "# test-flightgear's scripted minute: the cycle each line was applied before,\n"
                  "# a tab, the line.\n")
        out.write("# fields\t" + ",".join(nodes) + "\n")
        for line in open(CAPTURE):
            if not line.startswith("#") and int(line.split("\t", 1)[0]) < until:
                out.write(line)
    expectations, _ = expectations_for(frames(nodes), every, until)
    with open(os.path.join(folder, "c172p_minute.flight.json"), "w") as out:
        json.dump(timeline_of("FlightGear's c172p, half a minute of it: what the gauges show",
                              until, expectations), out, indent=1)
        out.write("\n")


def main():
    nodes = fields()
    captured = frames(nodes)
    if not captured:
        raise SystemExit("compare: the capture holds no line of this protocol file")
    if len(sys.argv) > 3:
        write_test_data(nodes, sys.argv[3])
    last_cycle = captured[-1][0]
    expectations, table = expectations_for(captured, EVERY, last_cycle + 1)
    timeline = timeline_of("FlightGear's minute, compared", last_cycle + 1, expectations)
    path = os.path.join(WORK, "compare.flight.json")
    with open(path, "w") as f:
        json.dump(timeline, f)
    run = subprocess.run([BENCH, "play", path, "--audio", "off", "--feed", "file:" + CAPTURE],
                         capture_output=True, text=True)
    failed = {}
    for line in run.stderr.splitlines():
        m = re.search(r"expect\[(\d+)\].*?: .* is (\S+), expected", line)
        if m:
            failed[int(m.group(1))] = m.group(2)
    if run.returncode not in (0, 1):
        raise SystemExit("compare: play failed:\n" + run.stdout + run.stderr)

    lines = len(captured)
    seconds = (last_cycle + 1) / 18
    print(f"  {lines} lines over {seconds:.0f} s ({lines / seconds:.1f} a second), "
          f"checked every {EVERY} cycles\n")
    width = max(len(q[0]) for q in QUANTITIES)
    print(f"  {'quantity'.ljust(width)}  {'FlightGear':<22} {'module: placement.element':<34} verdict")
    bad = 0
    for name, _, text, checks in QUANTITIES:
        samples = table[name]
        if not samples:
            print(f"  {name.ljust(width)}  {'(not sent)':<22} {'':<34} not on this aircraft")
            continue
        held = sum(all(k not in failed for k in s[2]) for s in samples)
        bad += len(samples) - held
        fg_values = sorted({text.format(s[1]) for s in samples}, key=lambda t: float(t))
        first_bad = next((s for s in samples if any(k in failed for k in s[2])), None)
        fg_text = fg_values[0] if len(fg_values) == 1 else f"{fg_values[0]} .. {fg_values[-1]}"
        if first_bad:
            module = "; ".join(f"{expectations[k][checks[n][2]]}→{failed[k]}"
                               for n, k in enumerate(first_bad[2]) if k in failed)
            verdict = f"MISMATCH {len(samples) - held}/{len(samples)} (first at cycle {first_bad[0]})"
        else:  # every check held: the element showed what it was to show
            field = checks[0][2]
            shown = sorted({expectations[s[2][0]][field] for s in samples})
            module = (f"{checks[0][0][-7:]}.{checks[0][1]} " +
                      (f"{shown[0]:.6g}" if len(shown) == 1 else f"{shown[0]:.6g} .. {shown[-1]:.6g}"))
            verdict = f"match {held}/{len(samples)}"
        print(f"  {name.ljust(width)}  {fg_text:<22} {module:<34} {verdict}")
    print()
    print(run.stdout.strip().replace("\n", "\n  "))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
