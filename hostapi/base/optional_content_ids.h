#pragma once

// The private ids of the optional-content objects: the platform context an
// IPdfOptionalContent works over (the renderer and the text page draw
// with it), and the node record and object behind an
// IPdfOptionalContentGroup.

#include <memory>

#include "api/public/pdf_unknown.h"

class CPdfiumOcContext;
class CPdfOptionalContentGroup;
struct CPdfiumOcNode;

// Answers a std::shared_ptr<CPdfiumOcContext>* (the object's own holder).
inline constexpr PdfInterfaceId kPdfOcContextId = {
    0x3E8A51C0, 0x7D24, 0x4B6F, {0x8E, 0x1A, 0x52, 0xC9, 0x04, 0x6B, 0xD3, 0x17}};
// Answers the node's CPdfiumOcNode* (its snapshot of the platform record).
inline constexpr PdfInterfaceId kPdfOcNodeId = {
    0x3E8A51C1, 0x7D24, 0x4B6F, {0x8E, 0x1A, 0x52, 0xC9, 0x04, 0x6B, 0xD3, 0x17}};
// Answers the CPdfOptionalContentGroup* itself.
inline constexpr PdfInterfaceId kPdfOcNodeSelfId = {
    0x3E8A51C2, 0x7D24, 0x4B6F, {0x8E, 0x1A, 0x52, 0xC9, 0x04, 0x6B, 0xD3, 0x17}};

// The platform context behind one of the library's optional-content
// objects; empty for null or any other object.
std::shared_ptr<CPdfiumOcContext> GetPlatformOcContext(IPdfUnknown* object);
// The library's node behind `object`; null for null or any other object.
CPdfOptionalContentGroup* GetOptionalContentNode(IPdfUnknown* object);
