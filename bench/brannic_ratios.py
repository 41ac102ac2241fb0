#!/usr/bin/env python3
"""brannic's -a and -e against a minimal C tool and against cp.

    python3 bench/brannic_ratios.py BUILD_DIR [--rounds N] [--no-callgrind]
                                    [--before OLD_BUILD_DIR]

Two sets of files are made in a temporary folder: 400 files of 32 KB, and
30 files of mixed sizes (3 bytes up to 3 MB, each about 1.6 times the one
before). For each set, in alternated runs (bench/alternate.py):

  brannic -a / C tool -a     the archive made from the files, given as a
                             shell gives `*.DAT` expanded (one word per
                             file, sorted); the C tool gets the same list
  brannic -e / C tool -e     every member into an emptied folder
  brannic -e / cp            cp of the same member files (from the folder
                             they came from) into an emptied folder: the
                             same files created, the same bytes written
  brannic -a / cp            cp of the finished archive to a new file: the
                             same bytes written to one new file. cp reads
                             one file where -a reads every member's file,
                             so this is the stricter of the two comparisons
                             with cp (cp cannot join files); the C tool's
                             own ratio against the same cp is printed
                             beside it as the floor.

The C tool is bench/pak_baseline.c (fopen, fread, fwrite, one 64 KB
buffer; no name checks, no atomic replacement, no flushing to the disk).
Every file here is new (the folders are emptied, the archive removed),
so brannic writes each nameless and links it in place when complete, and
waits for the disk only where it replaces a file that was there; the C
tool and cp create the files in place. One more line compares brannic
with the C tool followed by one syncfs (`-es`, `-as`): the cheapest floor
whose files are on the disk when it ends, as brannic's are when it
replaces files that were there.
With --before, a brannic built from older sources runs in the same
alternation and its ratios are printed too.
Everything set up between timed runs (emptying folders, removing the old
archive, then a sync so that no run waits for what an earlier one left
unwritten) is untimed. Before timing, the script checks that the C tool's
archive is byte for byte brannic's and that both extractions give back
the files. With callgrind present it also prints the instructions per
member of one -e and one -a run of the 400 files, brannic against the C
tool.
"""

import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import alternate  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def find_tools(build_dir):
    brannic = os.path.join(build_dir, "archive", "brannic")
    if not os.access(brannic, os.X_OK):
        sys.exit("no brannic in %s/archive" % build_dir)
    baseline = os.path.join(build_dir, "bench", "pak_baseline")
    if not os.access(baseline, os.X_OK):
        # A build without the benchmarks: compile the baseline here.
        baseline = os.path.join(tempfile.gettempdir(), "pak_baseline_%d" % os.getpid())
        subprocess.check_call(["cc", "-std=c11", "-O2", "-o", baseline,
                               os.path.join(HERE, "pak_baseline.c")])
    return brannic, baseline


def make_files(folder, sizes, stem):
    os.makedirs(folder)
    names = []
    for i, size in enumerate(sizes):
        name = "%s%03d.DAT" % (stem, i)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(os.urandom(size))
        names.append(name)
    return sorted(names)


def settle():
    """Writes what earlier runs left to the disk, so no run pays for
    another's: a flush to the disk (brannic's) would otherwise wait for
    the bytes the C tool or cp left behind."""
    os.sync()


def empty(folder):
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    settle()


def remove(path):
    if os.path.exists(path):
        os.unlink(path)
    settle()


class FileSet:
    """One set of files, its archives and the folders runs write into."""

    def __init__(self, root, label, sizes, stem, brannic, baseline):
        self.label = label
        self.brannic = brannic
        self.baseline = baseline
        self.source = os.path.join(root, label.upper(), "SRC")
        self.names = make_files(self.source, sizes, stem)
        self.out = os.path.join(root, label.upper())
        # The archives every -e reads, made once.
        subprocess.check_call([brannic, "-a", "../B.PAK"] + self.names, cwd=self.source,
                              stdout=subprocess.DEVNULL)
        subprocess.check_call([baseline, "-a", "../C.PAK"] + self.names, cwd=self.source,
                              stdout=subprocess.DEVNULL)
        self.check()

    def path(self, name):
        return os.path.join(self.out, name)

    def check(self):
        if not filecmp.cmp(self.path("B.PAK"), self.path("C.PAK"), shallow=False):
            sys.exit("%s: the C tool's archive differs from brannic's" % self.label)
        for tool, folder in ((self.brannic, "EB"), (self.baseline, "EC")):
            empty(self.path(folder))
            subprocess.check_call([tool, "-e", "../B.PAK"], cwd=self.path(folder),
                                  stdout=subprocess.DEVNULL)
            match, mismatch, errors = filecmp.cmpfiles(self.source, self.path(folder), self.names,
                                                       shallow=False)
            if mismatch or errors or sorted(os.listdir(self.path(folder))) != self.names:
                sys.exit("%s: %s -e did not give back the files" % (self.label, tool))

    # --- contenders: untimed set-up, then one timed run ---

    def create_with(self, tool, archive, option="-a"):
        def run():
            remove(self.path(archive))
            return alternate.run_command([tool, option, "../" + archive] + self.names,
                                         cwd=self.source)
        return run

    def extract_with(self, tool, folder, option="-e"):
        def run():
            empty(self.path(folder))
            return alternate.run_command([tool, option, "../B.PAK"], cwd=self.path(folder))
        return run

    def cp_members(self):
        def run():
            empty(self.path("CP"))
            return alternate.run_command(["cp"] + self.names + [self.path("CP")], cwd=self.source)
        return run

    def cp_archive(self):
        def run():
            remove(self.path("CP.PAK"))
            return alternate.run_command(["cp", "B.PAK", "CP.PAK"], cwd=self.out)
        return run


def ratios(files, rounds, before):
    n = len(files.names)
    extract = {
        "brannic": files.extract_with(files.brannic, "EB"),
        "c": files.extract_with(files.baseline, "EC"),
        "c durable": files.extract_with(files.baseline, "ES", "-es"),
        "cp": files.cp_members(),
    }
    create = {
        "brannic": files.create_with(files.brannic, "NB.PAK"),
        "c": files.create_with(files.baseline, "NC.PAK"),
        "c durable": files.create_with(files.baseline, "NS.PAK", "-as"),
        "cp": files.cp_archive(),
    }
    if before:
        extract["before"] = files.extract_with(before, "EO")
        create["before"] = files.create_with(before, "NO.PAK")
    for command, contenders, cp_label in (("-e", extract, "cp of the %d files" % n),
                                          ("-a", create, "cp of the archive")):
        times = alternate.alternate(contenders, rounds)
        label = "%s %s: " % (command, files.label)
        for who in (["before"] if before else []) + ["brannic"]:
            name = "brannic (before)" if who == "before" else "brannic"
            alternate.print_ratio(label + name + " / C tool", times[who], times["c"])
            alternate.print_ratio(label + name + " / C tool + syncfs", times[who],
                                  times["c durable"])
            alternate.print_ratio(label + name + " / " + cp_label, times[who], times["cp"])
        alternate.print_ratio(label + "C tool / " + cp_label + " (the floor)", times["c"],
                              times["cp"])


def instructions_per_member(files, before):
    n = len(files.names)
    tools = [("brannic", files.brannic), ("C tool", files.baseline)]
    if before:
        tools.append(("brannic (before)", before))
    counts = {}
    for label, tool in tools:
        empty(files.path("EB"))
        counts[("-e", label)] = alternate.instructions([tool, "-e", "../B.PAK"],
                                                       cwd=files.path("EB"))
        remove(files.path("NB.PAK"))
        counts[("-a", label)] = alternate.instructions([tool, "-a", "../NB.PAK"] + files.names,
                                                       cwd=files.source)
    for command in ("-e", "-a"):
        floor = counts[(command, "C tool")] / n
        for label, _ in tools:
            if label == "C tool":
                continue
            mine = counts[(command, label)] / n
            print("%-52s %9.0f / %.0f = %.2fx" % (
                "%s %s: instructions per member, %s / C" % (command, files.label, label), mine,
                floor, mine / floor))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--no-callgrind", action="store_true")
    parser.add_argument("--before", help="a build of older sources to compare with")
    args = parser.parse_args()
    brannic, baseline = find_tools(os.path.abspath(args.build_dir))
    before = None
    if args.before:
        before = os.path.join(os.path.abspath(args.before), "archive", "brannic")
        if not os.access(before, os.X_OK):
            sys.exit("no brannic in %s/archive" % args.before)

    root = tempfile.mkdtemp(prefix="brannic_ratios_")
    try:
        many = FileSet(root, "400x32K", [32 * 1024] * 400, "F", brannic, baseline)
        mixed_sizes = [int(3 * 1.61 ** i) for i in range(30)]
        mixed = FileSet(root, "30 mixed", mixed_sizes, "M", brannic, baseline)
        for files in (many, mixed):
            ratios(files, args.rounds, before)
        if not args.no_callgrind and shutil.which("valgrind"):
            instructions_per_member(many, before)
    finally:
        shutil.rmtree(root, ignore_errors=True)
        if baseline.startswith(tempfile.gettempdir()):
            os.unlink(baseline)


if __name__ == "__main__":
    main()
