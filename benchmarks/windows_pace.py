#!/usr/bin/python3
"""The pace of the Windows build under Wine beside the Linux build.

windows_pace.py LINUX_BUILD WINDOWS_BUILD [REPEATS]

Builds a generated tree of 50 units of 2,000 employees (tests/support/generated_tree.py and the
Linux payroll-data), then times whole runs of payroll-schools of each build on it, the Windows one
under Wine ($WINE, default wine) in a prefix of its own, the best of REPEATS (default 3) each: the start alone
(--version), the check of every unit (reads and computes, writes no file) with its report in a
file and on the null device, the statements of every unit on one thread and on one per
processor, and the same with the workbook and the CSV files. Prints, for each, the seconds of each build, the ratio, and the processor time of the
process and its children (user + system), which tells the computation from the waiting.
"""
import os
import pathlib
import resource
import shutil
import subprocess
import sys
import tempfile
import time

SOURCE = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "tests" / "support"))
import generated_tree  # noqa: E402

UNITS, EMPLOYEES = 50, 2000
PERIOD = "2026-12"
# Standard output goes to a file, as "> report.txt" sends it, but in the one run that shows what
# the null device costs: the Windows C runtime leaves a character device unbuffered, a console
# or NUL alike, so there every byte is a write of its own.
RUNS = [
    ("start and end (--version)", ["--version"], False),
    ("check of every unit", ["--data", "sxoleia", "--check", "--all", "--period", PERIOD], False),
    ("the same, output on the null device", ["--data", "sxoleia", "--check", "--all", "--period", PERIOD], True),
    ("statements, one thread", ["--data", "sxoleia", "--all", "--period", PERIOD, "-j", "1"], False),
    ("statements, every processor", ["--data", "sxoleia", "--all", "--period", PERIOD], False),
    ("statements + workbook + CSV", ["--data", "sxoleia", "--all", "--period", PERIOD,
                                     "--xlsx", "pace.xlsx", "--csv", "csv"], False),
]


def timed(command, cwd, to_null, env):
    """Wall seconds and processor seconds (user + system of the children) of one run."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    with open(os.devnull if to_null else cwd.parent / "report.txt", "wb") as out, \
            open(cwd.parent / "errors.txt", "w+b") as errors:
        done = subprocess.run(command, cwd=cwd, stdout=out, stderr=errors, env=env, check=False)
        errors.seek(0)
        complaint = errors.read().decode(errors="replace")
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode not in (0, 3):  # the check finds the generated faults: status 3
        sys.exit(f"{' '.join(command)}: status {done.returncode}: {complaint}")
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def best(command, cwd, to_null, env, repeats):
    return min((timed(command, cwd, to_null, env) for _ in range(repeats)), key=lambda t: t[0])


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    linux = pathlib.Path(sys.argv[1]).resolve() / "programs" / "payroll-schools"
    windows = pathlib.Path(sys.argv[2]).resolve() / "programs" / "payroll-schools.exe"
    payroll_data = pathlib.Path(sys.argv[1]).resolve() / "tools" / "payroll_data" / "payroll-data"
    repeats = int(sys.argv[3]) if len(sys.argv) == 4 else 3
    builds = [("linux", [str(linux)]), ("windows", os.environ.get("WINE", "wine").split() + [str(windows)])]
    with tempfile.TemporaryDirectory(prefix="payroll-windows-pace-") as work:
        work = pathlib.Path(work)
        (work / "tree.json").write_text(
            generated_tree.dumps(UNITS, EMPLOYEES, 50, ["sxoleia"], skipped=False), encoding="utf-8")
        subprocess.run([str(payroll_data), "build", "tree.json", "tree"], cwd=work, check=True)
        os.sync()
        # Wine in a prefix of its own, its server kept for the whole measurement: a start then
        # costs what a process costs under Wine, not the server's start.
        wine_env = dict(os.environ, WINEDEBUG="-all", WINEPREFIX=str(work / "wine"))
        # Wine's services, which the first start begins, hold on to the streams they inherit.
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        (work / "wine").mkdir()
        subprocess.run(["wineserver", "-p"], env=wine_env, check=True, **quiet)
        subprocess.run(builds[1][1] + ["--version"], env=wine_env, check=True, **quiet)
        try:
            measure(builds, work / "tree", (os.environ, wine_env), repeats)
        finally:
            subprocess.run(["wineserver", "-k"], env=wine_env, check=False)


def measure(builds, tree, environments, repeats):
    print(f"payroll-schools, {UNITS} units x {EMPLOYEES} employees, best of {repeats}, "
          f"{os.cpu_count()} processors")
    print(f"{'run':36} {'linux s':>8} {'cpu':>6} {'windows s':>10} {'cpu':>6} {'ratio':>6}")
    for name, args, to_null in RUNS:
        (wall_l, cpu_l), (wall_w, cpu_w) = (best(command + args, tree, to_null, env, repeats)
                                            for (_, command), env in zip(builds, environments))
        print(f"{name:36} {wall_l:8.2f} {cpu_l:6.2f} {wall_w:10.2f} {cpu_w:6.2f} {wall_w / wall_l:6.1f}")
        shutil.rmtree(tree / "csv", ignore_errors=True)

if __name__ == "__main__":
    main()
