#!/usr/bin/env python3
"""Writes the C++ source that embeds the HTML viewer's files.

    embed_assets.py OUTPUT.cpp NAME=FILE...

Each NAME is the file's path in the output folder ("index.html",
"js/vue.min.js", ...); the files are embedded in the order given.
"""

import sys


def main():
    output, pairs = sys.argv[1], sys.argv[2:]
    lines = ['#include "writers/web/html/html_assets.h"', "", "namespace {", ""]
    entries = []
    for i, pair in enumerate(pairs):
        name, path = pair.split("=", 1)
        with open(path, "rb") as f:
            data = f.read()
        lines.append("const unsigned char kAsset%d[] = {" % i)
        for start in range(0, len(data), 20):
            lines.append("  " + ",".join(str(b) for b in data[start:start + 20]) + ",")
        lines.append("  0};")
        entries.append('  {"%s", kAsset%d, %d},' % (name, i, len(data)))
    lines += ["", "const HtmlAsset kAssets[] = {"] + entries + ["};", "", "}  // namespace", ""]
    lines += ["std::span<const HtmlAsset> HtmlViewerFiles() { return kAssets; }", ""]
    with open(output, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
