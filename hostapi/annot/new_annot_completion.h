#pragma once

// The save-time completion of the annotations created on a page: each one
// still without a normal appearance gets the keys its subtype requires and
// an appearance drawn from the properties it has by then (a free text with
// rich text shows that text).

#include <cstdint>

class CEngineDocument;

// Completes annotation object `objNum` of `document` when it is still an
// annotation without AP N; nothing otherwise.
void CompleteCreatedAnnot(CEngineDocument* document, uint32_t objNum);

// Completes every annotation created on `document`'s pages since the last
// save (CEngineDocument::TakeNewAnnots); the public document calls it
// before each save.
void CompleteCreatedAnnots(CEngineDocument* document);
