"""Reading Adobe CMap resource files for the build-time generators.

Only the parts the generators need: codespace ranges, CID mappings,
notdef mappings, bf mappings of the -UCS2 CMaps, usecmap, WMode and the
CIDSystemInfo entries.
"""

import re

_TOKEN = re.compile(
    rb"%[^\r\n]*|<<|>>|<[0-9A-Fa-f\s]*>|\((?:\\.|[^\\)])*\)|/[^\s/<>\[\]{}()%]*"
    rb"|\[|\]|\{|\}|[^\s/<>\[\]{}()%]+")


def _hex_bytes(token):
    digits = re.sub(rb"\s+", b"", token[1:-1])
    if len(digits) % 2:
        digits += b"0"
    return bytes.fromhex(digits.decode("ascii"))


class CMapFile:
    """The parsed content of one CMap file."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.path = path
        self.wmode = 0
        self.usecmap = None
        self.registry = ""
        self.ordering = ""
        self.supplement = 0
        self.codespace = []      # (size, low bytes, high bytes)
        self.cid_ranges = []     # (low, high, cid) in file order
        self.notdef_ranges = []  # (low, high, cid) in file order
        self.bf_mappings = []    # (low, high, [code point sequence]) in file order
        self._parse([t for t in _TOKEN.findall(data) if not t.startswith(b"%")])

    def _parse(self, tokens):
        i = 0
        n = len(tokens)
        while i < n:
            t = tokens[i]
            if t == b"usecmap" and i > 0 and tokens[i - 1].startswith(b"/"):
                self.usecmap = tokens[i - 1][1:].decode("ascii")
            elif t == b"/WMode" and i + 1 < n and tokens[i + 1].isdigit():
                self.wmode = int(tokens[i + 1])
            elif t in (b"/Registry", b"/Ordering") and i + 1 < n and tokens[i + 1].startswith(b"("):
                value = tokens[i + 1][1:-1].decode("latin-1")
                if t == b"/Registry":
                    self.registry = value
                else:
                    self.ordering = value
            elif t == b"/Supplement" and i + 1 < n and tokens[i + 1].isdigit():
                self.supplement = int(tokens[i + 1])
            elif t == b"begincodespacerange":
                i = self._read_block(tokens, i + 1, b"endcodespacerange", 2, self._codespace)
                continue
            elif t in (b"begincidrange", b"beginnotdefrange"):
                target = self.cid_ranges if t == b"begincidrange" else self.notdef_ranges
                end = b"endcidrange" if t == b"begincidrange" else b"endnotdefrange"
                i = self._read_block(tokens, i + 1, end, 3, lambda a, target=target: self._cid(a, target))
                continue
            elif t in (b"begincidchar", b"beginnotdefchar"):
                target = self.cid_ranges if t == b"begincidchar" else self.notdef_ranges
                end = b"endcidchar" if t == b"begincidchar" else b"endnotdefchar"
                i = self._read_block(tokens, i + 1, end, 2,
                                     lambda a, target=target: self._cid([a[0], a[0], a[1]], target))
                continue
            elif t == b"beginbfrange":
                i = self._read_block(tokens, i + 1, b"endbfrange", 3, self._bf)
                continue
            elif t == b"beginbfchar":
                i = self._read_block(tokens, i + 1, b"endbfchar", 2, lambda a: self._bf([a[0], a[0], a[1]]))
                continue
            i += 1

    @staticmethod
    def _read_block(tokens, i, end, arity, handler):
        group = []
        while i < len(tokens) and tokens[i] != end:
            group.append(tokens[i])
            if len(group) == arity:
                handler(group)
                group = []
            i += 1
        return i + 1

    def _codespace(self, a):
        low, high = _hex_bytes(a[0]), _hex_bytes(a[1])
        if 1 <= len(low) <= 4 and len(low) == len(high):
            self.codespace.append((len(low), low, high))

    @staticmethod
    def _cid(a, target):
        low = int.from_bytes(_hex_bytes(a[0]), "big")
        high = int.from_bytes(_hex_bytes(a[1]), "big")
        target.append((low, high, int(a[2])))

    def _bf(self, a):
        low = int.from_bytes(_hex_bytes(a[0]), "big")
        high = int.from_bytes(_hex_bytes(a[1]), "big")
        units = _hex_bytes(a[2])
        text = units.decode("utf-16-be", errors="replace")
        self.bf_mappings.append((low, high, [ord(c) for c in text]))


def resolve_ranges(ranges, counting=True):
    """Resolves (low, high, value) ranges given in file order so that a later
    range wins where they overlap, and returns disjoint ranges sorted by low.
    With counting, a code c inside a returned range has the value
    value + (c - low) (CID ranges); otherwise every code of a range has its
    value (notdef ranges)."""
    ordered = sorted(r for r in ranges if r[1] >= r[0])
    disjoint = all(ordered[k][1] < ordered[k + 1][0] for k in range(len(ordered) - 1))
    if disjoint:
        return ordered
    step = 1 if counting else 0
    # Code-by-code resolution is affordable here: predefined CMaps cover at
    # most a few hundred thousand codes.
    value_of = {}
    for low, high, value in ranges:
        for c in range(low, high + 1):
            value_of[c] = value + step * (c - low)
    result = []
    for c in sorted(value_of):
        v = value_of[c]
        if result and result[-1][1] == c - 1 and result[-1][2] + step * (c - result[-1][0]) == v:
            result[-1] = (result[-1][0], c, result[-1][2])
        else:
            result.append((c, c, v))
    return result
