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
when one test runs longer than ZEPHRA_TEST_LIMIT seconds (default 900) without
GoogleTest reporting a test started or ended (the test is stopped and named; only the
start of a test of the list while none runs and the end of the running test count, not
such a line written by a test itself, and a test whose end the log shows but that no
other test's start or GoogleTest's summary followed is the one named and counted as
stopped), when GoogleTest's report is no regular file (a FIFO, a link, a device: named
and never opened) or not of GoogleTest's shape (named), or when it leaves a process
running (named; each process a test binary starts, even one in a session of its own or
after the test ended its process group or the process watching it, ends with it). The
limit is a test's, never a shard's, so a shard of many tests on a loaded machine does
not reach it, and it holds by the clock however much the test writes. A binary whose
listing fails, does not end within the limit (hanging while it lists, or at its exit
after the list), leaves a process running or cannot be run at all is stopped and named,
and none of its shards runs; the other binaries run.

A shard's log keeps the first and the last 256 KiB of its output and counts the bytes
left out between them; GoogleTest's report of a shard is read up to 16 MiB, a larger one
is kept as the log is and the shard's results are read from its log, as they are when
the report cannot be read. The log of a failed shard is shown as kept; skipped tests are
named; the run ends with the counts of the tests as they ended (passed, failed, stopped,
skipped, not reported; and the number of binaries that could not be listed) and fails
when a shard failed or a binary could not be listed.
"""

import ctypes
import json
import os
import re
import select
import signal
import stat
import subprocess
import sys
import tempfile
import time

SCRIPT = os.path.abspath(__file__)
GTEST_FLAGS = ["--gtest_also_run_disabled_tests"]
# GoogleTest's progress at the end of a line (also behind a test's own output that did
# not end its line): a test started (group 1), a test ended (groups 2 and 3; a
# parameterised case's failure carries its parameter: ", where GetParam() = ...").
PROGRESS = re.compile(rb"\[ RUN      \] (\S+)\r?$|\[ +(OK|FAILED|SKIPPED) +\] ([^\s,]+)(?:, where [^\n]*)? "
                      rb"\(\d+ ms\)\r?$", re.MULTILINE)
ENDED_AS = {b"OK": "passed", b"FAILED": "failed", b"SKIPPED": "skipped"}
# How a test of a shard ended, as counted ("stopped": it did not end within the limit).
ENDINGS = ("passed", "failed", "stopped", "skipped")
# What a shard's log keeps of its output: its start and its end.
LOG_HEAD = LOG_TAIL = 256 * 1024
# A listing longer than this is stopped (the largest binaries list some tens of KiB).
LIST_BOUND = 8 * 1024 * 1024
# A line longer than this is no progress line and is passed over.
LINE_BOUND = 1024 * 1024
# GoogleTest's report of a shard (its JSON file) is read up to this size; a larger one
# (a failure message without end) is kept to its start and its end, as a log is, and the
# shard's results are read from its log.
REPORT_BOUND = 16 * 1024 * 1024
# How long a process has to end once stopped, and its output to close once it ended.
GRACE = 10
# Marks each process a guarded command starts (in its environment, with a value of its
# own): what is left with the mark once the command's guard has ended escaped the guard.
MARK = "ZEPHRA_TEST_SHARDS_MARK"


class Output:
    """A process's output kept to a bound: its first `head` bytes (written to `path` as
    they come, when given) and its last `tail` bytes, the bytes and lines between them
    counted."""

    def __init__(self, head, tail, path=None):
        self.head_bound = head
        self.tail_bound = tail
        self.head = bytearray()
        self.tail = bytearray()
        self.left_out = 0
        self.lines_left_out = 0
        self.total = 0
        self.file = open(path, "wb") if path else None

    def add(self, data):
        self.total += len(data)
        room = self.head_bound - len(self.head)
        if room > 0:
            part = data[:room]
            self.head += part
            if self.file:
                self.file.write(part)
            data = data[room:]
        if data:
            self.tail += data
            if len(self.tail) > 2 * self.tail_bound:
                self.leave_out(len(self.tail) - self.tail_bound)

    def leave_out(self, count):
        self.left_out += count
        self.lines_left_out += self.tail.count(b"\n", 0, count)
        del self.tail[:count]

    def close(self):
        """Ends the output (and its file); returns what was kept."""
        if len(self.tail) > self.tail_bound:
            self.leave_out(len(self.tail) - self.tail_bound)
        if self.left_out:
            # the end from the start of a line
            first = self.tail.find(b"\n")
            if 0 <= first < len(self.tail) - 1:
                self.leave_out(first + 1)
        rest = bytearray()
        if self.left_out:
            if self.head and not self.head.endswith(b"\n"):
                rest += b"\n"
            rest += f"[... {self.left_out} bytes ({self.lines_left_out} lines) left out ...]\n".encode()
        rest += self.tail
        if self.file:
            self.file.write(rest)
            self.file.close()
        return bytes(self.head + rest)


class Lines:
    """The complete lines of a stream, as blocks of lines; a line longer than LINE_BOUND
    is passed over."""

    def __init__(self):
        self.rest = b""
        self.passing_over = False
        # whether a line was passed over since the last block
        self.passed_over = False

    def add(self, data):
        """The lines that `data` completes (joined, without the last newline), or b""."""
        end = data.rfind(b"\n")
        if end < 0:
            self.keep(data)
            return b""
        if self.passing_over:
            block = data[data.find(b"\n") + 1:end]
            self.passing_over = False
            self.passed_over = True
        else:
            block = self.rest + data[:end]
        self.rest = b""
        self.keep(data[end + 1:])
        return block

    def keep(self, data):
        if self.passing_over:
            return
        self.rest += data
        if len(self.rest) > LINE_BOUND:
            self.rest = b""
            self.passing_over = True

    def end(self):
        """The last line when the stream did not end with a newline."""
        return b"" if self.passing_over else self.rest

    def took_passed_over(self):
        """Whether a line was passed over since the last call."""
        passed, self.passed_over = self.passed_over, False
        return passed


class Ended:
    """How a guarded process ended: its exit code (negative: the signal), whether it was
    stopped, what it left running, why it could not be run and whether its guard was
    ended before it could tell (the exit code is then the guard's)."""

    def __init__(self, rc, stopped=None, left=(), error=None, guard_lost=False):
        self.rc = rc
        self.stopped = stopped
        self.left = list(left)
        self.error = error
        self.guard_lost = guard_lost

    def describe(self):
        return f"signal {-self.rc}" if self.rc < 0 else f"exit {self.rc}"


def run_guarded(command, env, limit, output, on_lines, bound=None):
    """Runs the command under a guard (this script with --guard) that ends, with it,
    every process it started, even one in a session of its own. Its output (standard
    output and error) goes to `output`, its complete lines to `on_lines` (with whether a
    line too long to follow was passed over before them), which returns whether a test
    started or ended. The process is stopped when neither happened for
    `limit` seconds, however much it writes, or when its output passes `bound` bytes.
    Each process it starts carries a mark in its environment: those the guard could not
    end (it was ended itself) are found by it and ended once the guard has ended."""
    mark = os.urandom(12).hex()
    status_read, status_write = os.pipe()
    try:
        # (-I -S: the guard needs no site packages, and starts faster without them)
        guard = subprocess.Popen([sys.executable, "-I", "-S", SCRIPT, "--guard", str(os.getpid()),
                                  str(status_write), "--", *command],
                                 env=dict(env, **{MARK: mark}), stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, start_new_session=True, pass_fds=(status_write,))
    finally:
        os.close(status_write)
    lines = Lines()
    stream = guard.stdout.fileno()
    poll = select.poll()
    poll.register(stream, select.POLLIN)
    last_progress = time.monotonic()
    stopped = None
    stop_sent = None
    guard_ended = None
    escaped = []
    escaped_ids = set()
    held_open = False
    while True:
        now = time.monotonic()
        if stopped is None:
            if now - last_progress > limit:
                stopped = "limit"
            elif bound is not None and output.total > bound:
                stopped = "bound"
            if stopped:
                guard.send_signal(signal.SIGTERM)
                stop_sent = now
        elif now - stop_sent > GRACE and guard.poll() is None:
            # the guard did not end: its session's group (the binary among it) at once
            try:
                os.killpg(guard.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if guard_ended is None and guard.poll() is not None:
            guard_ended = now
            # (the processes that escaped it may hold the output open)
            escaped = end_marked(mark, escaped_ids)
        if guard_ended is not None and now - guard_ended > GRACE:
            # held open by a process that is no longer the guard's: no more waiting on it
            held_open = True
            break
        wait = limit - (now - last_progress) if stopped is None else GRACE
        if not poll.poll(max(0.0, min(wait, 1.0)) * 1000):
            continue
        data = os.read(stream, 1 << 16)
        if not data:
            break
        output.add(data)
        block = lines.add(data)
        if block and on_lines(block, lines.took_passed_over()):
            last_progress = time.monotonic()
    if on_lines(lines.end(), lines.took_passed_over()):
        last_progress = time.monotonic()
    guard.stdout.close()
    guard.wait()
    with os.fdopen(status_read, "rb") as f:
        status = f.read()
    # what started after the guard ended (it was ended while they started)
    escaped += end_marked(mark, escaped_ids)
    if held_open:
        escaped.append("a process outside it that held its output open")
    try:
        status = json.loads(status)
    except ValueError:
        # the guard itself ended without a word: ended from outside, or its own error (in
        # the output)
        return Ended(guard.returncode, stopped, escaped, guard_lost=True)
    if "error" in status:
        return Ended(127, stopped, escaped, error=status["error"])
    return Ended(status["rc"], stopped, status["left"] + escaped)


# The guard: the parent of a test binary's process that ends, with it, every process it
# started. As the subreaper of what it starts, it becomes the parent of each of them whose
# own parent ends, even one in a session of its own; so when the binary has ended, or when
# the script stops it (SIGTERM; also when the script itself ends), the processes below the
# guard are what the binary left running.
PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36


def processes_below(root):
    """The processes below `root` (process id, state), from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                stat = f.read()
        except OSError:
            continue
        # the name in parentheses may hold anything, the fields after it not
        fields = stat[stat.rindex(b")") + 2:].split()
        children.setdefault(int(fields[1]), []).append((int(entry), fields[0]))
    found = []
    todo = [root]
    while todo:
        for pid, state in children.get(todo.pop(), []):
            found.append((pid, state))
            todo.append(pid)
    return found


def described(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        command = ""
    if len(command) > 80:
        command = command[:77] + "..."
    return f"{pid} {command or '(ended)'}"


def reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def end_processes(find, seen=None):
    """Ends the processes that `find` returns (their ids) until it finds none, for at most
    GRACE seconds; returns those found running, at most 10 named, then their count. A
    process of `seen` (ids, which it adds to) is not named again."""
    seen = set() if seen is None else seen
    left = []
    deadline = time.monotonic() + GRACE
    while True:
        running = find()
        if not running or time.monotonic() > deadline:
            break
        for pid in running:
            if pid not in seen:
                seen.add(pid)
                left.append(described(pid))
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        time.sleep(0.01)
    if len(left) > 10:
        left[10:] = [f"and {len(left) - 10} more"]
    return left


def end_processes_below():
    """Ends every process below this one; returns those found running."""
    me = os.getpid()

    def running():
        reap()
        return [pid for pid, state in processes_below(me) if state != b"Z"]

    return end_processes(running)


def end_marked(mark, seen):
    """Ends every process whose environment carries the mark; returns those found running
    but those of `seen` (ids, which it adds to)."""
    entry = f"{MARK}={mark}".encode()
    me = os.getpid()

    def running():
        found = []
        for name in os.listdir("/proc"):
            if not name.isdigit() or int(name) == me:
                continue
            try:
                with open(f"/proc/{name}/environ", "rb") as f:
                    if entry in f.read().split(b"\0"):
                        found.append(int(name))
            except OSError:
                continue  # ended, or another user's
        return found

    return end_processes(running, seen)


def guard(runner, status_fd, command):
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)
    binary = []
    stop = []

    def on_stop(_signum, _frame):
        stop.append(True)
        if binary:
            os.kill(binary[0], signal.SIGKILL)

    signal.signal(signal.SIGTERM, on_stop)
    if os.getppid() != runner:
        # the script ended before the guard could follow it
        return 1
    try:
        # (its own output, the script's pipe, goes to the binary; the status pipe not; in
        # a process group of its own, which a test may end without ending the guard)
        process = subprocess.Popen(command, process_group=0)
    except OSError as e:
        status = {"error": e.strerror or str(e)}
    else:
        binary.append(process.pid)
        if stop:
            os.kill(process.pid, signal.SIGKILL)
        while True:
            pid, wait_status = os.waitpid(-1, 0)
            if pid == process.pid:
                break
        process.returncode = os.waitstatus_to_exitcode(wait_status)
        status = {"rc": process.returncode, "left": end_processes_below()}
    try:
        with os.fdopen(status_fd, "w") as f:
            json.dump(status, f)
    except BrokenPipeError:
        pass  # the script has ended
    return 0


def left_running(left):
    return "left running when it ended, now stopped: " + ", ".join(left)


def listed_tests(exe, test_filter, env, limit):
    """The binary's tests under the filter in GoogleTest's order, or the listing's
    output with what went wrong when it failed, did not end within the limit, left a
    process running or could not be run (it is stopped then, with what it started)."""
    tests = []
    suite = None

    def on_lines(block, _passed_over):
        nonlocal suite
        for line in block.decode(errors="replace").splitlines():
            # a parameterised test or suite carries its parameter as a comment
            name = line.split("  #", 1)[0].rstrip()
            if line.startswith("  ") and suite:
                tests.append(suite + name.strip())
            elif not line.startswith(" "):
                # a suite's line ends with a dot; gtest_main's greeting does not
                suite = name if name.endswith(".") else None
        return False

    output = Output(LOG_HEAD, LOG_TAIL)
    ended = run_guarded([exe, f"--gtest_filter={test_filter}", *GTEST_FLAGS, "--gtest_list_tests"], env, limit,
                        output, on_lines, bound=LIST_BOUND)
    text = output.close().decode(errors="replace")
    # what went wrong on a line of its own, also after a kept tail cut within a line
    if text and not text.endswith("\n"):
        text += "\n"
    if ended.stopped == "limit":
        return None, text + f"(stopped: the listing did not end within {limit:.0f} s)\n"
    if ended.stopped == "bound":
        return None, text + f"(stopped: the list ran past {LIST_BOUND // (1024 * 1024)} MiB)\n"
    problems = []
    if ended.error:
        problems.append(f"it cannot be run: {ended.error}")
    elif ended.guard_lost:
        problems.append(f"the process that watched it was ended ({ended.describe()})")
    elif ended.rc != 0:
        problems.append(ended.describe())
    if ended.left:
        problems.append(left_running(ended.left))
    if problems:
        return None, text + "".join(f"({p})\n" for p in problems)
    return tests, ""


class ReportError(Exception):
    """What is wrong with GoogleTest's report of a shard."""


# What a report is when it is no regular file.
FILE_KINDS = {stat.S_IFLNK: "a link", stat.S_IFIFO: "a FIFO", stat.S_IFCHR: "a device", stat.S_IFBLK: "a device",
              stat.S_IFDIR: "a folder", stat.S_IFSOCK: "a socket"}
# A test's seconds as GoogleTest writes them ("0.012s").
SECONDS = re.compile(r"\d+(?:\.\d+)?s")


def read_report(path):
    """GoogleTest's report of a shard: each test of it with its result, and with its
    seconds; None when it is past REPORT_BOUND (it is then kept to its start and its end,
    as a log is). Only a regular file is opened; ReportError says what is wrong with any
    other, or with a file that is not of GoogleTest's shape."""
    try:
        kind = stat.S_IFMT(os.lstat(path).st_mode)
        if kind != stat.S_IFREG:
            raise ReportError(f"is {FILE_KINDS.get(kind, 'no regular file')}, not a regular file: not read")
        # (a FIFO put in its place since is not waited on, nor a link followed)
        fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_NOFOLLOW | os.O_CLOEXEC)
        with os.fdopen(fd, "rb") as f:
            kind = stat.S_IFMT(os.fstat(fd).st_mode)
            if kind != stat.S_IFREG:
                raise ReportError(f"is {FILE_KINDS.get(kind, 'no regular file')}, not a regular file: not read")
            data = f.read(REPORT_BOUND + 1)
            if len(data) > REPORT_BOUND:
                cut_as_a_log(path, data, f)
                return None
    except OSError as e:
        raise ReportError(f"cannot be read: {e.strerror or e}") from e
    return parsed_report(data)


def cut_as_a_log(path, start, rest):
    """Keeps a file to its start and its end, as a shard's log is kept: `start` its first
    bytes, `rest` the file open after them. The file is replaced, never written through."""
    fd, cut = tempfile.mkstemp(dir=os.path.dirname(path), prefix=os.path.basename(path) + ".")
    os.close(fd)
    output = Output(LOG_HEAD, LOG_TAIL, cut)
    data = start
    while data:
        output.add(data)
        data = rest.read(1 << 20)
    output.close()
    os.replace(cut, path)


def parsed_report(data):
    """Each test of GoogleTest's report (its JSON text) with its result, and with its
    seconds; ReportError when the text is not of GoogleTest's shape."""

    def need(holds, what):
        if not holds:
            raise ReportError(f"is not of GoogleTest's shape: {what}")

    try:
        report = json.loads(data)
    except RecursionError as e:
        raise ReportError("is not of GoogleTest's shape: nested too deeply") from e
    except ValueError as e:
        raise ReportError(f"is not of GoogleTest's shape: {e}") from e
    need(isinstance(report, dict) and isinstance(report.get("testsuites"), list), '"testsuites" is no list')
    results = {}
    seconds = {}
    for suite in report["testsuites"]:
        need(isinstance(suite, dict) and isinstance(suite.get("testsuite"), list),
             'a test suite without its list of tests ("testsuite")')
        for test in suite["testsuite"]:
            need(isinstance(test, dict) and all(isinstance(test.get(k), str) for k in ("classname", "name", "status")),
                 "a test without its class name, name or status")
            if test["status"] != "RUN":
                continue
            name = f"{test['classname']}.{test['name']}"
            failures = test.get("failures", [])
            result = test.get("result", "COMPLETED")
            time_text = test.get("time", "0s")
            need(isinstance(failures, list) and isinstance(result, str) and isinstance(time_text, str) and
                 SECONDS.fullmatch(time_text), f"{name} without its failures, result or time")
            if failures:
                results[name] = "failed"
            elif result == "SKIPPED":
                results[name] = "skipped"
            else:
                results[name] = "passed"
            seconds[name] = float(time_text[:-1])
    return results, seconds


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
        # the log as kept, while the shard failed
        self.kept_log = b""
        # what the log shows: the test running, the tests of the list whose end it showed,
        # the last of them while no other test started after it (a test may write such a
        # line itself and go on: only the next test's start or GoogleTest's summary tells)
        self.running = None
        self.logged = {}
        self.unconfirmed = None
        self.listed = set(tests)
        self.started = set()
        self.end_maybe_lost = False
        # whether GoogleTest's report was past REPORT_BOUND, and cut as the log is
        self.report_cut = False

    def run(self, shards, test_filter, env, limit):
        started = time.monotonic()
        env = dict(env, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(self.index),
                   TEST_PREMATURE_EXIT_FILE=self.exit_file)
        output = Output(LOG_HEAD, LOG_TAIL, self.log)
        try:
            ended = run_guarded([self.exe, f"--gtest_filter={test_filter}", *GTEST_FLAGS,
                                 f"--gtest_output=json:{self.report}"], env, limit, output, self.progress)
        finally:
            self.kept_log = output.close()
        self.seconds = time.monotonic() - started

        # GoogleTest came to its summary: it wrote its report and took its premature-exit
        # file away
        summary = not os.path.lexists(self.exit_file) and os.path.lexists(self.report)
        report = None
        if summary:
            try:
                report = read_report(self.report)
            except ReportError as e:
                self.problems.append(f"GoogleTest's report {self.report} {e}")
            else:
                self.report_cut = report is None
        if report is not None:
            self.results, self.test_seconds = report
        else:
            self.results = self.logged_results(summary, ended.stopped)
        missing = [t for t in self.tests if t not in self.results]
        failed = [t for t in self.tests if self.results.get(t) == "failed"]
        if ended.error:
            self.problems.insert(0, f"it cannot be run: {ended.error}")
        elif ended.stopped:
            where = self.where() or ("at the end of the process, after GoogleTest's summary" if summary else
                                     "at the start of the process, before its first test")
            self.problems.insert(0, f"stopped: no test started or ended for {limit:.0f} s, {where}")
        elif ended.guard_lost:
            self.problems.insert(0, f"the process that watched it was ended ({ended.describe()}): how it ended "
                                 "is not known")
        elif not summary:
            during = (f" during {self.running}" if self.running else
                      f" after a line of {self.unconfirmed}'s end" if self.unconfirmed else "")
            self.problems.insert(0, f"ended{during} before GoogleTest's summary ({ended.describe()})")
        elif ended.rc != 0 and not failed and not missing:
            self.problems.insert(0, f"ended with {ended.describe()} after every test was reported "
                                 "(a report at exit, such as a sanitizer's leak report: see the log)")
        if ended.left and not ended.stopped:
            self.problems.append(left_running(ended.left))
        if failed:
            self.problems.append(f"{len(failed)} failed: " + " ".join(failed))
        if missing:
            self.problems.append(f"{len(missing)} not reported: " + " ".join(missing))
        if not self.problems and ended.rc != 0:
            self.problems.append(ended.describe())
        if not self.problems:
            self.kept_log = b""
        return self

    def where(self):
        """Where in its tests the log shows the process, or None before the first."""
        if self.running:
            return f"in {self.running}"
        if self.unconfirmed:
            return (f"in {self.unconfirmed}, after a line of its end that no other test's start or "
                    "GoogleTest's summary followed")
        return None

    def logged_results(self, summary, stopped):
        """The results as the log shows them. Before GoogleTest's summary, the end of the
        last test that ended stands only when it failed; the test running, or that last one,
        counts as stopped when the process was stopped."""
        results = dict(self.logged)
        if not summary and self.unconfirmed and (stopped or results[self.unconfirmed] != "failed"):
            del results[self.unconfirmed]
        if stopped and (self.running or self.unconfirmed):
            results[self.running or self.unconfirmed] = "stopped"
        return results

    def progress(self, block, passed_over):
        """Follows GoogleTest's progress in a block of the log's lines; returns whether a
        test started or ended. Only GoogleTest's own order counts: a test of the list not
        started before, while none runs, and the end of the one running. A line of that
        shape that a test writes itself (the start of another test, the end of a test that
        does not run) is no progress, so a hung test cannot keep the clock from stopping it
        by writing such lines. A line too long to follow may have held the running test's
        end: after one, the next test of the list may start."""
        progressed = False
        if passed_over:
            self.end_maybe_lost = True
        for found in PROGRESS.finditer(block):
            if found.group(1) is not None:
                name = found.group(1).decode(errors="replace")
                if (self.running is None or self.end_maybe_lost) and name in self.listed and name not in self.started:
                    self.started.add(name)
                    self.running = name
                    self.unconfirmed = None
                    self.end_maybe_lost = False
                    progressed = True
            elif found.group(3).decode(errors="replace") == self.running:
                self.logged[self.running] = ENDED_AS[found.group(2)]
                self.unconfirmed = self.running
                self.running = None
                self.end_maybe_lost = False
                progressed = True
        return progressed


def main():
    if len(sys.argv) > 4 and sys.argv[1] == "--guard" and sys.argv[4] == "--":
        return guard(int(sys.argv[2]), int(sys.argv[3]), sys.argv[5:])
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    # (only here: the guard, started for each process, starts faster without it)
    import concurrent.futures  # pylint: disable=import-outside-toplevel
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
    unlisted = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        listings = dict(zip(exes, pool.map(lambda exe: listed_tests(exe, test_filter, env, limit), exes)))
        for exe, (tests, output) in listings.items():
            if tests is None:
                print(f"==== {os.path.basename(exe)}: its tests could not be listed ====\n{output}")
                status = 1
                unlisted += 1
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
            counts = {r: sum(1 for v in shard.results.values() if v == r) for r in ENDINGS}
            verdict = "FAILED" if shard.problems else "ok"
            cut = (f" (GoogleTest's report passed {REPORT_BOUND // (1024 * 1024)} MiB: kept as a log, "
                   "the results read from the log)" if shard.report_cut else "")
            print(f"{shard.name}: {verdict}, " + ", ".join(f"{counts[r]} {r}" for r in ENDINGS) +
                  f", {shard.seconds:.0f} s{cut}", flush=True)
            done.append(shard)

    totals = dict.fromkeys(ENDINGS + ("not reported",), 0)
    failed_shards = 0
    for shard in sorted(done, key=lambda s: s.name):
        for test in shard.tests:
            totals[shard.results.get(test, "not reported")] += 1
        if shard.problems:
            failed_shards += 1
            status = 1
            print(f"==== {shard.name} ====")
            log = shard.kept_log.decode(errors="replace")
            # (the problems on lines of their own, after a log cut in a line too)
            sys.stdout.write(log if log.endswith("\n") or not log else log + "\n")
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
    unlisted_text = f"; {unlisted} of {len(exes)} test binaries could not be listed" if unlisted else ""
    print(", ".join(f"{count} {ending}" for ending, count in totals.items()) +
          f"; {failed_shards} of {len(done)} shards failed{unlisted_text}")
    return status


if __name__ == "__main__":
    sys.exit(main())
