#pragma once

// The private interface ids of the public objects: QueryInterface with one
// of them hands the library's own code the engine record behind an object
// the host passed back. They are not part of the installed headers.

#include "api/public/pdf_unknown.h"

// Private id: QueryInterface of the library's array object writes its
// platform array (borrowed).
inline constexpr PdfInterfaceId kPdfArrayObjectId = {
    0x53700E4C, 0x0C51, 0x4E61, {0x9B, 0x81, 0xCB, 0xCF, 0xF9, 0x59, 0xAC, 0x05}};

// Private id: QueryInterface writes the library's byte vector.
inline constexpr PdfInterfaceId kPdfEngineBufferId = {
    0x67A87502, 0xD9DB, 0x4608, {0xAA, 0x22, 0xC1, 0x22, 0x17, 0x0E, 0x17, 0x1B}};

// Private id: QueryInterface writes the address of the object's
// PdfDestinationInfo (no reference added).
inline constexpr PdfInterfaceId kPdfDestinationRecordId = {
    0xE3A348A8, 0xD7AC, 0x41F0, {0x9D, 0xF1, 0xBB, 0x44, 0xEE, 0x2E, 0x15, 0x78}};

// Private id: QueryInterface of the library's dictionary object writes its
// platform dictionary (borrowed).
inline constexpr PdfInterfaceId kPdfDictionaryObjectId = {
    0x18932C9A, 0x51A0, 0x442E, {0x97, 0xC3, 0x0D, 0x4E, 0xCB, 0xEE, 0xC2, 0x6C}};

// Private id: QueryInterface of the library's artefact-properties object
// writes its platform dictionary (borrowed).
inline constexpr PdfInterfaceId kPdfArtifactPropertiesId = {
    0x6D2B41C7, 0x0E93, 0x4A5F, {0x8C, 0x17, 0x3A, 0xE4, 0x59, 0xB2, 0x70, 0x1D}};

// Private id: QueryInterface of the library's enumerator writes the address
// of its position, which IsSamePosition and SetPosition read.
inline constexpr PdfInterfaceId kPdfDictionaryEnumeratorId = {
    0x1B8A6845, 0x1F28, 0x453B, {0x98, 0xE9, 0x24, 0xCD, 0x65, 0x3A, 0xC5, 0xCD}};

// Private id: QueryInterface writes the document's engine document.
inline constexpr PdfInterfaceId kPdfEngineDocumentId = {
    0x55184EEA, 0x375E, 0x403E, {0xA1, 0x33, 0xFF, 0x06, 0x80, 0xD3, 0xD8, 0x24}};

// Private id: QueryInterface writes the platform document (null when nothing
// is loaded).
inline constexpr PdfInterfaceId kPdfPlatformDocumentId = {
    0x74E85441, 0xCE28, 0x4CDF, {0x83, 0x53, 0x55, 0xDE, 0x20, 0x3F, 0x70, 0x22}};

// Private id: QueryInterface answers true for the library's own file
// specifications and hands nothing out.
inline constexpr PdfInterfaceId kPdfFileSpecId = {
    0x3C0F5E21, 0x8B4A, 0x4E6D, {0x9A, 0x12, 0x5D, 0x77, 0x01, 0xC4, 0x2E, 0x90}};

// Private id: QueryInterface writes the platform font file.
inline constexpr PdfInterfaceId kPdfFontFileId = {
    0x2C3C8C7C, 0xF68F, 0x4516, {0x81, 0xF0, 0xFF, 0x6B, 0xBD, 0xE6, 0xB6, 0x5C}};

// Private ids: QueryInterface answers true and writes the object's engine
// handle (measure, array) or its dictionary (number format).
inline constexpr PdfInterfaceId kPdfMeasureId = {
    0x7A4C19E2, 0x3B5D, 0x4E81, {0xA0, 0x6F, 0x52, 0xC3, 0x18, 0x9D, 0x44, 0x2B}};
inline constexpr PdfInterfaceId kPdfNumberFormatsId = {
    0x1F83D4A6, 0x92C0, 0x47B5, {0x8D, 0x3E, 0x61, 0x0A, 0xF7, 0x25, 0xB9, 0x6C}};
inline constexpr PdfInterfaceId kPdfNumberFormatId = {
    0x2CDC2D5F, 0x2530, 0x4321, {0x9E, 0x8A, 0x6E, 0x02, 0xBA, 0x3C, 0x41, 0xFE}};

// Private id: a bookmark's QueryInterface writes the address of its item
// dictionary field (no reference added).
inline constexpr PdfInterfaceId kPdfBookmarkItemId = {
    0x0664125E, 0x8F35, 0x499F, {0x93, 0x00, 0x7A, 0xCC, 0xD7, 0x49, 0x08, 0x1E}};

// Private id: QueryInterface writes the page's engine page (no reference
// added) and answers false.
inline constexpr PdfInterfaceId kPdfEnginePageId = {
    0x732EB1B3, 0x83BE, 0x4294, {0x84, 0x7D, 0xB7, 0xC1, 0xDA, 0x8B, 0x60, 0x95}};

// Private id: QueryInterface answers true and writes the object's engine
// search (no reference added).
inline constexpr PdfInterfaceId kPdfPageTextSearchId = {
    0x5B0E7E21, 0x6C4D, 0x4A7B, {0x9E, 0x41, 0x2D, 0x8A, 0x13, 0x77, 0xC0, 0x52}};

// Private id of a render target: QueryInterface writes its render device.
inline constexpr PdfInterfaceId kPdfRenderTargetId = {
    0x4D18970D, 0x1BA6, 0x407A, {0x98, 0x7E, 0xB4, 0xB9, 0x79, 0x5F, 0xF9, 0x4F}};

// Private id of a library bitmap object: QueryInterface writes its
// platform bitmap.
inline constexpr PdfInterfaceId kPdfBitmapObjectId = {
    0x21BA6033, 0x06B3, 0x4435, {0x94, 0xC6, 0x87, 0x3E, 0x7A, 0xF1, 0x1B, 0xA6}};

// Private id: QueryInterface writes the library's own security record;
// the document's saves use it to recognise the library's security objects.
inline constexpr PdfInterfaceId kPdfSecurityRecordId = {
    0xD597B007, 0xF2C8, 0x4976, {0xA9, 0xD8, 0x32, 0x92, 0x99, 0x98, 0x99, 0xB3}};

// Private id: QueryInterface answers true and hands nothing out.
inline constexpr PdfInterfaceId kPdfSignatureId = {
    0x3E9B5C71, 0xA4D2, 0x4F08, {0xB7, 0x1C, 0x6A, 0x5E, 0x90, 0x2D, 0xF3, 0x84}};
