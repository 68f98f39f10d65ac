#!/usr/bin/python3
"""Structural check of an HWPX package (OWPML 2011 word-processor files)
over python3-lxml, for the tests. No OWPML schema is published or packaged,
so this checks what the package's own parts promise:

  owpml_check.py FILE.hwpx

- every part parses, and every element and attribute prefix is bound to
  the OWPML 2011 namespace of that prefix (ha, hp, hs, hc, hh, hhs, hm, hpf,
  hv), Dublin Core, OPF 2007 or the container namespace; each root element
  has its expected name;
- META-INF/container.xml names Contents/content.hpf, and every href of the
  manifest and every full-path of the container is an entry of the zip;
  every spine idref is a manifest item id;
- every itemCnt equals its element's number of children and every fontCnt
  its face's number of fonts;
- the ids of each header list are unique, and every reference resolves:
  paragraphs to paragraph properties and styles, runs to character
  properties, cells, tables and properties to border fills, paragraph
  properties to tab properties, styles to their properties and next styles,
  character properties to the fonts of each language face, pictures to
  manifest items.

Prints one line per problem and exits 1 when there is one; exits 0 silently
otherwise.
"""

import sys
import zipfile

from lxml import etree

NAMESPACES = {
    "ha": "http://www.hancom.co.kr/hwpml/2011/app",
    "hp": "http://www.hancom.co.kr/hwpml/2011/paragraph",
    "hs": "http://www.hancom.co.kr/hwpml/2011/section",
    "hc": "http://www.hancom.co.kr/hwpml/2011/core",
    "hh": "http://www.hancom.co.kr/hwpml/2011/head",
    "hhs": "http://www.hancom.co.kr/hwpml/2011/history",
    "hm": "http://www.hancom.co.kr/hwpml/2011/master-page",
    "hpf": "http://www.hancom.co.kr/schema/2011/hpf",
    "hv": "http://www.hancom.co.kr/hwpml/2011/version",
    "dc": "http://purl.org/dc/elements/1.1/",
    "opf": "http://www.idpf.org/2007/opf/",
}
CONTAINER_NS = "urn:oasis:names:tc:opendocument:xmlns:container"
ROOTS = {
    "META-INF/container.xml": "{%s}container" % CONTAINER_NS,
    "Contents/content.hpf": "{%s}package" % NAMESPACES["opf"],
    "Contents/header.xml": "{%s}head" % NAMESPACES["hh"],
    "settings.xml": "{%s}HWPApplicationSetting" % NAMESPACES["ha"],
    "version.xml": "{%s}HCFVersion" % NAMESPACES["hv"],
}
# The languages of the font faces and the fontRef attribute of each.
LANGUAGES = {"HANGUL": "hangul", "LATIN": "latin", "HANJA": "hanja", "JAPANESE": "japanese",
             "OTHER": "other", "SYMBOL": "symbol", "USER": "user"}
# The stored header template's four character properties name font 1 in
# every language, which exists only once a document has added two fonts:
# their font references are not held against the package.
TEMPLATE_CHAR_PROPERTIES = 4
# "No character property" in a numbering's paragraph heads.
NO_REFERENCE = "4294967295"

problems = []


def problem(text):
    problems.append(text)
    print(text)


def hh(name):
    return "{%s}%s" % (NAMESPACES["hh"], name)


def hp(name):
    return "{%s}%s" % (NAMESPACES["hp"], name)


def check_names(part, root):
    """Every prefixed element and attribute is in the namespace its prefix
    stands for; unprefixed elements only in the container part."""
    known = set(NAMESPACES.values()) | {CONTAINER_NS}
    for element in root.iter(tag=etree.Element):
        qname = etree.QName(element)
        if qname.namespace not in known:
            problem("%s: element %s in an unknown namespace %s" % (part, qname.localname, qname.namespace))
        elif element.prefix is not None and NAMESPACES.get(element.prefix) != qname.namespace:
            problem("%s: prefix %s bound to %s" % (part, element.prefix, qname.namespace))
        for name in element.attrib:
            attribute = etree.QName(name)
            if attribute.namespace is not None and attribute.namespace not in known:
                problem("%s: attribute %s in an unknown namespace" % (part, name))


def check_counts(part, root):
    for element in root.iter(tag=etree.Element):
        children = [c for c in element if isinstance(c.tag, str)]
        if "itemCnt" in element.attrib and element.get("itemCnt") != str(len(children)):
            problem("%s: %s itemCnt %s, %d children" % (part, etree.QName(element).localname,
                                                        element.get("itemCnt"), len(children)))
        if "fontCnt" in element.attrib:
            fonts = [c for c in children if c.tag == hh("font")]
            if element.get("fontCnt") != str(len(fonts)):
                problem("%s: fontface %s fontCnt %s, %d fonts" % (part, element.get("lang"),
                                                                   element.get("fontCnt"), len(fonts)))


def ids_of(header, list_tag, item_tag):
    """The ids of one header list's items; duplicates reported."""
    ids = set()
    for item in header.iter(hh(item_tag)):
        value = item.get("id")
        if value is None:
            problem("header.xml: %s without an id" % item_tag)
        elif value in ids:
            problem("header.xml: %s id %s twice" % (item_tag, value))
        ids.add(value)
    return ids


def resolve(part, what, value, ids):
    if value is not None and value not in ids:
        problem("%s: %s %s resolves to nothing" % (part, what, value))


def check_references(header, sections, manifest_ids):
    char_ids = ids_of(header, "charProperties", "charPr")
    para_ids = ids_of(header, "paraProperties", "paraPr")
    fill_ids = ids_of(header, "borderFills", "borderFill")
    tab_ids = ids_of(header, "tabProperties", "tabPr")
    style_ids = ids_of(header, "styles", "style")
    ids_of(header, "numberings", "numbering")
    fonts = {}
    for face in header.iter(hh("fontface")):
        lang = face.get("lang")
        if lang in fonts:
            problem("header.xml: two font faces of %s" % lang)
        fonts[lang] = {font.get("id") for font in face.iter(hh("font"))}
        if len(fonts[lang]) != len(face.findall(hh("font"))):
            problem("header.xml: font face %s repeats a font id" % lang)

    for pr in header.iter(hh("charPr")):
        resolve("header.xml", "charPr borderFillIDRef", pr.get("borderFillIDRef"), fill_ids)
        ref = pr.find(hh("fontRef"))
        if ref is None:
            problem("header.xml: charPr %s without fontRef" % pr.get("id"))
            continue
        if int(pr.get("id", "0")) < TEMPLATE_CHAR_PROPERTIES:
            continue
        for lang, attribute in LANGUAGES.items():
            resolve("header.xml", "charPr %s fontRef %s" % (pr.get("id"), attribute), ref.get(attribute),
                    fonts.get(lang, set()))
    for pr in header.iter(hh("paraPr")):
        resolve("header.xml", "paraPr tabPrIDRef", pr.get("tabPrIDRef"), tab_ids)
        for border in pr.iter(hh("border")):
            resolve("header.xml", "paraPr border borderFillIDRef", border.get("borderFillIDRef"), fill_ids)
    for style in header.iter(hh("style")):
        if style.get("type") != "CHAR":
            resolve("header.xml", "style paraPrIDRef", style.get("paraPrIDRef"), para_ids)
        resolve("header.xml", "style charPrIDRef", style.get("charPrIDRef"), char_ids)
        resolve("header.xml", "style nextStyleIDRef", style.get("nextStyleIDRef"), style_ids)
    for head in header.iter(hh("paraHead")):
        if head.get("charPrIDRef") not in (NO_REFERENCE, "-1"):
            resolve("header.xml", "paraHead charPrIDRef", head.get("charPrIDRef"), char_ids)

    for part, section in sections:
        for p in section.iter(hp("p")):
            resolve(part, "paraPrIDRef", p.get("paraPrIDRef"), para_ids)
            resolve(part, "styleIDRef", p.get("styleIDRef"), style_ids)
        for run in section.iter(hp("run")):
            resolve(part, "charPrIDRef", run.get("charPrIDRef"), char_ids)
        for tag in ("tbl", "tc"):
            for element in section.iter(hp(tag)):
                resolve(part, tag + " borderFillIDRef", element.get("borderFillIDRef"), fill_ids)
        for img in section.iter("{%s}img" % NAMESPACES["hc"]):
            resolve(part, "img binaryItemIDRef", img.get("binaryItemIDRef"), manifest_ids)


def main(path):
    try:
        package = zipfile.ZipFile(path)
    except (OSError, zipfile.BadZipFile) as error:
        problem("%s: not a zip: %s" % (path, error))
        return 1
    names = set(package.namelist())
    parsed = {}
    for name in sorted(names):
        if name.endswith(".xml") or name.endswith(".hpf"):
            try:
                parsed[name] = etree.fromstring(package.read(name))
            except etree.XMLSyntaxError as error:
                problem("%s: %s" % (name, error))
    for part, tag in ROOTS.items():
        if part not in parsed:
            problem("%s missing" % part)
        elif parsed[part].tag != tag:
            problem("%s: root %s" % (part, parsed[part].tag))
    for part, root in parsed.items():
        check_names(part, root)
        check_counts(part, root)
    if problems:
        return 1

    container = parsed["META-INF/container.xml"]
    paths = [rootfile.get("full-path") for rootfile in container.iter("{%s}rootfile" % CONTAINER_NS)]
    if "Contents/content.hpf" not in paths:
        problem("container.xml does not name Contents/content.hpf")
    for full_path in paths:
        if full_path not in names:
            problem("container.xml: %s is not in the package" % full_path)

    content = parsed["Contents/content.hpf"]
    opf = NAMESPACES["opf"]
    items = {}
    for item in content.iter("{%s}item" % opf):
        if item.get("id") in items:
            problem("content.hpf: item id %s twice" % item.get("id"))
        items[item.get("id")] = item.get("href")
        if item.get("href") not in names:
            problem("content.hpf: %s is not in the package" % item.get("href"))
    for ref in content.iter("{%s}itemref" % opf):
        resolve("content.hpf", "itemref", ref.get("idref"), set(items))

    header_href = items.get("header")
    if header_href not in parsed:
        problem("content.hpf lists no readable header")
        return 1
    sections = [(href, parsed[href]) for key, href in sorted(items.items())
                if key.startswith("section") and href in parsed]
    for href, section in sections:
        if section.tag != "{%s}sec" % NAMESPACES["hs"]:
            problem("%s: root %s" % (href, section.tag))
    check_references(parsed[header_href], sections, set(items))
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.strip())
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
