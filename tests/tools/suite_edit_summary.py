#!/usr/bin/python3
"""suite_edit_summary.py RESULTS.jsonl [BEFORE.jsonl]: the table of suite_edit_check.sh: per operation the runs,
successes, refusals (exit status with a message), sanitizer reports, hangs (timeouts), deaths by other signals,
refusals without a message, failed runs that left output behind, successes that left staging files, and successes
whose output fails qpdf --check (or xmllint), apart from those whose input fails it too, and successes whose
output has another page count for qpdf than the command makes of the pages the host finds in the input; then every file with a find, and the refusal messages by count.
With BEFORE, each figure is shown as before -> after. Exits 0 when there is no sanitizer report, hang, signal,
silent refusal or leftover output."""
import sys, json, re, collections

COLS = ("runs", "ok", "refused", "sanitizer", "hangs", "signals", "silent", "leftover", "stray", "check", "check-inherited",
        "pages")


def load(path):
    return [json.loads(l) for l in open(path, errors="replace") if l.startswith("{")]


def classify(r, input_check):
    rc, san = r["rc"], r["san"]
    kinds = {"runs"}
    if san:
        kinds.add("sanitizer")
    elif rc in (124, 137):
        kinds.add("hangs")
    elif rc > 128:
        kinds.add("signals")
    if rc == 0:
        kinds.add("ok")
        if r["left"]:
            kinds.add("stray")
        if r["check"]:
            # qpdf --check exits 2 on errors, 3 on warnings only: an input it rejects passes its fault on.
            kinds.add("check" if input_check in (0, 3) else "check-inherited")
        if r.get("pages"):
            kinds.add("pages")
    else:
        if not san and rc < 124:
            kinds.add("refused")
            if not r["msg"]:
                kinds.add("silent")
        if r["left"]:
            kinds.add("leftover")
    return kinds


def table(rows):
    t = collections.OrderedDict()
    finds = collections.defaultdict(list)
    messages = collections.defaultdict(collections.Counter)
    for row in rows:
        for op, r in row["ops"].items():
            counts = t.setdefault(op, collections.Counter())
            kinds = classify(r, row.get("input_check", 0))
            counts.update(kinds)
            for k in kinds - {"runs", "ok", "refused"}:
                finds[(op, k)].append(f'{row["pdf"]} ({r["secs"]:.0f} s{"; " + r["left"] if r["left"] else ""}'
                                      f'{"; " + r["check"] if r["check"] and k.startswith("check") else ""}'
                                      f'{"; " + r["pages"] if k == "pages" else ""})')
            if "refused" in kinds:
                # The same message about different files counts once: numbers are masked.
                # A staged output's name (.NAME.XXXXXX) is shown as NAME.
                msg = re.sub(r"\./\.([^ ]+?)\.[A-Za-z0-9]{6}\b", r"\1", r["msg"])
                messages[op][re.sub(r"\d+", "N", msg)] += 1
    return t, finds, messages


def main():
    after = load(sys.argv[1])
    before = load(sys.argv[2]) if len(sys.argv) > 2 else None
    t, finds, messages = table(after)
    tb = table(before)[0] if before else None
    print(f"files {len(after)}" + (f" (before: {len(before)})" if before else ""))
    print("| operation | " + " | ".join(COLS) + " |")
    print("|---" * (len(COLS) + 1) + "|")
    total, total_b = collections.Counter(), collections.Counter()
    for op in list(t) + [op for op in (tb or {}) if op not in t]:
        a = t.get(op, collections.Counter())
        total.update(a)
        cells = []
        for c in COLS:
            if tb is not None:
                b = tb.get(op, collections.Counter())
                cells.append(f"{b[c]} → {a[c]}" if b[c] != a[c] else str(a[c]))
            else:
                cells.append(str(a[c]))
        if tb is not None:
            total_b.update(tb.get(op, collections.Counter()))
        print(f"| {op} | " + " | ".join(cells) + " |")
    cells = [f"{total_b[c]} → {total[c]}" if tb is not None and total_b[c] != total[c] else str(total[c]) for c in COLS]
    print("| all | " + " | ".join(cells) + " |")
    for (op, k), xs in sorted(finds.items()):
        print(f"{op} {k}: " + ", ".join(xs))
    print("refusal messages (count, operation, message):")
    for op, ms in messages.items():
        for m, n in ms.most_common():
            print(f"  {n:4d}  {op}: {m}")
    bad = sum(total[c] for c in ("sanitizer", "hangs", "signals", "silent", "leftover"))
    sys.exit(0 if bad == 0 else 1)


main()
