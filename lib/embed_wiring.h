#pragma once

// The font embedders' part of the wiring: the optimiser's font pass.

// Fills the document model's font-pass entry.
void WireFontEmbedders();
