# Prints one line per annotation of the first page of a qpdf --json=2
# dump: the entries that XFDF carries, references resolved, numbers
# rounded to one decimal.
import json
import sys

objects = json.load(open(sys.argv[1]))["qpdf"][1]


def get(value):
    if isinstance(value, str) and value.endswith(" R"):
        entry = objects.get("obj:" + value, {})
        return entry.get("value", entry.get("stream", {}).get("dict"))
    return value


def norm(value, depth=0):
    value = get(value)
    if isinstance(value, float) or isinstance(value, int) and not isinstance(value, bool):
        return round(float(value), 1)
    if isinstance(value, list):
        return [norm(v, depth + 1) for v in value]
    if isinstance(value, dict) and depth < 2:
        return {k: norm(v, depth + 1) for k, v in sorted(value.items())}
    return value


keys = sys.argv[2].split(",")
root = get(objects["trailer"]["value"]["/Root"])
kids = get(get(root["/Pages"])["/Kids"])
page = get(kids[0])
for ref in get(page.get("/Annots", [])):
    annot = get(ref)
    parts = []
    for key in keys:
        if key == "popup":
            parts.append("popup=%s" % ("/Popup" in annot))
            continue
        value = annot.get(key)
        if key == "/F" and value is None:
            value = 0  # an absent F is F 0
        parts.append("%s=%s" % (key, norm(value)))
    print(" ".join(parts))
