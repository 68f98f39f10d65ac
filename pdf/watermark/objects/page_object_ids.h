#pragma once

// The private ids the page objects, their lists and positions answer in
// QueryInterface. Only the library's own objects know them; hosts move
// between interfaces through getter slots.

#include "api/public/pdf_unknown.h"

// The engine page object (CPdfiumPageObject*).
inline constexpr PdfInterfaceId kPageObjectEngineId = {
    0x5C1E07A1, 0x3B52, 0x4D1F, {0x9A, 0x61, 0x0E, 0x2B, 0x77, 0x4C, 0x18, 0xD3}};
// The address of the wrapper's owned flag (bool*).
inline constexpr PdfInterfaceId kPageObjectOwnedId = {
    0x5C1E07A2, 0x3B52, 0x4D1F, {0x9A, 0x61, 0x0E, 0x2B, 0x77, 0x4C, 0x18, 0xD3}};
// The engine graphic states (CPdfiumGraphicStates*).
inline constexpr PdfInterfaceId kPageObjectStatesId = {
    0x5C1E07A3, 0x3B52, 0x4D1F, {0x9A, 0x61, 0x0E, 0x2B, 0x77, 0x4C, 0x18, 0xD3}};
// The engine clip holder (CPdfiumClipPath*).
inline constexpr PdfInterfaceId kPageObjectClipId = {
    0x5C1E07A4, 0x3B52, 0x4D1F, {0x9A, 0x61, 0x0E, 0x2B, 0x77, 0x4C, 0x18, 0xD3}};
// The engine content marks (CPdfiumContentMarks*).
inline constexpr PdfInterfaceId kPageObjectMarksId = {
    0x5C1E07A5, 0x3B52, 0x4D1F, {0x9A, 0x61, 0x0E, 0x2B, 0x77, 0x4C, 0x18, 0xD3}};
// The engine list of a list object (CPdfiumPageObjects*).
inline constexpr PdfInterfaceId kPageObjectListId = {
    0x5C1E07A6, 0x3B52, 0x4D1F, {0x9A, 0x61, 0x0E, 0x2B, 0x77, 0x4C, 0x18, 0xD3}};
// The address of a position's node field (CPdfiumPageObjectNode**).
inline constexpr PdfInterfaceId kPageObjectRefNodeId = {
    0x5C1E07A7, 0x3B52, 0x4D1F, {0x9A, 0x61, 0x0E, 0x2B, 0x77, 0x4C, 0x18, 0xD3}};
// The position object itself (CPdfPageObjectRef*).
inline constexpr PdfInterfaceId kPageObjectRefSelfId = {
    0x5C1E07A8, 0x3B52, 0x4D1F, {0x9A, 0x61, 0x0E, 0x2B, 0x77, 0x4C, 0x18, 0xD3}};
