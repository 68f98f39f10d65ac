#pragma once

// The font layer's part of the wiring: the system-font source handed to
// the platform at start, the font mapper made at start, installed in the
// platform's font manager and dropped at stop, the installed-font
// catalogue query, and the font style tests of the document model.

struct PdfFactoryWiring;

// Fills the factory's font hooks and the document model's font entries.
void WireFonts(PdfFactoryWiring& wiring);
