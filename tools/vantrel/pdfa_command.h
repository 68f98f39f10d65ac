#pragma once

// vantrel pdfa: converts a PDF to PDF/A through the public document's PDF/A
// object and saves it in full.

struct CommandLine;
class HostLibrary;

// vantrel pdfa INPUT OUTPUT [--part N] [--conformance L] [--level NL]
// [--password TEXT]; an input the library cannot convert (an encrypted
// one, for instance) exits 1 and writes nothing.
int ConvertToPdfA(const HostLibrary& library, const CommandLine& line);
