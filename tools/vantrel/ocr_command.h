#pragma once

// vantrel ocr INPUT OUTPUT [--pages RANGE] [--dpi N] [--ocr-lang LANGUAGES]:
// the scanned pages of INPUT (every page, or those of --pages) made
// searchable in place through an OCR session of the library's OCR
// factory, and the document saved as OUTPUT. convert INPUT OUTPUT.pdf
// --engine ocr runs the same.

class HostLibrary;
struct CommandLine;

int RecognizeToPdf(const HostLibrary& library, const CommandLine& line);
