#pragma once

// The element handlers of the markup subtypes: each class writes and reads
// the markup attributes and then its subtype's own attributes and
// children. Their factories are looked up by subtype code.

#include <memory>

#include "pdf/annot/xfdf/xfdf_markup_handler.h"

// The export or import handler of a subtype that has its own handler; null
// for other subtypes (served by the plain base handler) and for a missing
// annotation, list or document.
std::shared_ptr<CXfdfAnnotHandler> MakeXfdfElementWriteHandler(uint32_t code, CAnnotHandle* annot,
                                                               CPageAnnotList* list, uint32_t pageIndex);
std::shared_ptr<CXfdfAnnotHandler> MakeXfdfElementReadHandler(uint32_t code, CAnnotHandle* annot,
                                                              CEngineDocument* document);
