#include "ocr/engine/engine_slots.h"

namespace {

struct ParamsSlot {
  int32_t slot;
  ocr::OcrParamsKind kind;
};

constexpr ParamsSlot kParamsSlots[] = {
    {30, ocr::OcrParamsKind::kDocumentProcessing}, {31, ocr::OcrParamsKind::kPageProcessing},
    {32, ocr::OcrParamsKind::kPageStep1},          {33, ocr::OcrParamsKind::kPageStep2},
    {35, ocr::OcrParamsKind::kRecognition},        {38, ocr::OcrParamsKind::kPageStep3},
    {39, ocr::OcrParamsKind::kPageStep4},          {40, ocr::OcrParamsKind::kPageAux},
    {41, ocr::OcrParamsKind::kFieldPreparation},   {42, ocr::OcrParamsKind::kPrepareImageMode},
    {45, ocr::OcrParamsKind::kPdfExport},          {46, ocr::OcrParamsKind::kWordExport},
    {47, ocr::OcrParamsKind::kTextExport},         {48, ocr::OcrParamsKind::kSpreadsheetExport},
    {51, ocr::OcrParamsKind::kPresentationExport}, {54, ocr::OcrParamsKind::kKind15Export},
};

}  // namespace

bool EngineSlotParamsKind(int32_t slot, ocr::OcrParamsKind* kind) {
  for (const ParamsSlot& entry : kParamsSlots) {
    if (entry.slot != slot) continue;
    if (kind) *kind = entry.kind;
    return true;
  }
  return false;
}
