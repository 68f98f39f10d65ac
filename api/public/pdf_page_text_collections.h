#pragma once

// The text page's snapshots of all its paragraphs (enumerators write
// IPdfTextEditor pointers) and all its blocks (IPdfTextBlock pointers),
// taken when the text page hands them out. An edit of the page's model
// makes their enumerators refuse with 0x80131509. Header-only: hosts
// include it.

#include "pdf_text_enumerator.h"

class IPdfPageParagraphCollection : public IPdfTextCollection {};
class IPdfPageBlockCollection : public IPdfTextCollection {};
