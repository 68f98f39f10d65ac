#!/usr/bin/env python3
"""The Office 97 conversion's instructions split between its parts.

    bench/office97_writer_split.py [--bench PATH] [--keep FILE] FILE FIRST-LAST doc|xls|ppt

Runs office97_convert_bench (--no-reference) under callgrind with the callers of
every function kept to a depth of 40, and gives each instruction to the
innermost function on its call chain that belongs to the shared page exporter
(source in layout/export) or to a writer (source in writers/). Library code
below both (the standard library, the C library, the PDF platform's
rendering and image encoding) counts for the side that called it. An inline
function of a layout/export header that writer code calls counts for the
writer.

Parts printed, in millions of instructions and as a share of the whole run:
  exporter, picture cuts   the exporter's picture export (page image cut and
                           its JPEG), WritePictureFile and what it calls
  exporter, other          the page walk, boxes, text-run splitting, lists
  writer, pages            the writer's builder callbacks during the pages
  writer, save             the file layer and Save
  writer, template         the writer's creation and Open
  writer, release          the writer's last Release (its document freed)
  outside                  the layout of the pages, loading, the bench
  unknown                  chains deeper than the kept callers with no
                           exporter or writer function among them
then the exporter's and the writer's largest functions (self instructions
with what they call outside both sides), and last the writer's and the
exporter's shares of the instructions inside the writer's calls the
bench times (template, pages, save).
"""

import argparse
import collections
import os
import subprocess
import sys
import tempfile

DEPTH = 40


def read_profile(path):
    """Self instructions per caller chain, and each function's source file."""
    file_of = {}
    self_cost = collections.Counter()
    current_file = None
    current = None
    after_call = False
    with open(path, errors="replace") as profile:
        for line in profile:
            first = line[0]
            if first.isdigit() or first in "+-*":
                if after_call:
                    # The inclusive cost of the call just named, not own work.
                    after_call = False
                    continue
                fields = line.split()
                if len(fields) >= 2 and current is not None:
                    self_cost[current] += int(fields[1])
            elif line.startswith("fl="):
                current_file = line[3:].rstrip("\n")
            elif line.startswith("fn="):
                current = line[3:].rstrip("\n")
                file_of.setdefault(current.split("'", 1)[0], current_file)
            elif line.startswith("calls="):
                after_call = True
    return self_cost, file_of


def side_of(function, file_of):
    source = file_of.get(function, "") or ""
    if "/layout/export/" in source:
        return "E"
    if "/writers/" in source:
        return "W"
    return None


def split(self_cost, file_of):
    parts = collections.Counter()
    exporter_top = collections.Counter()
    writer_top = collections.Counter()
    for context, cost in self_cost.items():
        chain = context.split("'")
        sides = [side_of(frame, file_of) for frame in chain]
        at = next((i for i, side in enumerate(sides) if side), None)
        if at is None:
            parts["unknown" if len(chain) > DEPTH else "outside"] += cost
            continue
        side = sides[at]
        if side == "E" and (file_of.get(chain[at]) or "").endswith(".h"):
            above = next((s for s in sides[at + 1:] if s), None)
            if above == "W":
                side = "W"
        callers = chain[at:]
        name = chain[at].split("(", 1)[0]
        if side == "E":
            picture = any("WritePictureFile" in frame or "ExportPicture" in frame or
                          "/picture_export." in (file_of.get(frame) or "") for frame in callers)
            parts["exporter, picture cuts" if picture else "exporter, other"] += cost
            exporter_top[name] += cost
            continue
        if any("RunPage" in frame for frame in callers):
            parts["writer, pages"] += cost
        elif any("::Save(" in frame or "CopyToOutput" in frame for frame in callers):
            parts["writer, save"] += cost
        elif any("Release()" in frame or "::~COffice97Writer" in frame for frame in callers):
            parts["writer, release"] += cost
        elif any("Open(" in frame or "::New" in frame or "Writer()" in frame for frame in callers):
            parts["writer, template"] += cost
        else:
            parts["writer, other"] += cost
        writer_top[name] += cost
    return parts, exporter_top, writer_top


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--bench", default=os.path.join(here, "..", "build", "bench", "office97_convert_bench"))
    parser.add_argument("--keep", help="keep the callgrind profile in this file")
    parser.add_argument("file")
    parser.add_argument("pages")
    parser.add_argument("format", choices=["doc", "xls", "ppt"])
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        profile = args.keep or os.path.join(work, "callgrind.out")
        command = ["valgrind", "--tool=callgrind", f"--separate-callers={DEPTH}", "--compress-strings=no",
                   "--compress-pos=no", f"--callgrind-out-file={profile}", args.bench, "--no-reference", args.file,
                   args.pages, args.format, os.path.join(work, "out." + args.format)]
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0 or not os.path.exists(profile):
            sys.stderr.write(run.stderr[-2000:])
            return 1
        self_cost, file_of = read_profile(profile)

    parts, exporter_top, writer_top = split(self_cost, file_of)
    total = sum(parts.values())
    order = ["exporter, picture cuts", "exporter, other", "writer, pages", "writer, save", "writer, template",
             "writer, release", "writer, other", "outside", "unknown"]
    print("part\tM instructions\tshare")
    for name in order:
        if name in parts or not name.endswith("other"):
            print(f"{name}\t{parts[name] / 1e6:.1f}\t{100.0 * parts[name] / max(total, 1):.1f} %")
    exporter = parts["exporter, picture cuts"] + parts["exporter, other"]
    # The bench's writer time: the template, the pages and the save.
    writer = parts["writer, pages"] + parts["writer, save"] + parts["writer, template"]
    print(f"total\t{total / 1e6:.1f}")
    for label, top in (("exporter", exporter_top), ("writer", writer_top)):
        for name, cost in top.most_common(12):
            print(f"{label} top\t{cost / 1e6:.1f}\t{name}")
    print(f"exporter\t{exporter / 1e6:.1f}\t{100.0 * exporter / max(total, 1):.1f} %")
    print(f"writer's own\t{writer / 1e6:.1f}\t{100.0 * writer / max(total, 1):.1f} %")
    if exporter + writer > 0:
        print(f"of the writer's calls: exporter {100.0 * exporter / (exporter + writer):.1f} %, "
              f"writer's own {100.0 * writer / (exporter + writer):.1f} %")
    return 0


if __name__ == "__main__":
    sys.exit(main())
