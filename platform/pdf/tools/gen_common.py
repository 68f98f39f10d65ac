"""Pieces shared by the font data generators."""


def afm_char_metrics(path):
    """The CharMetrics lines of an AFM file, each as a dict of its fields
    ("C", "WX", "N", ...) with their first value."""
    metrics = []
    in_metrics = False
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line.startswith("StartCharMetrics"):
                in_metrics = True
            elif line.startswith("EndCharMetrics"):
                break
            elif in_metrics:
                fields = {}
                for item in line.split(";"):
                    parts = item.split()
                    if len(parts) >= 2:
                        fields[parts[0]] = parts[1]
                metrics.append(fields)
    return metrics


def incbin_block(entries):
    """C++ lines of an assembler block that defines one hidden read-only
    symbol per (symbol, file path, sha256 digest) entry, holding the file's
    bytes. The digest is part of the assembler text so that a compiler cache
    sees a changed file as a new source."""
    lines = ["__asm__(", '    ".pushsection .rodata\\n"']
    for symbol, path, digest in entries:
        lines.append('    ".balign 16\\n"')
        lines.append('    ".globl %s\\n"' % symbol)
        lines.append('    ".hidden %s\\n"' % symbol)
        lines.append('    "%s:\\n"' % symbol)
        lines.append('    "/* sha256 %s */\\n"' % digest)
        lines.append('    ".incbin \\"%s\\"\\n"' % path.replace("\\", "/"))
    lines.append('    ".popsection\\n");')
    lines.append("")
    lines.append('extern "C" {')
    for symbol, _, _ in entries:
        lines.append('__attribute__((visibility("hidden"))) extern const uint8_t %s[];' % symbol)
    lines.append("}")
    return lines


def write_lines(path, lines):
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
