#pragma once

// The private ids of the text page and of its collections' enumerators.
// The text page answers kTextPageModelId with its engine model
// (textedit::CTextEditPage*, null when it holds none); the block and
// paragraph objects answer the same id with the model that owns them, so
// GetEngineModel reads any of the three. The page answers kTextPagePageId
// with its platform page or form content (CPdfiumPageObjects*); each
// enumerator class answers its own id with the address of its current
// place.

#include "api/public/pdf_unknown.h"

inline constexpr PdfInterfaceId kTextPageModelId = {
    0x7A61C3E0, 0x1F42, 0x4C8B, {0x9D, 0x30, 0x6E, 0x15, 0xB2, 0x8A, 0x41, 0x01}};
inline constexpr PdfInterfaceId kTextPagePageId = {
    0x7A61C3E0, 0x1F42, 0x4C8B, {0x9D, 0x30, 0x6E, 0x15, 0xB2, 0x8A, 0x41, 0x02}};
inline constexpr PdfInterfaceId kQuadEnumeratorId = {
    0x7A61C3E0, 0x1F42, 0x4C8B, {0x9D, 0x30, 0x6E, 0x15, 0xB2, 0x8A, 0x41, 0x03}};
inline constexpr PdfInterfaceId kFloatEnumeratorId = {
    0x7A61C3E0, 0x1F42, 0x4C8B, {0x9D, 0x30, 0x6E, 0x15, 0xB2, 0x8A, 0x41, 0x04}};
inline constexpr PdfInterfaceId kPageBlockEnumeratorId = {
    0x7A61C3E0, 0x1F42, 0x4C8B, {0x9D, 0x30, 0x6E, 0x15, 0xB2, 0x8A, 0x41, 0x05}};
inline constexpr PdfInterfaceId kPageParagraphEnumeratorId = {
    0x7A61C3E0, 0x1F42, 0x4C8B, {0x9D, 0x30, 0x6E, 0x15, 0xB2, 0x8A, 0x41, 0x06}};
