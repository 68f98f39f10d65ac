#!/usr/bin/env python3
"""Checks that the source folders stay layers.

Every quoted #include of a library source file must resolve to a file of
a folder listed at or before the including file's folder in
VANTREL_FOLDERS (the top-level CMakeLists.txt). A file belongs to the
deepest listed folder that holds it.

  include_order_check.py ROOT        check the tree at ROOT; exit 1 and
                                     print each upward include
  include_order_check.py --self-test plant an upward include in a small
                                     tree and check that it is caught
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = ('.h', '.hpp', '.c', '.cc', '.cpp', '.inc')


def listed_folders(root):
    with open(os.path.join(root, 'CMakeLists.txt'), encoding='utf-8') as f:
        text = f.read()
    match = re.search(r'set\(VANTREL_FOLDERS(.*?)\)', text, re.S)
    if not match:
        raise SystemExit('VANTREL_FOLDERS not found in CMakeLists.txt')
    return match.group(1).split()


def folder_of(path, folders):
    best = None
    for folder in folders:
        if (path == folder or path.startswith(folder + '/')) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def resolve(root, including, target):
    """The root-relative path a quoted include names, or None."""
    if os.path.isfile(os.path.join(root, target)):
        return os.path.normpath(target)
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    return None


def upward_includes(root):
    folders = listed_folders(root)
    rank = {folder: i for i, folder in enumerate(folders)}
    found = []
    tops = sorted({folder.split('/')[0] for folder in folders})
    for top in tops:
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root)
                own = folder_of(path, folders)
                if own is None:
                    continue
                with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(root, path, match.group(1))
                        other = folder_of(target, folders) if target else None
                        if other is not None and rank[other] > rank[own]:
                            found.append(f'{path}:{number}: {own} includes {target} of {other}, listed above it')
    return found


def self_test():
    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, 'CMakeLists.txt'), 'w', encoding='utf-8') as f:
            f.write('set(VANTREL_FOLDERS\n  base\n  base/inner\n  upper\n)\n')
        files = {
            'base/low.h': '#pragma once\n',
            'base/inner/middle.h': '#include "base/low.h"\n',
            'upper/high.h': '#include "base/inner/middle.h"\n#include "base/low.h"\n',
        }
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write(text)
        if upward_includes(root):
            print('self-test: a tree without upward includes was refused')
            return 1
        with open(os.path.join(root, 'base/inner/middle.h'), 'a', encoding='utf-8') as f:
            f.write('#include "upper/high.h"\n')
        with open(os.path.join(root, 'base/low.cpp'), 'w', encoding='utf-8') as f:
            f.write('#include "inner/middle.h"\n')
        found = upward_includes(root)
        if len(found) != 2:
            print('self-test: expected the two planted upward includes, found:', *found, sep='\n  ')
            return 1
    print('self-test: the planted upward includes were caught')
    return 0


def main(argv):
    if argv[1:] == ['--self-test']:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = upward_includes(argv[1])
    for line in found:
        print(line)
    print(f'{len(found)} upward includes')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
