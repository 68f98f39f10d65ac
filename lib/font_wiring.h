#pragma once

// The font layer's part of the wiring: the system-font source handed to
// the platform at start, the font mapper made at start, installed in the
// platform's font manager and dropped at stop, and the installed-font
// catalogue query.

struct PdfFactoryWiring;

// Fills the factory's font hooks.
void WireFonts(PdfFactoryWiring& wiring);
