#pragma once

// The private interface ids of the public annotation objects. Query-
// interface answers only these; each hands out an inner engine pointer (or
// nothing) without adding a reference.

#include "api/public/pdf_unknown.h"
// Every annotation object: hands out its CAnnotHandle (kPdfAnnotHandleId).
#include "hostapi/base/annot_handle_id.h"
// Every annotation object: clears its owns-handle flag (a page list has
// taken the handle over) and answers false.
inline constexpr PdfInterfaceId kPdfAnnotDisownId = {
    0x2F90C6D1, 0x47B8, 0x4A0E, {0x9C, 0x51, 0xE8, 0x03, 0x6B, 0x2A, 0xD7, 0x34}};
// IPdfAnnotationEnumerator and its cursors; the cursor hands out the
// address of its current element pointer.
inline constexpr PdfInterfaceId kPdfAnnotEnumeratorId = {
    0x0E74A9B2, 0x61C5, 0x4B8F, {0xA2, 0x3B, 0x77, 0x19, 0xE0, 0x4C, 0x2D, 0x86}};
// The markup view: hands out its CAnnotHandle.
inline constexpr PdfInterfaceId kPdfMarkupId = {
    0xC3F8156D, 0x2B0A, 0x47E9, {0x95, 0x6E, 0x0D, 0x38, 0xB4, 0x71, 0xAF, 0x12}};
// A page-list position: hands out the address of its 32-bit index.
inline constexpr PdfInterfaceId kPdfAnnotEntryId = {
    0x7D2A94E0, 0xC61B, 0x4F35, {0xB8, 0x0C, 0x5A, 0xE3, 0x27, 0x96, 0x1D, 0x4B}};
// The page's collection of every annotation as a public object (page
// slot 26) and its enumerators.
inline constexpr PdfInterfaceId kPdfPageAnnotCollectionId = {
    0x93B4E26F, 0x0D17, 0x4C6A, {0x81, 0xF2, 0x3E, 0x5D, 0x0A, 0xC9, 0x64, 0xB7}};
// Point lists and their cursors (the cursor hands out its position).
inline constexpr PdfInterfaceId kPdfPointListId = {
    0x4C1D8A35, 0x7E02, 0x4B96, {0xA4, 0x5F, 0x13, 0xC8, 0x6E, 0x92, 0x0B, 0x7D}};
// Integer lists (dash patterns) and their cursors.
inline constexpr PdfInterfaceId kPdfIntegerListId = {
    0xD6390B7E, 0x2A4F, 0x4C81, {0x8E, 0x17, 0xF5, 0x60, 0x3C, 0xA9, 0x42, 0xDB}};
// Lists of point lists (ink strokes) and their cursors.
inline constexpr PdfInterfaceId kPdfPointListListId = {
    0x3E8D5A02, 0xC71F, 0x4A64, {0xB5, 0x39, 0x0D, 0x7A, 0xE2, 0x61, 0x94, 0xC8}};
// Border styles (BS): answered, nothing handed out.
inline constexpr PdfInterfaceId kPdfBorderStyleId = {
    0x61E2B8C4, 0x9F3A, 0x4D05, {0xB2, 0x7E, 0x4A, 0x18, 0xC3, 0x95, 0x6D, 0x20}};
// Border effects (BE): answered, nothing handed out.
inline constexpr PdfInterfaceId kPdfBorderEffectId = {
    0x2B7C4E19, 0x5D86, 0x47A3, {0x91, 0x0F, 0xE6, 0x2D, 0x58, 0xB4, 0x73, 0xC1}};
// Default appearances: hands out the parsed DA record.
inline constexpr PdfInterfaceId kPdfDefaultAppearanceId = {
    0xA47F2C91, 0x0E5B, 0x4F38, {0x86, 0xD1, 0x29, 0x7C, 0xB0, 0x4E, 0x13, 0xF5}};
// Reply and review-state cursors: hand out their collection and inner cursor.
inline constexpr PdfInterfaceId kPdfAnswerCursorId = {
    0x8A62D0F3, 0x15C4, 0x4E7B, {0x9D, 0x20, 0x6B, 0xE1, 0x37, 0x84, 0xC5, 0x0A}};
// Appearance objects: hand out their appearance record.
inline constexpr PdfInterfaceId kPdfAnnotationAppearanceId = {
    0x5F03C7B2, 0x8E41, 0x4A9D, {0xB6, 0x2C, 0x91, 0x4D, 0x07, 0xEA, 0x35, 0x68}};
// A page's link collection.
inline constexpr PdfInterfaceId kPdfPageLinkCollectionId = {
    0xB81F3D6A, 0x4C20, 0x4E97, {0xA3, 0x6D, 0x51, 0x0E, 0xF8, 0x2B, 0xC4, 0x79}};
// Fixed-print objects: hand out their FixedPrint record.
inline constexpr PdfInterfaceId kPdfFixedPrintId = {
    0x7A54E1C3, 0x3B92, 0x4F0D, {0x8C, 0x6A, 0x25, 0xD9, 0x10, 0x7F, 0xB3, 0x4E}};
