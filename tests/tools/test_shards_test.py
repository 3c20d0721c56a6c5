#!/usr/bin/env python3
"""The sharded test run (tools/test_shards.py) on the small GoogleTest cases of
tests/tools/shards/shard_cases.cpp, each suite chosen by the script's filter: a run
passes only when GoogleTest reports every test of every shard; a test that exits with
0 before others, a failure followed by such an exit, a leak reported at exit and a test
that does not end within the limit fail the run, naming the shard and the tests;
skipped tests are named; ZEPHRA_JOBS sets how many shards run at once; the limit is a
test's, not a shard's, and lines of the shape of GoogleTest's progress that a hung test
writes itself do not hold it off nor count it as passed; a report past its bound is kept
as a log is and the results are read from the log; a report that is no regular file or
not of GoogleTest's shape is named, never waited on nor read without end; a run whose
binary could not be listed says so in its counts; a binary that hangs while listing its tests, or at its exit after
the list, or writes without end while it lists them, is stopped and named; no run's
output passes a bound. A test that writes without end is stopped by the clock, its log
kept to its start and its end, and so is the run's output; a process that a test or a
listing leaves running, even in a session of its own and holding the output, and after
the test ended its process group or the process it was started by, is stopped and
named, and never holds up the run; a file named like a test binary that cannot be
run is named, and the other binaries run.

    python3 tests/tools/test_shards_test.py [path/to/test_shards.py] path/to/shard_cases
"""

import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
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
        [r"5 passed, 0 failed, 0 stopped, 0 skipped, 0 not reported; 0 of 2 shards failed"]),
    "a test that exits with 0 hides no test after it": (
        "ExitsEarly.*", 1, {}, False,
        [rf"{NAME}-0: ended during ExitsEarly\.ExitsWithZero before GoogleTest's summary \(exit 0\)",
         rf"{NAME}-0: 2 not reported: ExitsEarly\.ExitsWithZero ExitsEarly\.FailsAfterExit",
         r"1 passed, 0 failed, 0 stopped, 0 skipped, 2 not reported; 1 of 1 shards failed"]),
    "a failure before an exit with 0 fails the run": (
        "*FailsThenExits*", 1, {}, False,
        [rf"{NAME}-0: 1 failed: InOrder/FailsThenExits\.Case/0",
         rf"{NAME}-0: 1 not reported: InOrder/FailsThenExits\.Case/1"]),
    "a leak reported at exit fails the shard, not a test": (
        "Leaks.*", 1, {"ASAN_OPTIONS": "detect_leaks=1"}, False,
        [rf"{NAME}-0: ended with exit \d+ after every test was reported .*leak.*",
         r"1 passed, 0 failed, 0 stopped, 0 skipped, 0 not reported; 1 of 1 shards failed"]),
    "skipped tests are named": (
        "Skips.*", 2, {}, True,
        [rf"skipped: {NAME} Skips\.Always",
         r"1 passed, 0 failed, 0 stopped, 1 skipped, 0 not reported; 0 of 2 shards failed"]),
    "ZEPHRA_JOBS=1 runs one shard at a time": (
        "*OneAtATime*", 4, {"ZEPHRA_JOBS": "1"}, True,
        [r"4 passed, 0 failed, 0 stopped, 0 skipped, 0 not reported; 0 of 4 shards failed"]),
    "a test that does not end within the limit is stopped and named": (
        "Passes.First:Hangs.*", 1, {"ZEPHRA_TEST_LIMIT": "3"}, False,
        [rf"{NAME}-0: stopped: no test started or ended for 3 s, in Hangs\.HalfAMinute",
         r"1 passed, 0 failed, 1 stopped, 0 skipped, 0 not reported; 1 of 1 shards failed"]),
    "a test writing the end of a test that does not run is stopped and named": (
        "HangsWritingProgress.OtherTestEnded", 1, {"ZEPHRA_TEST_LIMIT": "3"}, False,
        [rf"{NAME}-0: stopped: no test started or ended for 3 s, in HangsWritingProgress\.OtherTestEnded"]),
    "a test writing the start of a test of the list is stopped and named": (
        "HangsWritingProgress.ListedTestStarted:HangsWritingProgress.After", 1, {"ZEPHRA_TEST_LIMIT": "3"}, False,
        [rf"{NAME}-0: stopped: no test started or ended for 3 s, in HangsWritingProgress\.ListedTestStarted",
         rf"{NAME}-0: 1 not reported: HangsWritingProgress\.After",
         r"0 passed, 0 failed, 1 stopped, 0 skipped, 1 not reported; 1 of 1 shards failed"]),
    "a test writing its own end is stopped, named and not counted as passed": (
        "Passes.*:HangsWritingProgress.OwnEnd", 1, {"ZEPHRA_TEST_LIMIT": "3"}, False,
        [rf"{NAME}-0: stopped: no test started or ended for 3 s, in HangsWritingProgress\.OwnEnd, after a line of "
         r"its end that no other test's start or GoogleTest's summary followed",
         rf"{NAME}-0: FAILED, 2 passed, 0 failed, 1 stopped, 0 skipped, \d+ s",
         r"2 passed, 0 failed, 1 stopped, 0 skipped, 0 not reported; 1 of 1 shards failed"]),
    "a binary that hangs while listing its tests is stopped and named": (
        "Passes.*", 1, {"SHARD_CASES_HANG": "start", "ZEPHRA_TEST_LIMIT": "3"}, False,
        [rf"==== {NAME}: its tests could not be listed ====",
         r"\(stopped: the listing did not end within 3 s\)",
         r"0 passed, 0 failed, 0 stopped, 0 skipped, 0 not reported; 0 of 0 shards failed; "
         r"1 of 1 test binaries could not be listed"]),
    "a binary that hangs at its exit after the list is stopped and named": (
        "Passes.*", 1, {"SHARD_CASES_HANG": "exit", "ZEPHRA_TEST_LIMIT": "3"}, False,
        [rf"==== {NAME}: its tests could not be listed ====", r"Passes\.",
         r"\(stopped: the listing did not end within 3 s\)"]),
    "a binary that writes without end while listing its tests is stopped and named": (
        # a limit well beyond the time 8 MiB take, so that the bound stops it on a busy machine too
        "Passes.*", 1, {"SHARD_CASES_FLOOD": "start", "ZEPHRA_TEST_LIMIT": "120"}, False,
        [rf"==== {NAME}: its tests could not be listed ====", r"Warning: a line written at the start",
         r"\[\.\.\. \d+ bytes \(\d+ lines\) left out \.\.\.\]", r"\(stopped: the list ran past 8 MiB\)"]),
    "a test's output without an end of line hides no test's end": (
        "EndsWithoutNewline.*:*Slow*", 1, {"ZEPHRA_TEST_LIMIT": "4"}, True,
        [r"6 passed, 0 failed, 0 stopped, 0 skipped, 0 not reported; 0 of 1 shards failed"]),
    "the limit is each test's, not the shard's": (
        "*Slow*", 1, {"ZEPHRA_TEST_LIMIT": "4"}, True,
        [r"4 passed, 0 failed, 0 stopped, 0 skipped, 0 not reported; 0 of 1 shards failed"]),
}


# The limit of the runs that stop a test or a listing, and the time a run may take beyond
# it; a run is stopped after a minute, or once the script holds a gigabyte (a script that
# hangs or reads without end fails here and holds up neither the tests nor the machine).
LIMIT = 3
MARGIN = 10
RUN_TIMEOUT = 60
MEMORY_BOUND = 1 << 30
# No file of a run grows past this (a script that keeps all that a test writes without end
# fills no disk: the test writing is stopped by the file size limit's signal).
FILE_BOUND = 64 * 1024 * 1024
# What a shard's log and the run's output may hold when a test writes without end.
OUTPUT_BOUND = 1024 * 1024


def limit_file_size():
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_BOUND, FILE_BOUND))


def memory_held(pid):
    """The bytes of memory a process holds (0 once it ended)."""
    try:
        with open(f"/proc/{pid}/statm", encoding="ascii") as f:
            return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
    except OSError:
        return 0


def run_script(build, case_filter, shards, env):
    """The script's result (its exit code and output) and the seconds it took."""
    command = [sys.executable] if SCRIPT.endswith(".py") else ["bash"]
    started = time.monotonic()
    with subprocess.Popen(command + [SCRIPT, build, str(shards), case_filter, os.path.join(build, "out")],
                          env=dict(os.environ, **env), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, errors="replace", preexec_fn=limit_file_size) as script:
        while True:
            try:
                output, _ = script.communicate(timeout=0.2)
                break
            except subprocess.TimeoutExpired:
                late = time.monotonic() - started > RUN_TIMEOUT
                if late or memory_held(script.pid) > MEMORY_BOUND:
                    script.kill()
                    output, _ = script.communicate()
                    raise AssertionError(("the script took more than a minute" if late else
                                          "the script held more than a gigabyte") + ":\n" + output[:OUTPUT_BOUND])
    result = subprocess.CompletedProcess(script.args, script.returncode, output)
    return result, time.monotonic() - started


# Tests that write without end (the suite's filter) and what they write.
FLOODS = {
    "lines without end": ("Floods.Lines", "Warning: a line written in a loop without end"),
    "one line without end": ("Floods.OneLine", "one line without end"),
}

# Processes left running, each in a session of its own: the filter, the environment and
# lines the output must hold.
LEFT_RUNNING = {
    "by the listing, holding its output": (
        "Passes.*", {"SHARD_CASES_LEAVE": "start"},
        [rf"==== {NAME}: its tests could not be listed ====",
         rf"\(left running when it ended, now stopped: \d+ \S*/{NAME} .*\)"]),
    "by a test, holding its output": (
        "LeavesAProcess.HoldingTheOutput", {},
        [rf"{NAME}-0: left running when it ended, now stopped: \d+ \S*/{NAME} .*",
         r"1 passed, 0 failed, 0 stopped, 0 skipped, 0 not reported; 1 of 1 shards failed"]),
    "by a test, its output closed": (
        "LeavesAProcess.WithItsOutputClosed", {},
        [rf"{NAME}-0: left running when it ended, now stopped: \d+ \S*/{NAME} .*",
         r"1 passed, 0 failed, 0 stopped, 0 skipped, 0 not reported; 1 of 1 shards failed"]),
    "by a test that then ends its process group": (
        "LeavesAProcess.ThenEndsItsGroup", {},
        [rf"{NAME}-0: ended during LeavesAProcess\.ThenEndsItsGroup before GoogleTest's summary \(signal 9\)",
         rf"{NAME}-0: left running when it ended, now stopped: \d+ \S*/{NAME} .*"]),
    "by a test that then ends the process it was started by": (
        "LeavesAProcess.ThenEndsItsParent", {},
        [rf"{NAME}-0: the process that watched it was ended \(signal 9\): how it ended is not known",
         rf"{NAME}-0: left running when it ended, now stopped: \d+ \S*/{NAME} .*"]),
}

# What a test puts in the place of GoogleTest's report after it was written
# (SHARD_CASES_REPORT), and the fault the run names.
REPLACED_REPORTS = {
    "a FIFO": ("fifo", "is a FIFO, not a regular file: not read"),
    "a link to /dev/zero": ("zero", "is a link, not a regular file: not read"),
    "200,000 brackets": ("brackets", "is not of GoogleTest's shape: nested too deeply"),
    "no list of test suites": ('text:{"testsuites": 5}', "is not of GoogleTest's shape: \"testsuites\" is no list"),
    "a test without its name": ('text:{"testsuites": [{"testsuite": [{"status": "RUN"}]}]}',
                                "is not of GoogleTest's shape: a test without its class name, name or status"),
    "a time of another shape": ('text:{"testsuites": [{"testsuite": [{"classname": "A", "name": "B", '
                                '"status": "RUN", "time": 5}]}]}',
                                "is not of GoogleTest's shape: A.B without its failures, result or time"),
    "no JSON": ("text:[", "is not of GoogleTest's shape: Expecting value: line 1 column 2 (char 1)"),
}


def write_file(mode, content):
    def make(path):
        with open(path, "wb") as f:
            f.write(content)
        os.chmod(path, mode)

    return make


# Files named like a test binary that cannot be run: how to make one, and why it cannot.
CANNOT_RUN = {
    "a script without the right to run": (write_file(0o644, b"#!/bin/sh\necho Passes.\n"), "Permission denied"),
    "a file of no known format": (write_file(0o755, b"\x00\x01 no program\n"), "Exec format error"),
    "a folder": (os.mkdir, "Permission denied"),
    "a link to nothing": (lambda path: os.symlink(path + "-missing", path), "No such file or directory"),
}


class TestShardsTest(unittest.TestCase):
    def setUp(self):
        # a build tree of one test binary, as the script finds the binaries of a build
        self.build = tempfile.mkdtemp(prefix="test_shards_")
        os.makedirs(os.path.join(self.build, "bin"))
        os.makedirs(os.path.join(self.build, "tests"))
        os.symlink(os.path.abspath(CASES_BINARY), os.path.join(self.build, "bin", NAME))
        self.pids = os.path.join(self.build, "pids")
        self.env = {"SHARD_CASES_LOCK": os.path.join(self.build, "lock"), "SHARD_CASES_PIDS": self.pids}

    def tearDown(self):
        # what a run left running (a process of these cases: one with this environment)
        for pid in self.running_left():
            os.kill(pid, signal.SIGKILL)
        shutil.rmtree(self.build)

    def running_left(self):
        """The processes left by the cases that still run."""
        if not os.path.exists(self.pids):
            return []
        mark = f"SHARD_CASES_LOCK={self.env['SHARD_CASES_LOCK']}".encode()
        running = []
        with open(self.pids, encoding="utf-8") as f:
            for pid in f.read().split():
                try:
                    with open(f"/proc/{pid}/environ", "rb") as environ:
                        if mark in environ.read().split(b"\0"):
                            running.append(int(pid))
                except OSError:
                    pass
        return running

    def assert_lines(self, output, lines):
        for line in lines:
            self.assertTrue(any(re.fullmatch(line, o) for o in output.splitlines()),
                            f"no line matches {line!r} in (long lines cut):\n" +
                            "\n".join(o[:200] for o in output[:100000].splitlines()))

    def test_cases(self):
        for case, (case_filter, shards, env, passes, lines) in CASES.items():
            with self.subTest(case):
                result, _ = run_script(self.build, case_filter, shards, dict(self.env, **env))
                self.assertEqual(result.returncode == 0, passes, result.stdout[:OUTPUT_BOUND])
                self.assert_lines(result.stdout, lines)
                self.assertLess(len(result.stdout), OUTPUT_BOUND)

    def test_writing_without_end(self):
        # stopped by the clock, the log kept to its start and its end, the run's output too
        for case, (case_filter, text) in FLOODS.items():
            with self.subTest(case):
                result, seconds = run_script(self.build, case_filter, 1,
                                             dict(self.env, ZEPHRA_TEST_LIMIT=str(LIMIT)))
                self.assertNotEqual(result.returncode, 0)
                self.assert_lines(result.stdout, [rf"{NAME}-0: stopped: no test started or ended for {LIMIT} s, in {case_filter}"])
                self.assertLess(seconds, LIMIT + MARGIN)
                self.assertLess(len(result.stdout), OUTPUT_BOUND)
                with open(os.path.join(self.build, "out", f"{NAME}-0.log"), "rb") as f:
                    log = f.read(FILE_BOUND).decode(errors="replace")
                self.assertLess(len(log), OUTPUT_BOUND)
                self.assertIn(f"[ RUN      ] {case_filter}\n{text}", log)
                self.assert_lines(log, [r"\[\.\.\. \d+ bytes \(\d+ lines\) left out \.\.\.\]"])
                self.assertIn(text, log[-len(text) * 3:])

    def test_report_past_its_bound(self):
        # a failure message of 20 MiB: the report kept as a log, the results read from the log
        result, _ = run_script(self.build, "FailsAtLength.*:Passes.First", 1, self.env)
        self.assertNotEqual(result.returncode, 0)
        self.assert_lines(result.stdout, [
            rf"{NAME}-0: FAILED, 1 passed, 1 failed, 0 stopped, 0 skipped, \d+ s \(GoogleTest's report passed 16 MiB: kept as a log, "
            r"the results read from the log\)",
            rf"{NAME}-0: 1 failed: FailsAtLength\.TwentyMebibytes",
            r"1 passed, 1 failed, 0 stopped, 0 skipped, 0 not reported; 1 of 1 shards failed"])
        self.assertLess(len(result.stdout), OUTPUT_BOUND)
        report = os.path.join(self.build, "out", f"{NAME}-0.json")
        self.assertLess(os.path.getsize(report), OUTPUT_BOUND)
        with open(report, "rb") as f:
            self.assert_lines(f.read().decode(errors="replace"),
                              [r"\[\.\.\. \d+ bytes \(\d+ lines\) left out \.\.\.\]"])

    def test_processes_left_running(self):
        # each stopped and named at once, none holding up the run
        for case, (case_filter, env, lines) in LEFT_RUNNING.items():
            with self.subTest(case):
                result, seconds = run_script(self.build, case_filter, 1,
                                             dict(self.env, ZEPHRA_TEST_LIMIT=str(LIMIT), **env))
                self.assertNotEqual(result.returncode, 0)
                self.assert_lines(result.stdout, lines)
                self.assertTrue(os.path.exists(self.pids), "no process was left")
                self.assertEqual(self.running_left(), [])
                self.assertLess(seconds, LIMIT + MARGIN)

    def test_replaced_reports(self):
        # named with the binary, never waited on nor read without end; the results read from
        # the log
        for case, (how, fault) in REPLACED_REPORTS.items():
            with self.subTest(case):
                result, _ = run_script(self.build, "Passes.First:ReplacesItsReport.*", 1,
                                       dict(self.env, SHARD_CASES_REPORT=how))
                self.assertNotEqual(result.returncode, 0)
                self.assert_lines(result.stdout, [
                    rf"{NAME}-0: GoogleTest's report \S*/{NAME}-0\.json {re.escape(fault)}",
                    r"2 passed, 0 failed, 0 stopped, 0 skipped, 0 not reported; 1 of 1 shards failed"])

    def test_files_that_cannot_run(self):
        # named, and the test binary beside them runs
        for case, (make, reason) in CANNOT_RUN.items():
            with self.subTest(case):
                broken = os.path.join(self.build, "bin", "broken_tests")
                make(broken)
                try:
                    result, _ = run_script(self.build, "Passes.*", 1, self.env)
                finally:
                    (shutil.rmtree if os.path.isdir(broken) and not os.path.islink(broken) else os.remove)(broken)
                self.assertNotEqual(result.returncode, 0)
                self.assert_lines(result.stdout, [
                    r"==== broken_tests: its tests could not be listed ====", rf"\(it cannot be run: {reason}\)",
                    r"2 passed, 0 failed, 0 stopped, 0 skipped, 0 not reported; 0 of 1 shards failed; "
                    r"1 of 2 test binaries could not be listed"])


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) == 2:
        SCRIPT = args.pop(0)
    if len(args) != 1:
        sys.exit(__doc__)
    CASES_BINARY = args[0]
    unittest.main(argv=sys.argv[:1], verbosity=2)
