#pragma once

// vantrel ocr INPUT OUTPUT [--pages RANGE] [--dpi N] [--ocr-lang LANGUAGES]
// [--force-ocr]: the scanned pages of INPUT (every page, or those of
// --pages) made searchable in place through an OCR session of the
// library's OCR factory, and the document saved as OUTPUT. Pages that
// already have text keep it (and their fonts) unless --force-ocr, and the
// run says how many it kept. convert INPUT OUTPUT.pdf --engine ocr runs
// the same on every page. vantrel ocr INPUT --field NAME=PAGE:X,Y,W,H
// ... [--ocr-lang LANGUAGE] prints each field's name, a tab and the text the
// library's form-field recogniser reads in its rectangle (PAGE from 1; X,
// Y, W, H in points from the page's top-left corner).

class HostLibrary;
struct CommandLine;

int RecognizeToPdf(const HostLibrary& library, const CommandLine& line);
// The --field form of the command (RecognizeToPdf calls it).
int ReadFields(const HostLibrary& library, const CommandLine& line);
