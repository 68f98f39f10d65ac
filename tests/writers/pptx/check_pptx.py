"""Checks a saved presentation package with lxml.

Prints one line per problem and nothing for a sound package: a part that
is not well-formed or has no content type, a content-type override of a
missing part, a relationship target that is missing, an r:id or r:embed
without its relationship, a shape id used twice on one slide, an element
missing an attribute the schema requires, and children of the
elements that carry properties out of their ECMA-376 sequence.
Usage: check_pptx.py PACKAGE
"""

import posixpath
import sys
import zipfile

from lxml import etree

NS = {
    "a": "http://schemas.openxmlformats.org/drawingml/2006/main",
    "p": "http://schemas.openxmlformats.org/presentationml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "ct": "http://schemas.openxmlformats.org/package/2006/content-types",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
}
A = "{%s}" % NS["a"]
P = "{%s}" % NS["p"]
R = "{%s}" % NS["r"]

# The ECMA-376 sequences of the property elements (local names; a group of
# alternatives shares one position).
SEQUENCES = {
    P + "spPr": [["xfrm"], ["custGeom", "prstGeom"], ["noFill", "solidFill", "gradFill", "blipFill", "pattFill", "grpFill"],
                 ["ln"], ["effectLst", "effectDag"], ["scene3d"], ["sp3d"], ["extLst"]],
    A + "rPr": [["ln"], ["noFill", "solidFill", "gradFill", "blipFill", "pattFill", "grpFill"], ["effectLst", "effectDag"],
                ["highlight"], ["uLnTx", "uLn"], ["uFillTx", "uFill"], ["latin"], ["ea"], ["cs"], ["sym"],
                ["hlinkClick"], ["hlinkMouseOver"], ["rtl"], ["extLst"]],
    A + "pPr": [["lnSpc"], ["spcBef"], ["spcAft"], ["buClrTx", "buClr"], ["buSzTx", "buSzPct", "buSzPts"],
                ["buFontTx", "buFont"], ["buNone", "buAutoNum", "buChar", "buBlip"], ["tabLst"], ["defRPr"], ["extLst"]],
    A + "tcPr": [["lnL"], ["lnR"], ["lnT"], ["lnB"], ["lnTlToBr"], ["lnBlToTr"], ["cell3D"],
                 ["noFill", "solidFill", "gradFill", "blipFill", "pattFill", "grpFill"], ["headers"], ["extLst"]],
    A + "ln": [["noFill", "solidFill", "gradFill", "pattFill"], ["prstDash", "custDash"], ["round", "bevel", "miter"],
               ["headEnd"], ["tailEnd"], ["extLst"]],
    A + "p": [["pPr"], ["r", "br", "fld"], ["endParaRPr"]],
    A + "r": [["rPr"], ["t"]],
    A + "tbl": [["tblPr"], ["tblGrid"], ["tr"]],
    A + "tc": [["txBody"], ["tcPr"], ["extLst"]],
    P + "sp": [["nvSpPr"], ["spPr"], ["style"], ["txBody"], ["extLst"]],
    P + "pic": [["nvPicPr"], ["blipFill"], ["spPr"], ["style"], ["extLst"]],
    P + "graphicFrame": [["nvGraphicFramePr"], ["xfrm"], ["graphic"], ["extLst"]],
    P + "sld": [["cSld"], ["clrMapOvr"], ["transition"], ["timing"], ["extLst"]],
    P + "presentation": [["sldMasterIdLst"], ["notesMasterIdLst"], ["handoutMasterIdLst"], ["sldIdLst"], ["sldSz"],
                         ["notesSz"], ["smartTags"], ["embeddedFontLst"], ["custShowLst"], ["photoAlbum"],
                         ["custDataLst"], ["kinsoku"], ["defaultTextStyle"], ["modifyVerifier"], ["extLst"]],
    A + "xfrm": [["off"], ["ext"], ["chOff"], ["chExt"]],
    P + "xfrm": [["off"], ["ext"]],
    A + "custGeom": [["avLst"], ["gdLst"], ["ahLst"], ["cxnLst"], ["rect"], ["pathLst"]],
    A + "bodyPr": [["prstTxWarp"], ["noAutofit", "normAutofit", "spAutoFit"], ["scene3d"], ["sp3d"], ["flatTx"], ["extLst"]],
    A + "txBody": [["bodyPr"], ["lstStyle"], ["p"]],
    P + "txBody": [["bodyPr"], ["lstStyle"], ["p"]],
}
# Children that may repeat at their place in the sequence.
REPEATABLE = {"r", "br", "fld", "p", "tr"}
# Elements that must hold a child of that tag.
REQUIRED_CHILDREN = {A + "txBody": A + "p", P + "txBody": A + "p", P + "grpSp": P + "grpSpPr", A + "tbl": A + "tblGrid"}
REQUIRED_ATTRIBUTES = {
    A + "off": ["x", "y"], A + "ext": ["cx", "cy"], A + "chOff": ["x", "y"], A + "chExt": ["cx", "cy"],
    A + "tr": ["h"], A + "gridCol": ["w"], A + "latin": ["typeface"], A + "ea": ["typeface"], A + "cs": ["typeface"],
    A + "pt": ["x", "y"], A + "spcPts": ["val"], A + "spcPct": ["val"], A + "srgbClr": ["val"], A + "alpha": ["val"],
    P + "cNvPr": ["id", "name"], A + "buAutoNum": ["type"], A + "buChar": ["char"], P + "sldId": ["id", "{%s}id" % NS["r"]],
}


def local(tag):
    return tag.split("}", 1)[1] if "}" in tag else tag


def check_order(element, problems, where):
    sequence = SEQUENCES.get(element.tag)
    if sequence is None:
        return
    last = -1
    for child in element:
        if not isinstance(child.tag, str):
            continue
        name = local(child.tag)
        position = next((i for i, group in enumerate(sequence) if name in group), None)
        if position is None:
            problems.append(f"{where}: {local(element.tag)} holds unexpected {name}")
        elif position < last:
            problems.append(f"{where}: {local(element.tag)} has {name} out of order")
        elif position == last and name not in REPEATABLE:
            problems.append(f"{where}: {local(element.tag)} has {name} twice")
        else:
            last = position


def main():
    package = sys.argv[1]
    problems = []
    with zipfile.ZipFile(package) as archive:
        names = set(archive.namelist())
        parts = {}
        for name in names:
            if name.endswith(".xml") or name.endswith(".rels"):
                try:
                    parts[name] = etree.fromstring(archive.read(name))
                except etree.XMLSyntaxError as error:
                    problems.append(f"{name}: not well-formed: {error}")
        types = parts.get("[Content_Types].xml")
        if types is None:
            print("no [Content_Types].xml")
            return
        defaults = {d.get("Extension").lower() for d in types.findall("ct:Default", NS)}
        overrides = {o.get("PartName") for o in types.findall("ct:Override", NS)}
        for override in overrides:
            if override.lstrip("/") not in names:
                problems.append(f"override of missing part {override}")
        for name in names:
            if name.endswith("/") or name == "[Content_Types].xml":
                continue
            extension = name.rsplit(".", 1)[-1].lower() if "." in name else ""
            if "/" + name not in overrides and extension not in defaults:
                problems.append(f"{name}: no content type")
        for name, root in parts.items():
            if name.endswith(".rels"):
                continue
            folder, base = posixpath.split(name)
            rels_name = posixpath.join(folder, "_rels", base + ".rels")
            ids = {}
            rels = parts.get(rels_name)
            if rels is not None:
                for relationship in rels.findall("rel:Relationship", NS):
                    ids[relationship.get("Id")] = relationship
                    if relationship.get("TargetMode") == "External":
                        continue
                    target = posixpath.normpath(posixpath.join(folder, relationship.get("Target")))
                    if target not in names:
                        problems.append(f"{rels_name}: {relationship.get('Id')} leads to missing {target}")
            for element in root.iter():
                if not isinstance(element.tag, str):
                    continue
                for attribute in ("id", "embed", "link"):
                    value = element.get(R + attribute)
                    if value is not None and value not in ids:
                        problems.append(f"{name}: {local(element.tag)} r:{attribute} {value} unresolved")
                check_order(element, problems, name)
                required = REQUIRED_CHILDREN.get(element.tag)
                if required and element.find(required) is None:
                    problems.append(f"{name}: {local(element.tag)} without {local(required)}")
                for attribute in REQUIRED_ATTRIBUTES.get(element.tag, []):
                    if element.get(attribute) is None:
                        problems.append(f"{name}: {local(element.tag)} without {local(attribute)}")
            if name.startswith("ppt/slides/slide"):
                seen = set()
                for properties in root.iter(P + "cNvPr"):
                    shape_id = properties.get("id")
                    if shape_id in seen:
                        problems.append(f"{name}: shape id {shape_id} used twice")
                    seen.add(shape_id)
    for problem in problems:
        print(problem)


if __name__ == "__main__":
    main()
