#!/usr/bin/env python3
"""Prints the text of each BT ... ET group of one page of a PDF, one group
per line, read from the page's content as `qpdf --qdf` writes it: the
strings shown inside the group in order, a line move between two strings
read as a space. A group that holds only a list label (a bullet, a
number or a letter, with an optional '.' or ')') is joined to the group
after it. Usage: content_text_groups.py FILE PAGE (PAGE counts from 1)."""
import re
import subprocess
import sys
import tempfile
import os

LABEL = re.compile(r'^(\u2022|[0-9]{1,3}[.)]?|[a-zA-Z][.)]?)$')


def read_string(data, i):
    """The literal string starting after '(' at i; returns (text, next index)."""
    out = []
    depth = 1
    while i < len(data):
        c = data[i]
        if c == '\\':
            i += 1
            e = data[i]
            if e in 'nrtbf':
                out.append({'n': '\n', 'r': '\r', 't': '\t', 'b': '\b', 'f': '\f'}[e])
            elif e.isdigit():
                j = i
                while j < len(data) and j < i + 3 and data[j].isdigit():
                    j += 1
                out.append(chr(int(data[i:j], 8)))
                i = j - 1
            elif e == '\n':
                pass
            else:
                out.append(e)
        elif c == '(':
            depth += 1
            out.append(c)
        elif c == ')':
            depth -= 1
            if depth == 0:
                return ''.join(out), i + 1
            out.append(c)
        else:
            out.append(c)
        i += 1
    return ''.join(out), i


def decode(text):
    # WinAnsi's bullet; the rest of the corpus text is ASCII.
    return ''.join('\u2022' if ch in '\x7f\x95' else ch for ch in text)


def groups(content):
    result = []
    for m in re.finditer(r'\bBT\b(.*?)\bET\b', content, re.S):
        body = m.group(1)
        parts = []
        i = 0
        pending_space = False
        while i < len(body):
            c = body[i]
            if c == '(':
                s, i = read_string(body, i + 1)
                if pending_space and parts:
                    parts.append(' ')
                pending_space = False
                parts.append(decode(s))
                continue
            if c == '<' and body[i:i + 2] != '<<':
                j = body.index('>', i)
                hexs = re.sub(r'\s', '', body[i + 1:j])
                if len(hexs) % 2:
                    hexs += '0'
                s = bytes.fromhex(hexs).decode('latin-1')
                if pending_space and parts:
                    parts.append(' ')
                pending_space = False
                parts.append(decode(s))
                i = j + 1
                continue
            word = re.match(r"(T\*|Td|TD|Tm|'|\")", body[i:])
            if word and (i == 0 or not body[i - 1].isalnum()):
                pending_space = True
                i += len(word.group(1))
                continue
            i += 1
        text = ' '.join(''.join(parts).split())
        if text:
            result.append(text)
    joined = []
    carry = None
    for text in result:
        if carry is not None:
            text = carry + ' ' + text
            carry = None
        if LABEL.match(text):
            carry = text
            continue
        joined.append(text)
    if carry is not None:
        joined.append(carry)
    return joined


def main():
    path, page = sys.argv[1], int(sys.argv[2])
    with tempfile.TemporaryDirectory() as folder:
        qdf = os.path.join(folder, 'qdf.pdf')
        subprocess.run(['qpdf', '--qdf', '--object-streams=disable', path, qdf], check=False)
        data = open(qdf, 'rb').read().decode('latin-1')
    marker = '%% Contents for page {}\n'.format(page)
    start = data.find(marker)
    if start < 0:
        return
    end = data.find('%% Contents for page', start + len(marker))
    chunk = data[start:end if end > 0 else len(data)]
    s = chunk.find('stream\n')
    e = chunk.rfind('endstream')
    for text in groups(chunk[s + 7:e]):
        print(text)


if __name__ == '__main__':
    main()
