#!/usr/bin/python3
"""Writes a C++ source defining hwpx_iterator::StoredHeaderTemplate() from
the stored header.xml template, byte for byte."""
import argparse

parser = argparse.ArgumentParser()
parser.add_argument("--out", required=True)
parser.add_argument("template")
args = parser.parse_args()
data = open(args.template, "rb").read()
lines = []
for i in range(0, len(data), 16):
    lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 16]) + ",")
with open(args.out, "w") as out:
    out.write("// Generated from writers/hwpx_iterator/header/templates/header.xml.\n")
    out.write('#include "writers/hwpx_iterator/header/hwpx_head.h"\n\n')
    out.write("namespace hwpx_iterator {\n\nnamespace {\n\nconst unsigned char kTemplate[] = {\n")
    out.write("\n".join(lines))
    out.write("\n};\n\n}  // namespace\n\n")
    out.write("const std::string& StoredHeaderTemplate() {\n")
    out.write("  static const std::string text(reinterpret_cast<const char*>(kTemplate), sizeof kTemplate);\n")
    out.write("  return text;\n}\n\n}  // namespace hwpx_iterator\n")
