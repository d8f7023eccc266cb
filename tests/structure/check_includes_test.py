"""The include checks on small trees that have, or just avoid, the faults they look for."""
import tempfile
import unittest
from pathlib import Path

import check_includes


class TreeTest(unittest.TestCase):
    def setUp(self):
        self._directory = tempfile.TemporaryDirectory()
        self.root = Path(self._directory.name)

    def tearDown(self):
        self._directory.cleanup()

    def write(self, relative, *lines):
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("\n".join(lines) + "\n", encoding="utf-8")


class CycleTest(TreeTest):
    def test_a_header_and_its_source_count_as_one_module(self):
        # Neither header includes the other: the sources close the circle.
        self.write("shell/run.h", "#pragma once")
        self.write("shell/run.cpp", '#include "shell/run.h"', '#include "shell/units.h"')
        self.write("shell/units.h", "#pragma once")
        self.write("shell/units.cpp", '#include "shell/units.h"', '#include "shell/run.h"')
        [problem] = check_includes.cycle_problems(self.root)
        self.assertIn("shell/run includes shell/units", problem)
        self.assertIn("shell/units includes shell/run", problem)

    def test_a_longer_circle_is_found_and_a_chain_is_not(self):
        self.write("core/a.h", '#include "core/b.h"')
        self.write("core/b.h", '#include "c.h"')  # beside the including file
        self.write("core/c.h", "#include <string>")
        self.assertEqual(check_includes.cycle_problems(self.root), [])
        self.write("core/c.h", '#include "core/a.h"')
        [problem] = check_includes.cycle_problems(self.root)
        for module in ("core/a", "core/b", "core/c"):
            self.assertIn(f"  {module} includes", problem)

    def test_build_folders_are_not_read(self):
        self.write("build/x.h", '#include "build/y.h"')
        self.write("build/y.h", '#include "build/x.h"')
        self.assertEqual(check_includes.cycle_problems(self.root), [])


class LayerOrderTest(TreeTest):
    def test_a_layer_includes_only_those_below_it(self):
        self.write("core/text.h", "#pragma once")
        self.write("data/records.h", '#include "core/text.h"')
        self.write("report/listing.h", '#include "data/records.h"')
        self.write("ui/menu.h", '#include "core/text.h"')
        self.write("shell/x.h", '#include "ui/menu.h"')
        self.write("tests/report/t.cpp", '#include "shell/x.h"', '#include "report/listing.h"')
        self.assertEqual(check_includes.layer_order_problems(self.root), [])
        self.write("core/dates.cpp", '#include "data/records.h"')
        self.write("data/names.cpp", '#include "report/listing.h"')
        self.write("report/screen.cpp", '#include "ui/menu.h"')
        self.assertEqual(
            sorted(check_includes.layer_order_problems(self.root)),
            [
                "core/dates.cpp: core/ is below data/ (data/records.h)",
                "data/names.cpp: data/ is below report/ (report/listing.h)",
                "report/screen.cpp: report/ is below ui/ (ui/menu.h)",
            ],
        )


class HostHeaderTest(TreeTest):
    def test_host_headers_only_in_platform_and_tools(self):
        for folder in ("platform", "tools/print", "tests/shell", "fuzz"):
            self.write(f"{folder}/a.cpp", "#include <unistd.h>", "#include <csignal>")
        self.write("programs/main.cpp", "#include <signal.h>", "#include <cstdio>")
        self.write("shell/files.cpp", "  #  include <fcntl.h>")
        self.assertEqual(
            sorted(check_includes.host_header_problems(self.root)),
            [
                "programs/main.cpp: <signal.h> belongs behind a platform interface",
                "shell/files.cpp: <fcntl.h> belongs behind a platform interface",
            ],
        )


class LibraryHeaderTest(TreeTest):
    def test_library_headers_only_in_their_folder(self):
        self.write("export/workbook.cpp", "#include <xlsxwriter.h>")
        self.write("platform/queue.cpp", "#include <cups/cups.h>")
        self.write("tests/support/queue.h", "#include <cups/ipp.h>")
        self.write("report/sheet.h", "#include <xlsxwriter/format.h>")
        self.write("batch/print.cpp", "#include <cups/cups.h>", "#include <vector>")
        self.assertEqual(
            sorted(check_includes.library_header_problems(self.root)),
            [
                "batch/print.cpp: <cups/cups.h> belongs in platform/",
                "report/sheet.h: <xlsxwriter/format.h> belongs in export/",
            ],
        )


class FrontEndTest(TreeTest):
    def test_only_the_programs_use_the_front_ends(self):
        self.write("shell/program.h", "#pragma once")
        self.write("batch/run.h", '#include "shell/program.h"')
        self.write("shell/program.cpp", '#include "shell/program.h"', '#include "batch/run.h"')
        self.write("tools/print/main.cpp", '#include "shell/program.h"')
        self.write("programs/main.cpp", '#include "shell/program.h"', '#include "batch/run.h"')
        self.write("tests/batch/run_test.cpp", '#include "batch/run.h"')
        self.assertEqual(
            sorted(check_includes.front_end_problems(self.root)),
            [
                "batch/run.h: uses the front end shell/ (shell/program.h)",
                "shell/program.cpp: uses the front end batch/ (batch/run.h)",
                "tools/print/main.cpp: uses the front end shell/ (shell/program.h)",
            ],
        )


if __name__ == "__main__":
    unittest.main()
