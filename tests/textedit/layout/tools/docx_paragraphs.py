#!/usr/bin/env python3
"""Prints the paragraphs of a .docx, one per line as ALIGNMENT<TAB>TEXT:
the body's paragraphs and table cells' paragraphs in document order, then
those of the headers and footers. Empty paragraphs are left out; list
labels are not part of the text (Word makes them from the numbering)."""
import sys
import zipfile
import xml.etree.ElementTree as ET

W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'


def paragraphs(root):
    for p in root.iter(W + 'p'):
        text = ''.join(t.text or '' for t in p.iter() if t.tag in (W + 't',)) + ''
        tabs = [e for e in p.iter() if e.tag == W + 'tab' and e not in p.findall('./' + W + 'pPr//' + W + 'tab')]
        if tabs:
            parts = []
            for r in p.iter(W + 'r'):
                for e in r:
                    if e.tag == W + 't':
                        parts.append(e.text or '')
                    elif e.tag == W + 'tab':
                        parts.append(' ')
            text = ''.join(parts)
        text = ' '.join(text.split())
        if not text:
            continue
        jc = p.find('./' + W + 'pPr/' + W + 'jc')
        align = jc.get(W + 'val') if jc is not None else 'left'
        yield align, text


def main():
    with zipfile.ZipFile(sys.argv[1]) as z:
        names = ['word/document.xml'] + sorted(n for n in z.namelist()
                                               if n.startswith('word/header') or n.startswith('word/footer'))
        for name in names:
            root = ET.fromstring(z.read(name))
            for align, text in paragraphs(root):
                print(align + '\t' + text)


if __name__ == '__main__':
    main()
