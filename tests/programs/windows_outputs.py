#!/usr/bin/python3
"""The Windows build's files and reports against the Linux build's, byte for byte.

windows_outputs.py LINUX_BUILD WINDOWS_BUILD

Builds the demo tree and a generated one with each build's payroll-data (the trees must come out
the same), then runs the same command lines with each build's programs, the Windows ones under
Wine ($WINE, default wine), each build in its own copy of the tree: statements of every unit of
each data directory of the three editions with every printer type, both staff categories, the
workbook and CSV files, --list, --check and --explain as text and as JSON, payroll-data dump and
payroll-print --text. After each run it compares the exit status, standard output, standard error
and every file of the two trees. A workbook is compared member by member, its own time stamps
(created, modified) left out. Prints every difference and exits 1 when there is one.
"""
import concurrent.futures
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE.parents[1]
sys.path.insert(0, str(SOURCE / "tests" / "support"))
import generated_tree  # noqa: E402

EDITIONS = {
    "payroll-schools": ("sxoleia", "dioik"),
    "payroll-substitutes": ("anapl", "danapl"),
    "payroll-substitutes-fb": ("anapl", "danapl"),
}
PROGRAMS = {name: f"programs/{name}" for name in EDITIONS}
PROGRAMS["payroll-data"] = "tools/payroll_data/payroll-data"
PROGRAMS["payroll-print"] = "tools/payroll_print/payroll-print"
PRINTERS = range(6)
TIME_STAMPS = re.compile(rb"<dcterms:(created|modified)[^>]*>[^<]*</dcterms:\1>")
# What the hosts may tell apart in what they print: the host's own English words for a file error
# after the DOS code and the path ("No such file or directory" / "File not found"), and the paths
# in the host's separators ("sxoleia/PRINTS/9051001.for" / "sxoleia\PRINTS\9051001.for"). They
# are shown, not counted; files are compared as they are.
HOST_TEXTS = [(re.compile(rb"(run-time error \d+: [^\n]*?: )[^)\n]*\)"), rb"\1<the host's text>)",
               "the host's text of a file error"),
              (re.compile(rb"\\"), rb"/", "paths in the host's separators")]


class Build:
    """One build's programs, run in its own copy of each tree."""

    def __init__(self, name, folder, emulator, suffix):
        self.name, self.folder, self.emulator, self.suffix = name, folder, emulator, suffix

    def command(self, program, args):
        return self.emulator + [str(self.folder / (PROGRAMS[program] + self.suffix))] + args

    def run(self, tree, program, args):
        env = dict(os.environ, LANG="C.UTF-8", WINEDEBUG="-all")
        done = subprocess.run(self.command(program, args), cwd=tree, capture_output=True,
                              env=env, timeout=300, check=False)
        return done.returncode, done.stdout, done.stderr


def first_difference(a, b):
    at = next((k for k, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return f"bytes {len(a)} and {len(b)}, first difference at {at}: {a[at:at + 60]!r} / {b[at:at + 60]!r}"


def workbook_difference(a, b):
    with zipfile.ZipFile(a) as left, zipfile.ZipFile(b) as right:
        if left.namelist() != right.namelist():
            return f"members {left.namelist()} / {right.namelist()}"
        for member in left.namelist():
            x, y = left.read(member), right.read(member)
            if member == "docProps/core.xml":
                x, y = TIME_STAMPS.sub(b"", x), TIME_STAMPS.sub(b"", y)
            if x != y:
                return f"member {member}: {first_difference(x, y)}"
    return None


def tree_files(root):
    return {p.relative_to(root): p.read_bytes() for p in root.rglob("*") if p.is_file()}


def tree_differences(left, right, seen):
    """The differences among the files of the two trees that are new since `seen`, the files of
    the two trees at the previous comparison (updated)."""
    files = tree_files(left), tree_files(right)
    names = files[0].keys() | files[1].keys()
    found = []
    for name in sorted(names):
        pair = tuple(side.get(name) for side in files)
        if seen.get(name) == pair:
            continue
        seen[name] = pair
        if None in pair:
            found.append(f"{name}: only in the {'linux' if pair[1] is None else 'windows'} tree")
        elif name.suffix == ".xlsx":
            difference = workbook_difference(left / name, right / name)
            found += [f"{name}: {difference}"] if difference else []
        elif pair[0] != pair[1]:
            found.append(f"{name}: {first_difference(*pair)}")
    return found


class Comparison:
    def __init__(self, linux, windows, work):
        self.builds = (linux, windows)
        self.work = work
        self.differences = []
        self.runs = 0
        self.seen = {}
        self.host_texts = []
        self.unit_codes = {}

    def trees(self, label):
        return [self.work / label / build.name for build in self.builds]

    def build_trees(self, label, description):
        folder = self.work / label
        folder.mkdir()
        (folder / "description.json").write_text(description, encoding="utf-8")
        for build in self.builds:
            status, _, err = build.run(folder, "payroll-data", ["build", "description.json", build.name])
            if status != 0:
                sys.exit(f"{build.name}: payroll-data build {label}: {err.decode(errors='replace')}")
        self.compare_trees(label, "payroll-data build")

    def compare_trees(self, label, what):
        left, right = self.trees(label)
        seen = self.seen.setdefault(label, {})
        self.differences += [f"{label}: {what}: {d}" for d in tree_differences(left, right, seen)]

    def run(self, label, program, args):
        self.runs += 1
        # Both builds at once, each in its own tree.
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            (status_l, out_l, err_l), (status_w, out_w, err_w) = pool.map(
                lambda side: side[0].run(side[1], program, args), zip(self.builds, self.trees(label)))
        what = " ".join([program] + args)
        for stream, x, y in (("status", status_l, status_w), ("stdout", out_l, out_w), ("stderr", err_l, err_w)):
            if x != y and stream != "status":
                x, y = self.without_host_texts(f"{label}: {what}: {stream}", x, y)
            if x != y:
                detail = f"{x} / {y}" if stream == "status" else first_difference(x, y)
                self.differences.append(f"{label}: {what}: {stream}: {detail}")
        self.compare_trees(label, what)
        return out_l

    def without_host_texts(self, where, x, y):
        for pattern, replacement, name in HOST_TEXTS:
            x2, y2 = pattern.sub(replacement, x), pattern.sub(replacement, y)
            if (x2, y2) != (x, y) and x2 == y2 != x:
                self.host_texts.append(f"{where}: {name}: {first_difference(x, y)}")
            x, y = x2, y2
        return x, y

    def edition_runs(self, label, program, directory, period):
        def run(*args):
            return self.run(label, program, ["--data", directory, *args])

        run("--list")
        for printer in PRINTERS:
            written = run("--all", "--period", period, "--printer", str(printer))
            first = re.search(rb"\S+\.for\b", written)
            if first:
                self.run(label, "payroll-print", ["--text", "-", first.group().decode()])
        category = "administrative" if directory in ("sxoleia", "anapl") else "teaching"
        run("--all", "--period", period, "--category", category,
            "--xlsx", f"{program}-{directory}.xlsx", "--csv", f"csv-{program}-{directory}")
        for output in ([], ["--json"]):
            run("--check", "--all", "--period", period, *output)
            run("--explain", "--unit", "1", "--period", period, *output)
        # A code and a name as typed on the command line, Greek letters and all.
        run("--explain", "--code", self.unit_codes[label, directory][0], "--period", period,
            "--employee", "ΠΑΠ", "--json")

    def tree_runs(self, label, period):
        tree = self.trees(label)[0]
        for directories, layout in ((("sxoleia", "dioik"), "pay"), (("anapl", "danapl"), "substitute")):
            for directory in directories:
                units = self.run(label, "payroll-data", ["dump", f"{directory}/sxoleia.dat", "--layout", "unit"])
                self.unit_codes[label, directory] = [u["UnitCode"].strip() for u in json.loads(units)]
            for month in sorted((tree / directories[0]).glob("*.eap")):
                self.run(label, "payroll-data", ["dump", f"{directories[0]}/{month.name}", "--layout", layout])
        for program, directories in EDITIONS.items():
            for directory in directories:
                self.edition_runs(label, program, directory, period)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    linux = Build("linux", pathlib.Path(sys.argv[1]).resolve(), [], "")
    windows = Build("windows", pathlib.Path(sys.argv[2]).resolve(),
                    os.environ.get("WINE", "wine").split(), ".exe")
    with tempfile.TemporaryDirectory(prefix="payroll-windows-outputs-") as work:
        work = pathlib.Path(work)
        comparison = Comparison(linux, windows, work)
        demo = (SOURCE / "demo" / "installation.json").read_text(encoding="utf-8")
        for label, description, period in (("demo", demo, "2027-01"),
                                           ("generated", generated_tree.dumps(3, 60, 24), "2026-12")):
            comparison.build_trees(label, description)
            comparison.tree_runs(label, period)
        if comparison.host_texts:
            print(f"{len(comparison.host_texts)} outputs differ only in the host's own texts, as",
                  comparison.host_texts[0])
        for difference in comparison.differences:
            print(difference)
        print(f"windows_outputs: {comparison.runs} runs, {len(comparison.differences)} differences")
        return 1 if comparison.differences else 0


if __name__ == "__main__":
    sys.exit(main())
