#pragma once

// The font embedders' part of the wiring: the embedders the document's
// resource cache makes and owns (CFF for CID fonts with CFF outlines,
// TrueType otherwise), and the optimiser's font pass.

// Fills the document model's embedder and font-pass entries.
void WireFontEmbedders();
