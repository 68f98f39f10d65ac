#pragma once

// vantrel stamp INPUT OUTPUT [--text T | --pdf FILE[:N]] [--rotate DEG]
//   [--opacity A] [--behind] [--header T] [--footer T]
//   [--bates PREFIX:START:DIGITS] [--pages R] [--password TEXT]
// vantrel stamp INPUT --list
// vantrel stamp INPUT OUTPUT --remove
// Stamps a watermark (a text or a page of another PDF, centred and turned
// by DEG), a centred header and footer 36 points from the page's edge
// (fields <<n>> page number, <<N>> page count, <<date>> today) and Bates
// numbers at the bottom right, through the document's watermark, header
// and footer and Bates collections; lists the stamps a document carries,
// or removes them all.

#include "tools/vantrel/host_library.h"

int StampDocument(const HostLibrary& library, int argc, char** argv);
