#pragma once

// The private interface ids of the public annotation objects. Query-
// interface answers only these; each hands out an inner engine pointer (or
// nothing) without adding a reference.

#include "api/public/pdf_unknown.h"
// Every annotation object: hands out its CAnnotHandle (kPdfAnnotHandleId).
#include "pdf/api/annot_handle_id.h"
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
