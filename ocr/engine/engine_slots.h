#pragma once

// The engine's parameter-object slots (counted from 0 in the engine's
// interface table, 0 to 2 being query-interface, add-reference and
// release), mapped onto the parameter kinds of platform/ocr.

#include <cstdint>

#include "platform/ocr/ocr_engine.h"

// The kind of parameter object that engine slot `slot` creates; false for
// a slot that creates none.
bool EngineSlotParamsKind(int32_t slot, ocr::OcrParamsKind* kind);
