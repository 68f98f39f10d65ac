#pragma once

// The private ids of the block objects: the block id hands out the engine
// block; the page-model id of text_page_ids.h, shared with the text page
// and the paragraph objects, the page model that owns it. The enumerator
// ids hand out the address of the enumerator's current place.

#include "api/public/pdf_unknown.h"
#include "hostapi/text/text_page_ids.h"

inline constexpr PdfInterfaceId kTextBlockId = {
    0x3C51E0A7, 0x94B2, 0x4D1E, {0x8F, 0x27, 0x61, 0xA0, 0x5D, 0xC3, 0x19, 0x4B}};
inline constexpr PdfInterfaceId kBlockParagraphEnumeratorId = {
    0x1B84C6F2, 0x5D3A, 0x47E9, {0xA6, 0x0C, 0x93, 0x7B, 0xE2, 0x58, 0x41, 0xD5}};
inline constexpr PdfInterfaceId kLinePatternEnumeratorId = {
    0xC9A3F501, 0x2E7B, 0x4B6D, {0x85, 0xD4, 0x1F, 0x6E, 0x30, 0xAB, 0x97, 0x2C}};
