#!/usr/bin/env python3
"""The sharded test run (tools/test_shards.py) on the small GoogleTest cases of
tests/tools/shards/shard_cases.cpp, each suite chosen by the script's filter: a run
passes only when GoogleTest reports every test of every shard; a test that exits with
0 before others, a failure followed by such an exit, a leak reported at exit and a test
that does not end within the limit fail the run, naming the shard and the tests;
skipped tests are named; ZEPHRA_JOBS sets how many shards run at once; the limit is a
test's, not a shard's; a binary that hangs while listing its tests, or at its exit after
the list, is stopped within the limit and named.

    python3 tests/tools/test_shards_test.py [path/to/test_shards.py] path/to/shard_cases
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "tools", "test_shards.py")
CASES_BINARY = None

NAME = "shard_cases_tests"
# filter, shards, environment, whether the run passes, lines the output must hold
# (regular expressions, each matched against a whole line)
CASES = {
    "every test reported passes": (
        "Passes.*:*PassesWith*", 2, {}, True,
        [r"5 passed, 0 failed, 0 skipped, 0 not reported; 0 of 2 shards failed"]),
    "a test that exits with 0 hides no test after it": (
        "ExitsEarly.*", 1, {}, False,
        [rf"{NAME}-0: ended during ExitsEarly\.ExitsWithZero before GoogleTest's summary \(exit 0\)",
         rf"{NAME}-0: 2 not reported: ExitsEarly\.ExitsWithZero ExitsEarly\.FailsAfterExit",
         r"1 passed, 0 failed, 0 skipped, 2 not reported; 1 of 1 shards failed"]),
    "a failure before an exit with 0 fails the run": (
        "*FailsThenExits*", 1, {}, False,
        [rf"{NAME}-0: 1 failed: InOrder/FailsThenExits\.Case/0",
         rf"{NAME}-0: 1 not reported: InOrder/FailsThenExits\.Case/1"]),
    "a leak reported at exit fails the shard, not a test": (
        "Leaks.*", 1, {"ASAN_OPTIONS": "detect_leaks=1"}, False,
        [rf"{NAME}-0: ended with exit \d+ after every test was reported .*leak.*",
         r"1 passed, 0 failed, 0 skipped, 0 not reported; 1 of 1 shards failed"]),
    "skipped tests are named": (
        "Skips.*", 2, {}, True,
        [rf"skipped: {NAME} Skips\.Always",
         r"1 passed, 0 failed, 1 skipped, 0 not reported; 0 of 2 shards failed"]),
    "ZEPHRA_JOBS=1 runs one shard at a time": (
        "*OneAtATime*", 4, {"ZEPHRA_JOBS": "1"}, True,
        [r"4 passed, 0 failed, 0 skipped, 0 not reported; 0 of 4 shards failed"]),
    "a test that does not end within the limit is stopped and named": (
        "Hangs.*", 1, {"ZEPHRA_TEST_LIMIT": "3"}, False,
        [rf"{NAME}-0: stopped: no test started or ended for 3 s, in Hangs\.HalfAMinute"]),
    "a binary that hangs while listing its tests is stopped and named": (
        "Passes.*", 1, {"SHARD_CASES_HANG": "start", "ZEPHRA_TEST_LIMIT": "3"}, False,
        [rf"==== {NAME}: its tests could not be listed ====",
         r"\(stopped: the listing did not end within 3 s\)"]),
    "a binary that hangs at its exit after the list is stopped and named": (
        "Passes.*", 1, {"SHARD_CASES_HANG": "exit", "ZEPHRA_TEST_LIMIT": "3"}, False,
        [rf"==== {NAME}: its tests could not be listed ====", r"Passes\.",
         r"\(stopped: the listing did not end within 3 s\)"]),
    "the limit is each test's, not the shard's": (
        "*Slow*", 1, {"ZEPHRA_TEST_LIMIT": "4"}, True,
        [r"4 passed, 0 failed, 0 skipped, 0 not reported; 0 of 1 shards failed"]),
}


def run_script(build, case_filter, shards, env):
    command = [sys.executable] if SCRIPT.endswith(".py") else ["bash"]
    return subprocess.run(command + [SCRIPT, build, str(shards), case_filter, os.path.join(build, "out")],
                          env=dict(os.environ, **env), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, check=False)


class TestShardsTest(unittest.TestCase):
    def setUp(self):
        # a build tree of one test binary, as the script finds the binaries of a build
        self.build = tempfile.mkdtemp(prefix="test_shards_")
        os.makedirs(os.path.join(self.build, "bin"))
        os.makedirs(os.path.join(self.build, "tests"))
        os.symlink(os.path.abspath(CASES_BINARY), os.path.join(self.build, "bin", NAME))
        self.env = {"SHARD_CASES_LOCK": os.path.join(self.build, "lock")}

    def tearDown(self):
        shutil.rmtree(self.build)

    def test_cases(self):
        for case, (case_filter, shards, env, passes, lines) in CASES.items():
            with self.subTest(case):
                result = run_script(self.build, case_filter, shards, dict(self.env, **env))
                self.assertEqual(result.returncode == 0, passes, result.stdout)
                output = result.stdout.splitlines()
                for line in lines:
                    self.assertTrue(any(re.fullmatch(line, o) for o in output),
                                    f"no line matches {line!r} in:\n{result.stdout}")


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) == 2:
        SCRIPT = args.pop(0)
    if len(args) != 1:
        sys.exit(__doc__)
    CASES_BINARY = args[0]
    unittest.main(argv=sys.argv[:1], verbosity=2)
