#!/usr/bin/env python3
"""Converts damaged copies of the corpus files through every writer with the
example host and reports what went wrong: a soak run for a sanitized build,
not a test.

The damaged copies are made from the corpus PDFs with a seeded generator:
most get one to four bytes replaced at random positions, the others are cut
at a random length, so a run with the same seed makes the same files. Each
copy is converted to every format with its own output folder and its own
TMPDIR, under a time limit per conversion (SIGTERM at the limit, SIGKILL 10
seconds later). The report lists:

  sanitizer   an AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer
              report on standard error
  crash       the host ended by a signal (other than the time limit's)
  timeout     a conversion still running at the limit
  left        files left behind: after a failed conversion anything in its
              output folder or TMPDIR; after a successful one anything in
              TMPDIR or beside the output
  missing     a conversion that succeeded without an output

with the slowest conversions and the number that failed cleanly (exit status
1, nothing left behind). Damaged copies behind a finding are kept in
WORK/findings with a replay command; everything else is removed unless
--keep is given.

  mutated_run.py [--host build-sanitize/bin/vantrel] [--corpus tests/corpus]
                 [--mutants 300] [--seed 1] [--jobs 5] [--timeout 60]
                 [--formats docx,xlsx,pptx,txt,html,epub,rtf,png] [--work DIR]
                 [--keep]
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FORMATS = ["docx", "xlsx", "pptx", "txt", "html", "epub", "rtf", "png"]
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "ERROR: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer",
                   "SUMMARY: UndefinedBehaviorSanitizer", "LeakSanitizer has encountered a fatal error")
# The sanitizers' settings unless the caller's environment has its own. The
# runtime's __tls_get_addr interceptor (GCC 12's) takes a dynamic TLS block
# of the loaded library that happens to start 16 bytes into a page for a
# block of old glibc and reads a bogus range from before it; the leak
# check's tracer then dies on it at exit ("Tracer caught signal 11") after
# a conversion that succeeded. Leak checking does not need the interceptor.
ASAN_DEFAULTS = "detect_leaks=1:intercept_tls_get_addr=0:abort_on_error=0:allocator_may_return_null=1"
UBSAN_DEFAULTS = "print_stacktrace=1"


def corpus_files(folder):
    names = sorted(n for n in os.listdir(folder) if n.endswith(".pdf"))
    files = [os.path.join(folder, n) for n in names]
    return [f for f in files if os.path.getsize(f) > 0]


def make_mutant(original, rng):
    """A damaged copy of `original` (bytes) and how it was made."""
    data = bytearray(original)
    if rng.random() < 0.7:
        positions = []
        for _ in range(rng.randint(1, 4)):
            at = rng.randrange(len(data))
            data[at] = rng.randrange(256)
            positions.append(at)
        return bytes(data), "flip at " + ",".join(str(p) for p in positions)
    length = rng.randrange(len(data))
    return bytes(data[:length]), "truncate to %d" % length


def output_for(folder, stem, fmt):
    """The output path and the host's arguments for one format."""
    if fmt == "html":
        return os.path.join(folder, stem + "-html"), ["--format", "html"]
    if fmt == "png":
        return os.path.join(folder, stem + "-png"), ["--format", "images", "--image-format", "png", "--dpi", "50"]
    return os.path.join(folder, stem + "." + fmt), ["--format", fmt]


def listing(folder):
    """Every path under `folder`, relative to it."""
    found = []
    for base, dirs, files in os.walk(folder):
        for name in dirs + files:
            found.append(os.path.relpath(os.path.join(base, name), folder))
    return sorted(found)


def convert(host, mutant, password, fmt, work, timeout):
    """One conversion; a dictionary with its outcome."""
    stem = os.path.splitext(os.path.basename(mutant))[0]
    name = "%s-%s" % (stem, fmt)
    out_folder = os.path.join(work, "out", name)
    tmp_folder = os.path.join(work, "tmp", name)
    os.makedirs(out_folder)
    os.makedirs(tmp_folder)
    output, args = output_for(out_folder, stem, fmt)
    command = [host, "convert", mutant, output, *args, "--threads", "1", "--quiet"]
    if password:
        command += ["--password", password]
    env = dict(os.environ)
    env["TMPDIR"] = tmp_folder
    env.setdefault("ASAN_OPTIONS", ASAN_DEFAULTS)
    env.setdefault("UBSAN_OPTIONS", UBSAN_DEFAULTS)
    started = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env,
                               start_new_session=True)
    timed_out = False
    try:
        _, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        timed_out = True
        os.killpg(process.pid, signal.SIGTERM)
        try:
            _, err = process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            _, err = process.communicate()
    seconds = time.monotonic() - started
    err = err.decode("utf-8", "replace")
    status = process.returncode
    result = {"mutant": mutant, "format": fmt, "status": status, "seconds": round(seconds, 2),
              "arguments": command[4:], "kinds": []}
    if any(mark in err for mark in SANITIZER_MARKS):
        result["kinds"].append("sanitizer")
        result["stderr"] = err[-6000:]
    if timed_out:
        result["kinds"].append("timeout")
    elif status < 0:
        result["kinds"].append("crash")
        result["stderr"] = err[-6000:]
    left_out = listing(out_folder)
    left_tmp = listing(tmp_folder)
    if status == 0 and not timed_out:
        produced = os.path.basename(output)
        if produced not in left_out:
            result["kinds"].append("missing")
        beside = [p for p in left_out if p != produced and not p.startswith(produced + os.sep)]
        if beside or left_tmp:
            result["kinds"].append("left")
            result["left"] = beside + ["TMPDIR/" + p for p in left_tmp]
    elif left_out or left_tmp:
        result["kinds"].append("left after timeout" if timed_out else "left")
        result["left"] = left_out + ["TMPDIR/" + p for p in left_tmp]
    if not result["kinds"] and status != 0:
        result["message"] = err.strip().splitlines()[-1][:200] if err.strip() else ""
    shutil.rmtree(out_folder, ignore_errors=True)
    shutil.rmtree(tmp_folder, ignore_errors=True)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default=os.path.join(ROOT, "build-sanitize", "bin", "vantrel"))
    parser.add_argument("--corpus", default=os.path.join(ROOT, "tests", "corpus"))
    parser.add_argument("--mutants", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=5)
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--formats", default=",".join(FORMATS))
    parser.add_argument("--work")
    parser.add_argument("--keep", action="store_true")
    options = parser.parse_args()
    formats = [f for f in options.formats.split(",") if f]
    unknown = [f for f in formats if f not in FORMATS]
    if unknown:
        parser.error("unknown formats: " + ",".join(unknown))
    if not os.access(options.host, os.X_OK):
        parser.error("no host at " + options.host)

    work = options.work or tempfile.mkdtemp(prefix="mutated-run-")
    os.makedirs(os.path.join(work, "in"), exist_ok=True)
    files = corpus_files(options.corpus)
    if not files:
        parser.error("no PDFs in " + options.corpus)
    mutants = []
    descriptions = {}
    for index in range(options.mutants):
        source = files[index % len(files)]
        rng = random.Random(options.seed * 1000003 + index)
        with open(source, "rb") as f:
            data, how = make_mutant(f.read(), rng)
        base = os.path.splitext(os.path.basename(source))[0]
        path = os.path.join(work, "in", "m%04d-%s.pdf" % (index, base))
        with open(path, "wb") as f:
            f.write(data)
        password = "user" if base.startswith("enc-") and "owneronly" not in base else ""
        mutants.append((path, password))
        descriptions[path] = "%s: %s" % (os.path.basename(source), how)

    jobs = [(m, p, f) for m, p in mutants for f in formats]
    print("%d damaged files x %d formats = %d conversions, %d at once, %g s limit, work folder %s" %
          (len(mutants), len(formats), len(jobs), options.jobs, options.timeout, work), flush=True)
    results = []
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        futures = [pool.submit(convert, options.host, m, p, f, work, options.timeout) for m, p, f in jobs]
        for done, future in enumerate(concurrent.futures.as_completed(futures), start=1):
            result = future.result()
            result["made"] = descriptions[result["mutant"]]
            results.append(result)
            if result["kinds"]:
                print("  %s -> %s: %s (%s, status %d, %.1f s)" %
                      (os.path.basename(result["mutant"]), result["format"], ", ".join(result["kinds"]),
                       result["made"], result["status"], result["seconds"]), flush=True)
            if done % 200 == 0:
                print("  %d of %d done, %.0f s" % (done, len(jobs), time.monotonic() - started), flush=True)

    findings = [r for r in results if r["kinds"]]
    kept = os.path.join(work, "findings")
    os.makedirs(kept, exist_ok=True)
    for r in findings:
        shutil.copy(r["mutant"], kept)
    with open(os.path.join(work, "results.json"), "w") as f:
        json.dump(sorted(results, key=lambda r: (r["mutant"], r["format"])), f, indent=1)

    by_kind = {}
    for r in findings:
        for kind in r["kinds"]:
            by_kind[kind] = by_kind.get(kind, 0) + 1
    done = sum(1 for r in results if r["status"] == 0 and not r["kinds"])
    failed = sum(1 for r in results if r["status"] == 1 and not r["kinds"])
    other = len(results) - done - failed - len(findings)
    print()
    print("conversions: %d in %.0f s" % (len(results), time.monotonic() - started))
    print("  succeeded: %d, failed cleanly (status 1): %d, other status: %d" % (done, failed, other))
    print("  findings: %d (%s)" % (len(findings), ", ".join("%s %d" % kv for kv in sorted(by_kind.items())) or "none"))
    per_format = {}
    for r in results:
        entry = per_format.setdefault(r["format"], [0, 0, 0.0])
        entry[0] += 1
        entry[1] += 1 if r["status"] == 0 else 0
        entry[2] = max(entry[2], r["seconds"])
    for fmt in formats:
        total, ok, slowest = per_format.get(fmt, [0, 0, 0.0])
        print("  %-5s %5d conversions, %5d succeeded, slowest %.1f s" % (fmt, total, ok, slowest))
    print("slowest:")
    for r in sorted(results, key=lambda r: -r["seconds"])[:10]:
        print("  %6.1f s  %s -> %s (%s, status %d)" %
              (r["seconds"], os.path.basename(r["mutant"]), r["format"], r["made"], r["status"]))
    if findings:
        print("findings (damaged files kept in %s):" % kept)
        for r in findings:
            print("  %s -> %s: %s (%s)" % (os.path.basename(r["mutant"]), r["format"], ", ".join(r["kinds"]),
                                           r["made"]))
            if r.get("left"):
                print("    left: " + ", ".join(r["left"][:8]))
            if r.get("stderr"):
                lines = [l for l in r["stderr"].splitlines() if l.strip()]
                for line in lines[:12]:
                    print("    " + line[:200])
            copy = os.path.join(kept, os.path.basename(r["mutant"]))
            out = output_for("OUT", os.path.splitext(os.path.basename(r["mutant"]))[0], r["format"])[0]
            print("    replay: TMPDIR=T %s convert %s %s %s" % (options.host, copy, out, " ".join(r["arguments"])))
    if not options.keep:
        shutil.rmtree(os.path.join(work, "in"), ignore_errors=True)
        shutil.rmtree(os.path.join(work, "out"), ignore_errors=True)
        shutil.rmtree(os.path.join(work, "tmp"), ignore_errors=True)
    print("results: " + os.path.join(work, "results.json"))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
