#pragma once

// Header, footer and Bates field texts: text-piece trees turned into the
// part trees a header/footer settings record stores and back, the text a
// tree produces for the page being stamped, and sample texts for choosing
// a font.

#include <cstdint>
#include <string>

#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_text_piece.h"
#include "api/public/pdf_watermark_source.h"
#include "hostapi/watermark/page_numbering.h"
#include "pdf/watermark/settings/header_footer_parts.h"

class CPageArtifactElement;

// A new part owned by the caller (Destroy), or null for null, an unknown
// piece type, a group without pieces or when memory runs out.
CHeaderFooterPart* ConvertPieceToPart(IPdfTextPiece* piece);

// A new text piece (count 1), or null for null, a kind above 5 or when
// memory runs out. The element is not used.
IPdfTextPiece* ConvertPartToPiece(CPageArtifactElement* element, const CHeaderFooterPart* part);

// Appends the text `piece` gives for the page to `out`; answers whether the
// piece was handled (false leaves `out` as it was).
bool ProduceFieldText(IPdfTextPiece* piece, IPdfWatermarkTextSource* source, CPageArtifactElement* element,
                      IPdfArtifactContent* content, IPdfPage* page, const CPageNumbering& numbering,
                      std::wstring* out);

// The number as signed decimal text, padded on the left with 0 to at least
// `width` characters (the padding goes in front of a minus sign too).
std::wstring FormatFieldNumber(int32_t number, int32_t width);

// The part's text with placeholder numbers; empty for null.
std::wstring MakeSampleText(const CHeaderFooterPart* part);

uint32_t GetNumberPartOffset(const CHeaderFooterPart* part);
uint32_t GetNumberPartWidth(const CHeaderFooterPart* part);
std::wstring GetTextPartText(const CHeaderFooterPart* part);
