"""Embeds the stored presentation templates as byte arrays.

Writes a C++ source that defines StoredTemplateText for the files given on
the command line, in the order given (the slide master, the eleven slide
layouts, the theme). The bytes are taken unchanged.
"""

import argparse
import pathlib


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    lines = [
        "// Generated from writers/pptx/templates by embed_templates.py; do not edit.",
        '#include "writers/pptx/stored_templates.h"',
        "",
        "namespace {",
        "",
    ]
    names = []
    for index, name in enumerate(args.files):
        data = pathlib.Path(name).read_bytes()
        array = f"kText{index}"
        names.append((array, len(data)))
        lines.append(f"// {pathlib.Path(name).name}")
        lines.append(f"const char {array}[] = {{")
        for start in range(0, len(data), 16):
            chunk = ", ".join(f"'\\x{byte:02x}'" for byte in data[start:start + 16])
            lines.append(f"    {chunk},")
        lines.append("};")
        lines.append("")
    lines.append("const std::string_view kTexts[] = {")
    for array, size in names:
        lines.append(f"    std::string_view({array}, {size}),")
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace")
    lines.append("")
    lines.append("std::string_view StoredTemplateText(StoredTemplate which) {")
    lines.append("  auto index = static_cast<size_t>(which);")
    lines.append("  return index < sizeof(kTexts) / sizeof(kTexts[0]) ? kTexts[index] : std::string_view();")
    lines.append("}")
    pathlib.Path(args.out).write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
