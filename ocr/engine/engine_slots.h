#pragma once

// The engine framework's operations by object and slot (counted from 0 in
// each object's interface table, 0 to 2 being query-interface,
// add-reference and release), mapped onto the named operations of
// platform/ocr. The OCR layer's algorithms are written against the slots;
// this table says which operation each one is.

#include <cstdint>
#include <string_view>

#include "platform/ocr/ocr_engine.h"

struct EngineSlot {
  const char* object;     // "engine", "document", "page", ...
  int32_t slot;
  const char* operation;  // the platform/ocr operation
};

// Every slot the OCR layer uses.
extern const EngineSlot kEngineSlots[];
extern const size_t kEngineSlotCount;

// The operation behind `slot` of `object`; null for a slot not listed.
const char* EngineOperationName(std::string_view object, int32_t slot);

// The kind of parameter object that engine slot `slot` creates; false for
// a slot that creates none.
bool EngineSlotParamsKind(int32_t slot, ocr::OcrParamsKind* kind);
