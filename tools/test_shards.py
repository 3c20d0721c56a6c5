#!/usr/bin/env python3
"""Runs every GoogleTest binary of a build (BUILD/bin/*_tests) in shards: each binary
split into SHARDS parts by GoogleTest's own sharding, one process a part, ZEPHRA_JOBS
processes at once (default: as many as the machine has cores). A process runs many
tests, so the start-up of the program's libraries (and of a sanitizer's runtime) is paid
once a shard rather than once a test.

    tools/test_shards.py BUILD SHARDS FILTER OUT

FILTER: a GoogleTest filter ("-A.*:B.*" leaves out A and B). Each shard's log goes to
OUT/<binary>-<shard>.log, GoogleTest's report of it to OUT/<binary>-<shard>.json.

A shard passes only when GoogleTest reports every test of its list (the binary's
--gtest_list_tests under the same filter, split as GoogleTest splits it) as passed or
skipped and the process ends with exit code 0. It fails when a test fails, when the
process ends before GoogleTest's summary (a test that exits, even with exit code 0, or
crashes: GoogleTest's premature-exit file is left; the tests not reported are named),
when it ends with another exit code after its tests (a sanitizer's leak report at exit),
or when one test runs longer than ZEPHRA_TEST_LIMIT seconds (default 900) without
GoogleTest reporting a test started or ended (the test is stopped and named). The limit
is a test's, never a shard's, so a shard of many tests on a loaded machine does not
reach it. A binary whose listing fails or does not end within the limit (hanging while
it lists, or at its exit after the list) is stopped and named, and none of its shards
runs. The log of a failed shard is shown whole; skipped tests are named; the run
ends with the counts and fails when a shard failed.
"""

import concurrent.futures
import json
import os
import re
import signal
import subprocess
import sys
import time

GTEST_FLAGS = ["--gtest_also_run_disabled_tests"]
# GoogleTest's progress lines: a test started, a test ended.
STARTED = re.compile(rb"^\[ RUN      \] (\S+)\r?$")
# (a parameterised case's failure carries its parameter: ", where GetParam() = ...")
ENDED = re.compile(rb"^\[ +(OK|FAILED|SKIPPED) +\] ([^\s,]+)(?:, where .*)? \(\d+ ms\)\r?$")
ENDED_AS = {b"OK": "passed", b"FAILED": "failed", b"SKIPPED": "skipped"}


def listed_tests(exe, test_filter, env, limit):
    """The binary's tests under the filter in GoogleTest's order, or the listing's
    output when it failed or did not end within the limit (it is stopped then, with
    what it started)."""
    proc = subprocess.Popen([exe, f"--gtest_filter={test_filter}", *GTEST_FLAGS, "--gtest_list_tests"],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        output, _ = proc.communicate(timeout=limit)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        output, _ = proc.communicate()
        return None, output.decode(errors="replace") + f"(stopped: the listing did not end within {limit:.0f} s)\n"
    if proc.returncode != 0:
        ended = f"signal {-proc.returncode}" if proc.returncode < 0 else f"exit {proc.returncode}"
        return None, output.decode(errors="replace") + f"({ended})\n"
    tests = []
    suite = None
    for line in output.decode(errors="replace").splitlines():
        # a parameterised test or suite carries its parameter as a comment
        name = line.split("  #", 1)[0].rstrip()
        if line.startswith("  ") and suite:
            tests.append(suite + name.strip())
        elif not line.startswith(" "):
            # a suite's line ends with a dot; gtest_main's greeting does not
            suite = name if name.endswith(".") else None
    return tests, ""


def reported_from_json(path):
    """Each test of GoogleTest's report with its result and its seconds, or None without
    a report."""
    try:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
    except (OSError, ValueError):
        return None, {}
    results = {}
    seconds = {}
    for suite in report.get("testsuites", []):
        for test in suite.get("testsuite", []):
            if test.get("status") != "RUN":
                continue
            if test.get("failures"):
                result = "failed"
            elif test.get("result") == "SKIPPED":
                result = "skipped"
            else:
                result = "passed"
            name = f"{test['classname']}.{test['name']}"
            results[name] = result
            seconds[name] = float(test.get("time", "0s").rstrip("s"))
    return results, seconds


def reported_from_log(path):
    """The tests whose end the log shows (the process ended before the report)."""
    results = {}
    with open(path, "rb") as f:
        for line in f:
            m = ENDED.match(line.rstrip(b"\n"))
            if m:
                results[m.group(2).decode(errors="replace")] = ENDED_AS[m.group(1)]
    return results


class Shard:
    def __init__(self, exe, index, tests, out):
        self.exe = exe
        self.index = index
        self.tests = tests
        self.name = f"{os.path.basename(exe)}-{index}"
        self.log = os.path.join(out, self.name + ".log")
        self.report = os.path.join(out, self.name + ".json")
        self.exit_file = os.path.join(out, self.name + ".running")
        self.results = {}
        self.test_seconds = {}
        self.problems = []
        self.seconds = 0.0

    def run(self, shards, test_filter, env, limit):
        started = time.monotonic()
        env = dict(env, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(self.index),
                   TEST_PREMATURE_EXIT_FILE=self.exit_file)
        with open(self.log, "wb") as log:
            proc = subprocess.Popen([self.exe, f"--gtest_filter={test_filter}", *GTEST_FLAGS,
                                     f"--gtest_output=json:{self.report}"],
                                    env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        running, stopped = self.watch(proc, limit)
        rc = proc.returncode
        ended = f"signal {-rc}" if rc < 0 else f"exit {rc}"
        self.seconds = time.monotonic() - started

        premature = os.path.exists(self.exit_file)
        report, self.test_seconds = (None, {}) if premature else reported_from_json(self.report)
        self.results = report if report is not None else reported_from_log(self.log)
        missing = [t for t in self.tests if t not in self.results]
        failed = [t for t in self.tests if self.results.get(t) == "failed"]
        if stopped:
            self.problems.append(f"stopped: no test started or ended for {limit:.0f} s, in {stopped}")
        elif report is None:
            during = f" during {running}" if running else ""
            self.problems.append(f"ended{during} before GoogleTest's summary ({ended})")
        elif rc != 0 and not failed and not missing:
            self.problems.append(f"ended with {ended} after every test was reported "
                                 "(a report at exit, such as a sanitizer's leak report: see the log)")
        if failed:
            self.problems.append(f"{len(failed)} failed: " + " ".join(failed))
        if missing:
            self.problems.append(f"{len(missing)} not reported: " + " ".join(missing))
        if not self.problems and rc != 0:
            self.problems.append(ended)
        return self

    def watch(self, proc, limit):
        """Waits for the process; stops it (and what it started) when no test starts or
        ends within the limit. Returns the test running last and the test stopped."""
        running = None
        last_progress = time.monotonic()
        offset = 0
        rest = b""
        while True:
            try:
                proc.wait(timeout=1)
            except subprocess.TimeoutExpired:
                pass
            with open(self.log, "rb") as f:
                f.seek(offset)
                chunk = f.read()
            offset += len(chunk)
            lines = (rest + chunk).split(b"\n")
            rest = lines.pop()
            for line in lines:
                m = STARTED.match(line)
                if m:
                    running = m.group(1).decode(errors="replace")
                    last_progress = time.monotonic()
                elif ENDED.match(line):
                    running = None
                    last_progress = time.monotonic()
            if proc.returncode is not None:
                return running, None
            if time.monotonic() - last_progress > limit:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
                return running, running or "the start or end of the process"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    shards = int(sys.argv[2])
    test_filter = sys.argv[3]
    out = os.path.abspath(sys.argv[4])
    jobs = int(os.environ.get("ZEPHRA_JOBS") or os.cpu_count())
    limit = float(os.environ.get("ZEPHRA_TEST_LIMIT") or 900)
    subprocess.run(["rm", "-rf", out], check=True)
    os.makedirs(out)
    # The tests find their fixtures from the tests folder of the build, and run in the
    # environment they have under ctest.
    os.chdir(os.path.join(build, "tests"))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    bindir = os.path.join(build, "bin")
    exes = sorted(os.path.join(bindir, n) for n in os.listdir(bindir) if n.endswith("_tests"))

    status = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        listings = dict(zip(exes, pool.map(lambda exe: listed_tests(exe, test_filter, env, limit), exes)))
        for exe, (tests, output) in listings.items():
            if tests is None:
                print(f"==== {os.path.basename(exe)}: its tests could not be listed ====\n{output}")
                status = 1
        # the largest programs first (those of the windows, whose tests take longest), so
        # that the run does not end waiting on the shards of one of them
        runs = []
        for exe in sorted((e for e in exes if listings[e][0] is not None), key=lambda e: -os.path.getsize(e)):
            tests = listings[exe][0]
            for index in range(shards):
                # GoogleTest gives the n-th test of the filtered list to shard n % shards
                shard = Shard(exe, index, tests[index::shards], out)
                runs.append(pool.submit(shard.run, shards, test_filter, env, limit))
        done = []
        for future in concurrent.futures.as_completed(runs):
            shard = future.result()
            counts = {r: sum(1 for v in shard.results.values() if v == r) for r in ("passed", "failed", "skipped")}
            verdict = "FAILED" if shard.problems else "ok"
            print(f"{shard.name}: {verdict}, {counts['passed']} passed, {counts['skipped']} skipped, "
                  f"{shard.seconds:.0f} s", flush=True)
            done.append(shard)

    totals = {"passed": 0, "failed": 0, "skipped": 0, "not reported": 0}
    failed_shards = 0
    for shard in sorted(done, key=lambda s: s.name):
        for test in shard.tests:
            totals[shard.results.get(test, "not reported")] += 1
        if shard.problems:
            failed_shards += 1
            status = 1
            print(f"==== {shard.name} ====")
            with open(shard.log, encoding="utf-8", errors="replace") as f:
                sys.stdout.write(f.read())
            for problem in shard.problems:
                print(f"{shard.name}: {problem}")
    for shard in sorted(done, key=lambda s: s.name):
        for test in shard.tests:
            if shard.results.get(test) == "skipped":
                print(f"skipped: {os.path.basename(shard.exe)} {test}")
    slowest = sorted(((secs, os.path.basename(shard.exe), test) for shard in done
                      for test, secs in shard.test_seconds.items() if secs >= 1), reverse=True)[:10]
    if slowest:
        print("the slowest tests: " + ", ".join(f"{exe} {test} {secs:.0f} s" for secs, exe, test in slowest))
    print(f"{totals['passed']} passed, {totals['failed']} failed, {totals['skipped']} skipped, "
          f"{totals['not reported']} not reported; {failed_shards} of {len(done)} shards failed")
    return status


if __name__ == "__main__":
    sys.exit(main())
