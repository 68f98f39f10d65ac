#!/usr/bin/python3
"""embed_template.py INPUT OUTPUT.cpp NAME [NAMESPACE]: writes INPUT's bytes as
the constant byte array NAME with NAME + "Size" beside it, in NAMESPACE
(doc97 when not given)."""

import sys


def main():
    source, output, name = sys.argv[1], sys.argv[2], sys.argv[3]
    space = sys.argv[4] if len(sys.argv) > 4 else "doc97"
    data = open(source, "rb").read()
    lines = []
    for start in range(0, len(data), 16):
        lines.append("    " + ", ".join("0x%02X" % b for b in data[start:start + 16]) + ",")
    text = (
        "// Generated from %s by embed_template.py; do not edit.\n"
        "#include <cstddef>\n#include <cstdint>\n\nnamespace %s {\n\n"
        "extern const uint8_t %s[];\nextern const size_t %sSize;\n\n"
        "const uint8_t %s[] = {\n%s\n};\nconst size_t %sSize = %d;\n\n}  // namespace %s\n"
        % (source.rsplit("/", 1)[-1], space, name, name, name, "\n".join(lines), name, len(data), space))
    with open(output, "w") as out:
        out.write(text)


if __name__ == "__main__":
    main()
