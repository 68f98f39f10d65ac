#pragma once

// The appearance of a free-text annotation whose text is rich text: its
// RC body read over the DS style (and the DA font size where neither gives
// one) and drawn as one standard font in the first run's family, weight,
// slant, size and colour, aligned by Q (else the DS, else the first run),
// so that readers and printers that only draw appearances show its words.

class CPdfiumDictionary;
class CPdfiumDocument;

// Writes the annotation's normal appearance; false (nothing written) for
// an annotation that is no FreeText, has no rich text that reads, no
// usable Rect, or when the font cannot be had.
bool GenerateRichFreeTextAppearance(CPdfiumDocument* document, CPdfiumDictionary* annot);
