#!/usr/bin/env python3
"""Builds an element model's enumerations and their name tables.

Reads a table file with one enumeration per line,

    Name: name0 name1 name2 ...     # values 0, 1, 2 ... in this order
    Other: =Name                    # the same names as Name

and writes a header with one scoped enumeration per line (an enumerator
"k" + the name with its first letter in upper case for each name) and the
`ToString` overload of each, plus the source holding the name tables.
`ToString` gives the name of a value inside the table and the empty text
for any other value.
"""

import argparse
import re

NAME = re.compile(r"^[A-Za-z0-9]+$")
TYPE = re.compile(r"^[A-Z][A-Za-z0-9]*$")


def logical_lines(path):
    """(line number, text) of each entry; an indented line continues the one before."""
    entries = []
    with open(path, encoding="ascii") as f:
        for number, raw in enumerate(f, 1):
            text = raw.split("#", 1)[0].rstrip()
            if not text.strip():
                continue
            if text[0].isspace():
                if not entries:
                    raise SystemExit("%s:%d: continuation without an entry" % (path, number))
                entries[-1][1] += " " + text.strip()
            else:
                entries.append([number, text])
    return entries


def read_table(path):
    enums = []
    seen = {}
    for number, line in logical_lines(path):
        head, sep, rest = line.partition(":")
        head = head.strip()
        fields = rest.split()
        if not sep or not TYPE.match(head) or head in seen or not fields:
            raise SystemExit("%s:%d: expected 'Type: names...'" % (path, number))
        if len(fields) == 1 and fields[0].startswith("="):
            source = fields[0][1:]
            if source not in seen:
                raise SystemExit("%s:%d: unknown table %s" % (path, number, source))
            names = seen[source]
        else:
            names = fields
            for name in names:
                if not NAME.match(name):
                    raise SystemExit("%s:%d: bad name %r" % (path, number, name))
            if len(set(names)) != len(names):
                raise SystemExit("%s:%d: a name is given twice" % (path, number))
        seen[head] = names
        enums.append((head, names))
    return enums


def enumerator(name):
    return "k" + name[0].upper() + name[1:]


def write(path, text):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--table", required=True)
    parser.add_argument("--namespace", required=True)
    parser.add_argument("--include", required=True, help="include path of the header")
    parser.add_argument("--out-header", required=True)
    parser.add_argument("--out-source", required=True)
    args = parser.parse_args()
    enums = read_table(args.table)
    ns = args.namespace
    origin = args.table.replace("\\", "/")
    if "/writers/" in origin:
        origin = "writers/" + origin.split("/writers/", 1)[1]

    h = ["#pragma once", "",
         "// Generated from %s by gen_enums.py; do not edit." % origin,
         "// Enumerated attribute values: each value is the position of its name",
         "// in the table; ToString gives that name, or the empty text for a value",
         "// past the end of the table.", "",
         "#include <cstdint>", "#include <string>", "", "namespace %s {" % ns, ""]
    for head, names in enums:
        h.append("enum class %s : uint32_t {" % head)
        for value, name in enumerate(names):
            h.append("  %s = %d,  // \"%s\"" % (enumerator(name), value, name))
        h.append("};")
        h.append("inline constexpr uint32_t k%sCount = %d;" % (head, len(names)))
        h.append("std::string ToString(%s value);" % head)
        h.append("")
    h.append("}  // namespace %s" % ns)

    c = ["// Generated from %s by gen_enums.py; do not edit." % origin,
         "", "#include \"%s\"" % args.include, "", "#include <cstddef>", "",
         "namespace %s {" % ns, "", "namespace {", "",
         "template <size_t N>",
         "std::string NameOf(const char* const (&names)[N], uint32_t value) {",
         "  return value < N ? std::string(names[value]) : std::string();",
         "}", ""]
    tables = {}
    for head, names in enums:
        key = tuple(names)
        if key in tables:
            continue
        tables[key] = "k%sNames" % head
        c.append("constexpr const char* %s[] = {" % tables[key])
        line = " "
        for name in names:
            item = " \"%s\"," % name
            if len(line) + len(item) > 96:
                c.append(line)
                line = " "
            line += item
        c.append(line)
        c.append("};")
        c.append("")
    c.append("}  // namespace")
    c.append("")
    for head, names in enums:
        c.append("std::string ToString(%s value) {" % head)
        c.append("  return NameOf(%s, static_cast<uint32_t>(value));" % tables[tuple(names)])
        c.append("}")
        c.append("")
    c.append("}  // namespace %s" % ns)

    write(args.out_header, "\n".join(h) + "\n")
    write(args.out_source, "\n".join(c) + "\n")


if __name__ == "__main__":
    main()
