#!/usr/bin/env python3
"""Checks what an executable is built from: none of the given shared libraries among the ones it
needs (readelf -d), and none of the code of the given static libraries linked in (nm)."""
import argparse
import re
import subprocess
import sys


def output(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def needed_libraries(binary):
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", output("readelf", "-d", binary))


def defined_code(file, extern_only):
    """The names of the functions a file defines (nm type T, or t too for an executable)."""
    arguments = ["nm", "--defined-only"] + (["--extern-only"] if extern_only else [])
    names = set()
    for line in output(*arguments, file).splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] in (("T",) if extern_only else ("T", "t")):
            names.add(fields[2])
    return names


def problems(binary, forbidden_libraries, forbidden_archives):
    found = []
    for library in needed_libraries(binary):
        for pattern in forbidden_libraries:
            if re.search(pattern, library):
                found.append(f"{binary} needs {library}")
    linked = defined_code(binary, extern_only=False)
    if not linked:
        found.append(f"{binary} has no symbols to check")
    for archive in forbidden_archives:
        shared = sorted(defined_code(archive, extern_only=True) & linked)
        if shared:
            found.append(f"{binary} holds code of {archive}: {', '.join(shared[:5])}")
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--no-library", action="append", default=[], metavar="PATTERN",
                        help="a shared library the binary must not need (a regular expression)")
    parser.add_argument("--no-code-of", action="append", default=[], metavar="ARCHIVE",
                        help="a static library none of whose functions may be linked in")
    arguments = parser.parse_args(argv)
    found = problems(arguments.binary, arguments.no_library, arguments.no_code_of)
    for problem in found:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
