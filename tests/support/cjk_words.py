"""Words of text as the writers' checks count them: NFKC, U+00A0 a space,
each CJK character a token of its own."""

import unicodedata


def is_cjk(ch):
    o = ord(ch)
    return (0x2E80 <= o <= 0x9FFF or 0xAC00 <= o <= 0xD7AF or 0xF900 <= o <= 0xFAFF
            or 0xFF00 <= o <= 0xFFEF or 0x20000 <= o <= 0x2FFFF)


def tokens(text):
    # Symbol-font bullets (OpenSymbol and Symbol codes) count as the bullet
    # character the package rightly holds for them.
    text = text.replace("\uf0b7", "\u2022").replace("\uf095", "\u2022")
    text = unicodedata.normalize("NFKC", text.replace("\u00a0", " "))
    out = []
    for word in text.split():
        current = ""
        for ch in word:
            if is_cjk(ch):
                if current:
                    out.append(current)
                    current = ""
                out.append(ch)
            else:
                current += ch
        if current:
            out.append(current)
    return out
