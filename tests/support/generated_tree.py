#!/usr/bin/python3
"""Descriptions of generated data trees for payroll-data build.

generated_tree.py UNITS EMPLOYEES [SEED [DIRECTORY...]]: on standard output the JSON description
of a tree with the four data directories (sxoleia, dioik, anapl, danapl), or those named, and
xml; each directory has UNITS units of EMPLOYEES employees and, unless left out, two units that a
run skips: the last of the UNITS has a grade the scales do not know (when there are several), and
one more has no month file. The employees are the demo installation's, varied by a seeded
generator: category, grade and steps, children, insurance, amounts with cents (some negative),
loans, days of service, order numbers shuffled with some left at 0 and some twice. The same
arguments give the same tree.
"""
import copy
import json
import pathlib
import random
import sys

DEMO = pathlib.Path(__file__).resolve().parents[2] / "demo" / "installation.json"

SURNAMES = ["ΠΑΠΑΔΟΠΟΥΛΟΣ", "ΚΑΡΑΓΙΑΝΝΗ", "Νικολάου", "ΜΙΧΑΗΛΙΔΗΣ", "ΔΗΜΟΥ", "Τσιρογιάννης",
            "ΑΛΕΞΙΟΥ", "ΙΩΑΝΝΙΔΟΥ", "ΘΕΟΔΩΡΟΥ", "ΣΠΥΡΟΠΟΥΛΟΣ", "ΚΥΡΙΑΚΟΥ", "ΧΡΙΣΤΟΔΟΥΛΟΥ"]
FIRST_NAMES = ["ΓΕΩΡΓΙΟΣ", "ΕΛΕΝΗ", "Μαρία", "ΚΩΝΣΤΑΝΤΙΝΟΣ", "ΑΙΚΑΤΕΡΙΝΗ", ""]
GRADES = ["Α", "Β", "Γ", "Δ", "Ε"]
# Dates of service around the school year, for the substitutes' days served.
SERVICE = [("1/1/2024", "31/12/2035"), ("1/9/2026", "30/6/2027"), ("12/1/2027", "30/6/2027"),
           ("18/12/2026", "15/2/2027"), ("1/9/2026", "30/11/2026"), ("1/9/2026", "20/1/2027"),
           ("1/12/2026", "31/12/2026"), ("15/11/2026", "31/1/2027")]


def amount(rng, low, high):
    return f"{rng.uniform(low, high):.2f}"


def varied(template, rng, layout):
    """A copy of a demo employee with its figures drawn anew."""
    e = copy.deepcopy(template)
    e.pop("_comment", None)
    e["Surname"] = rng.choice(SURNAMES)
    e["FirstName"] = rng.choice(FIRST_NAMES)
    e["Grade"] = rng.choice(GRADES)
    e["Step"] = rng.randrange(0, 9)
    e["OldStep"] = rng.randrange(1, 19)
    e["Children"] = rng.choice([0, 0, 1, 2, 2, 3, 4, 5, 7])
    e["InsuranceCategory"] = rng.randrange(0, 15)
    e["MonthlyTax"] = amount(rng, 0, 400)
    e["FamilyAllowanceOld"] = amount(rng, 0, 80)
    if rng.random() < 0.3:
        e["PersonalDifference"] = amount(rng, -200, 200)
    if rng.random() < 0.2:
        e["PositionAllowance"] = amount(rng, 0, 300)
        e["PositionAllowanceOld"] = amount(rng, 0, 250)
    if rng.random() < 0.1:
        e["MonthWithheld"] = 1
    if layout == "pay":
        e["MtpyFull"] = rng.randrange(0, 2)
        e["TeadyMember"] = rng.choice([0, 1, 1])
        if rng.random() < 0.2:
            e["Loans"] = [{"Amount": amount(rng, 5, 150), "EndDate": rng.choice(["30/6/2028", "31/10/2026"]),
                           "Code": f"ΚΤ-{rng.randrange(10000, 99999)}"}]
        if rng.random() < 0.1:
            e["Alimony"] = amount(rng, 0, 400)
    else:
        e["ServiceStart"], e["ServiceEnd"] = rng.choice(SERVICE)
        e["IkaInsured"] = rng.choice([0, 1, 1, 1])
        e["IkaReducedRate"] = rng.randrange(0, 2)
        e["IkaPackage"] = rng.choice([101, 103, 105, 123, 129, 131, 154, 511, 518, 50106])
        if "DailyHours" in template or rng.random() < 0.1:
            e["DailyHours"] = rng.choice(["0.40", "4.00", "5.00", "6.00", "7.50"])
    return e


def employees(templates, count, rng, layout):
    serials = list(range(1, count + 1))
    rng.shuffle(serials)
    people = []
    for k, serial in enumerate(serials):
        e = varied(rng.choice(templates), rng, layout)
        # Some left the payroll (0), some share an order number with another.
        e["SerialNo"] = 0 if k % 17 == 5 else serials[k - 1] if k % 23 == 7 else serial
        people.append(e)
    return people


def description(units, count, seed, directories=None, skipped=True):
    """The tree, of the named data directories only when `directories` names some, and with the
    units that a run skips unless `skipped` is false."""
    rng = random.Random(seed)
    demo = json.loads(DEMO.read_text(encoding="utf-8"))
    tree = {"directories": []}
    for directory in demo["directories"]:
        if directories and directory.get("layout") and directory["path"] not in directories:
            continue
        generated = {k: v for k, v in directory.items() if k != "units"}
        layout = directory.get("layout")
        if layout:
            templates = [e for u in directory["units"] for e in u.get("employees", [])]
            generated["units"] = []
            for n in range(1, units + 1):
                unit = {k: v for k, v in directory["units"][0].items() if k not in ("employees", "_comment")}
                unit["UnitName"] = f"{directory['units'][0]['UnitName'][:20]} {n}"
                unit["UnitCode"] = f"{directory['path'][:2].upper()}{seed % 100:02}{n:04}"
                unit["employees"] = employees(templates, count, rng, layout)
                generated["units"].append(unit)
            # Units the runs skip: one whose grade the scales do not know, one without a month file.
            if skipped and units > 1:
                generated["units"][-1]["employees"][1]["Grade"] = "Ω"
            if skipped:
                nofile = {k: v for k, v in generated["units"][0].items() if k != "employees"}
                generated["units"].append({**nofile, "UnitCode": "NOFILE"})
        tree["directories"].append(generated)
    return tree


def dumps(units, count, seed=1, directories=None, skipped=True):
    return json.dumps(description(units, count, seed, directories, skipped), ensure_ascii=False)


if __name__ == "__main__":
    print(dumps(*map(int, sys.argv[1:4]), directories=sys.argv[4:]))
