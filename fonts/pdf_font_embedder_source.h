#pragma once

// Where the font layer gets the embedder of a document's font: the
// document's resource cache, which makes one embedder per font (CFF for
// CID fonts with CFF outlines, TrueType otherwise), adds the text's
// characters and embeds the font file, and owns the embedders. The layer
// that holds the resource cache installs it here; until then no embedder
// is made and text that needs embedding finds no font.

#include <functional>

#include "platform/pdf/base/pdfium_wide_string.h"

class CEngineDocument;
class CFontEmbedder;
class CPdfiumFont;

// The embedder of `font` with `text` added and embedded; null when none
// can be made or embedding failed.
using PdfFontEmbedderSource =
    std::function<CFontEmbedder*(CEngineDocument& document, CPdfiumFont* font, const CPdfiumWideString& text)>;

// Installs the source (an empty one removes it).
void SetPdfFontEmbedderSource(PdfFontEmbedderSource source);

// The installed source's answer; null without a source.
CFontEmbedder* GetFontEmbedder(CEngineDocument& document, CPdfiumFont* font, const CPdfiumWideString& text);
