#pragma once

// The host's commands over a page's editable text model, through the
// public text page only:
//   paragraphs INPUT [--page N] [--password TEXT]
// prints one line per paragraph: "page block paragraph x0 y0 x1 y1", a
// tab, then the paragraph's text (line breaks shown as spaces); pages,
// blocks and paragraphs are counted from 1 and the box is in points.
//   edit-text INPUT OUTPUT --page N --at X,Y --insert TEXT
//             [--fallback-font FAMILY]... [--password TEXT]
// puts the caret at the page point (X, Y) of page N, types TEXT there (the
// paragraph re-wraps), writes the page's content again and saves the whole
// document as OUTPUT. The --fallback-font families, in order, become the
// document's fallback fonts (text block slot 44) before the typing.
//   edit-text INPUT OUTPUT --page N --find TEXT --replace TEXT [--all]
//             [--match-case] [--whole-word] [--password TEXT]
// replaces the first match of the text on page N (every match with --all;
// the case is folded unless --match-case; --whole-word skips matches inside
// longer words), the paragraphs re-wrapping, then writes and saves the same
// way.

#include "tools/vantrel/host_library.h"

int ListParagraphs(const HostLibrary& library, int argc, char** argv);
int EditText(const HostLibrary& library, int argc, char** argv);
