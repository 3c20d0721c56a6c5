#!/usr/bin/env python3
"""Independent check of a life-cycle-cost file (.zplf).

Usage: lcc_check.py FILE PASSWORD

Opens the archive with the unzip program (one entry ending in ".dat", unreadable
without the password), checks the document with xmllint and recomputes every fan
and group from the stored points, rates and lifetime. Exit code 0 when everything
matches; the differences are printed otherwise.
"""

import math
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

errors = []


def fail(text):
    errors.append(text)


def num(node, name, default=0.0):
    child = node.find(name)
    if child is None or not (child.text or "").strip():
        return default
    return float(child.text.strip().replace(",", "."))


def round_energy(value):
    """Whole kWh from 1 kWh up, one significant digit below (ties to even)."""
    if value == 0:
        return 0.0
    if abs(value) >= 1:
        return float(round(value))
    decade = math.floor(math.log10(abs(value))) + 1
    return round(value, 1 - decade)


def close(a, b, tol=1e-6):
    return abs(a - b) <= tol * max(1.0, abs(a), abs(b))


def to_metric(airflow, pressure, unit):
    if unit == 1:
        return airflow * 1.6990092, pressure * 248.84
    if unit == 2:
        return airflow * 3.6, pressure
    return airflow, pressure


def check_point(where, op, fan, unit):
    """Input power and overall efficiency of a point from its variant."""
    variant = int(num(fan, "Variante"))
    conn = int(num(fan, "Connection"))
    hp = int(num(fan, "MotorUnit")) == 1
    m3h, pa = to_metric(num(op, "Airflow"), num(op, "Pressure"), unit)
    air = m3h / 3600 * pa
    power = num(op, "Power")
    if variant == 0:
        eta = air / (power * 1000) * 100 if power > 0 else 0
    else:
        shaft = num(op, "ShaftPower") / (1.341 if hp else 1)
        drive = num(op, "Eta_Mot") / 100
        if variant == 2:
            drive *= num(op, "Eta_BD") / 100
        if conn == 1:
            drive *= num(op, "Eta_FC") / 100
        expected = shaft / drive if drive > 0 else 0
        if not close(power, expected):
            fail(f"{where}: power {power} != {expected}")
        eta = air / (shaft * 1000) * drive * 100 if shaft > 0 else 0
    if not close(num(op, "Eta"), eta):
        fail(f"{where}: eta {num(op, 'Eta')} != {eta}")
    return round_energy(power * num(op, "HpD") * num(op, "DpY"))


def items(lst, word):
    if lst is None:
        return []
    count = int(num(lst, "Count"))
    return [lst.find(f"{word}{i}") for i in range(1, count + 1) if lst.find(f"{word}{i}") is not None]


def main():
    path, password = sys.argv[1], sys.argv[2]
    listing = subprocess.run(["unzip", "-Z1", path], capture_output=True, text=True, check=True)
    entries = listing.stdout.split()
    if len(entries) != 1 or not entries[0].endswith(".dat"):
        fail(f"entries: {entries}")
    no_pw = subprocess.run(["unzip", "-P", "", "-p", path], capture_output=True)
    if no_pw.returncode == 0 and no_pw.stdout:
        fail("entry readable without the password")
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["unzip", "-q", "-P", password, path, "-d", tmp], check=True)
        xml_path = os.path.join(tmp, entries[0])
        lint = subprocess.run(["xmllint", "--noout", xml_path], capture_output=True, text=True)
        if lint.returncode != 0:
            fail("xmllint: " + lint.stderr)
        root = ET.parse(xml_path).getroot()
    if root.tag != "Zephra10":
        fail(f"root {root.tag}")
    unit = int(num(root.find("ProjectSettings"), "UnitSystem"))
    data = root.find("LCCData")
    if data.findtext("Version") != "1.0":
        fail("version")
    rate, co2_rate, life = num(data, "ElectricityRate"), num(data, "CO2Rate"), num(data, "LifeTime")
    fans_seen = 0
    for g, group in enumerate(items(data.find("GroupItems"), "GroupItem"), 1):
        sums = dict(StartUpCosts=0.0, LifeTimeCost=0.0, CO2Emission=0.0, AnnualCosts=0.0, AnnualCO2=0.0)
        for f, fan in enumerate(items(group.find("FanItems"), "FanItem"), 1):
            fans_seen += 1
            where = f"group {g} fan {f}"
            if fan.find("ProjectItem/PIIndex") is not None:
                fail(f"{where}: link index written")
            energy = check_point(where + " main", fan.find("OPDaten"), fan, unit)
            for p, op in enumerate(items(fan.find("OPList"), "OP"), 1):
                energy += check_point(f"{where} point {p}", op, fan, unit)
            costs = round(energy * rate, 2)
            annual = costs + num(fan, "MaintenanceCosts")
            start = num(fan, "InstallCost") + num(fan, "Investment")
            lifetime = life * annual + start
            co2 = co2_rate / 1000 * energy
            for name, value in (("SumEnergyConsum", energy), ("SumEnergyCosts", costs),
                                ("AnnualCost", annual), ("LifeTimeCost", lifetime),
                                ("AnnualCO2", co2), ("LifeTimeCO2", life * co2)):
                if not close(num(fan, name), value):
                    fail(f"{where}: {name} {num(fan, name)} != {value}")
            sums["StartUpCosts"] += start
            sums["LifeTimeCost"] += lifetime
            sums["CO2Emission"] += life * co2
            sums["AnnualCosts"] += annual
            sums["AnnualCO2"] += co2
        for name, value in sums.items():
            if not close(num(group, name), value):
                fail(f"group {g}: {name} {num(group, name)} != {value}")
    if fans_seen == 0:
        fail("no fans")
    for e in errors:
        print(e)
    print(f"checked {fans_seen} fans" if not errors else f"{len(errors)} differences")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
