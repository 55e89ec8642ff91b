#!/usr/bin/env python3
"""The PDF comparison kit: shows that a change draws no chart differently.

  pdf_kit.py render BUILD_DIR OUT_DIR   makes the kit's pictures into OUT_DIR
  pdf_kit.py compare DIR_A DIR_B        names every picture that differs

`render` starts the built program headless (`quillplot --headless`) on a
private session bus, in a scratch home, with the tests' fonts, and drives it
through the scripting suite's client (`quillplot-script`) as a script would:
for each row of tests/support/pdf_kit/charts.tsv it names the row's table
(GetDataFrom), a PDF file (SetOutputTo 'PDF '), makes the row's further calls
and plots the row's kind (PlotChart). A row the program refuses leaves
<name>.refused with the refusal's text in place of <name>.pdf, so that a
refusal that changes shows too. Every choosable kind (ReturnNames) must have
a row; one without fails the run.

`compare` compares the two folders file by file, byte for byte, except that
a PDF's /CreationDate and /ModDate (the time of the run, written by the PDF
library) are left out of the comparison. It prints each file that differs
or stands in one folder only, and exits 1 when there is any.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KIT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support", "pdf_kit")
CALL_SECONDS = 120
START_SECONDS = 120


def rows(kit):
    """The chart rows: (name, kind, table, [further calls as argument lists])."""
    found = []
    with open(os.path.join(kit, "charts.tsv"), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 3:
                sys.exit(f"charts.tsv:{number}: a row needs a name, a kind and a table")
            calls = [c.split() for c in " ".join(fields[3:]).split(" ; ") if c.strip()]
            found.append((fields[0], fields[1], fields[2], calls))
    return found


class Program:
    """The program headless on a bus of its own; stopped on leaving."""

    def __init__(self, build, scratch):
        self.client = os.path.join(build, "app", "quillplot-script")
        home = os.path.join(scratch, "home")
        os.makedirs(home)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_CONFIG_HOME": home,
            "XDG_DATA_HOME": home,
            "XDG_CACHE_HOME": os.path.join(scratch, "cache"),
            "FONTCONFIG_FILE": os.path.join(build, "tests", "fonts", "fonts.conf"),
            "LC_ALL": "C.UTF-8",
            "TZ": "UTC",
            "NO_AT_BRIDGE": "1",
        }
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             capture_output=True, text=True, env=self.env, check=True).stdout.split("\n")
        self.bus_pid = int(bus[1])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
        self.log = open(os.path.join(scratch, "program.log"), "w")
        self.program = subprocess.Popen([os.path.join(build, "app", "quillplot"), "--headless"], cwd=scratch,
                                        env=self.env, stdout=self.log, stderr=subprocess.STDOUT)

    def call(self, *args):
        """The client's exit status and what it said."""
        try:
            done = subprocess.run([self.client, *args], capture_output=True, text=True, env=self.env,
                                  timeout=CALL_SECONDS)
        except subprocess.TimeoutExpired:
            return 1, f"no answer in {CALL_SECONDS} seconds"
        return done.returncode, done.stdout + done.stderr

    def names(self):
        """The kinds ReturnNames gives, once the program answers."""
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline:
            status, said = self.call("ReturnNames")
            if status == 0:
                return [n for n in said.split("\n") if n]
            if self.program.poll() is not None:
                break
            time.sleep(0.2)
        sys.exit("pdf_kit: the program did not answer ReturnNames")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.program.poll() is None:
            self.program.send_signal(signal.SIGTERM)
            try:
                self.program.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        self.log.close()
        try:
            os.kill(self.bus_pid, signal.SIGTERM)
        except ProcessLookupError:
            pass


def render(build, out):
    build, out = os.path.abspath(build), os.path.abspath(out)
    charts = rows(KIT)
    os.makedirs(out, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="pdf-kit-")
    try:
        with Program(build, scratch) as program:
            missing = sorted(set(program.names()) - {kind for _, kind, _, _ in charts})
            if missing:
                sys.exit("pdf_kit: charts.tsv has no row for " + ", ".join(missing))
            for name, kind, table, calls in charts:
                pdf = os.path.join(out, name + ".pdf")
                steps = [["GetDataFrom", "IDTY=TABD", "IFYL=" + os.path.join(os.path.abspath(KIT), table + ".txt")],
                         ["SetOutputTo", "PDF ", "TFIL=" + pdf], *calls, ["PlotChart", kind]]
                for step in steps:
                    status, said = program.call(*step)
                    if status != 0:
                        with open(os.path.join(out, name + ".refused"), "w") as f:
                            f.write(" ".join(step) + "\n" + said)
                        break
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    made = sum(1 for n in os.listdir(out) if n.endswith(".pdf"))
    refused = sum(1 for n in os.listdir(out) if n.endswith(".refused"))
    print(f"pdf_kit: {made} PDFs and {refused} refusals in {out}")


DATES = re.compile(rb"/(CreationDate|ModDate) \([^)]*\)")


def undated(path):
    with open(path, "rb") as f:
        return DATES.sub(b"", f.read())


def compare(a, b):
    names_a, names_b = set(os.listdir(a)), set(os.listdir(b))
    differ = sorted(n for n in names_a & names_b if undated(os.path.join(a, n)) != undated(os.path.join(b, n)))
    for n in differ:
        print(f"differs: {n}")
    for n in sorted(names_a - names_b):
        print(f"only in {a}: {n}")
    for n in sorted(names_b - names_a):
        print(f"only in {b}: {n}")
    bad = len(differ) + len(names_a ^ names_b)
    print(f"pdf_kit: {len(names_a & names_b) - len(differ)} files the same, {bad} not")
    return 1 if bad else 0


def main(argv):
    if len(argv) == 4 and argv[1] == "render":
        render(argv[2], argv[3])
        return 0
    if len(argv) == 4 and argv[1] == "compare":
        return compare(argv[2], argv[3])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
