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

const EngineSlot kEngineSlots[] = {
    {"engine", 30, "IOcrEngine::CreateParams(kDocumentProcessing)"},
    {"engine", 31, "IOcrEngine::CreateParams(kPageProcessing)"},
    {"engine", 32, "IOcrEngine::CreateParams(kPageStep1)"},
    {"engine", 33, "IOcrEngine::CreateParams(kPageStep2)"},
    {"engine", 35, "IOcrEngine::CreateParams(kRecognition)"},
    {"engine", 38, "IOcrEngine::CreateParams(kPageStep3)"},
    {"engine", 39, "IOcrEngine::CreateParams(kPageStep4)"},
    {"engine", 40, "IOcrEngine::CreateParams(kPageAux)"},
    {"engine", 41, "IOcrEngine::CreateParams(kFieldPreparation)"},
    {"engine", 42, "IOcrEngine::CreateParams(kPrepareImageMode)"},
    {"engine", 45, "IOcrEngine::CreateParams(kPdfExport)"},
    {"engine", 46, "IOcrEngine::CreateWordExportParams"},
    {"engine", 47, "IOcrEngine::CreateTextExportParams"},
    {"engine", 48, "IOcrEngine::CreateSpreadsheetExportParams"},
    {"engine", 51, "IOcrEngine::CreatePresentationExportParams"},
    {"engine", 54, "IOcrEngine::CreateParams(kKind15Export)"},
    {"engine", 59, "IOcrEngine::CreateCharParams"},
    {"engine", 62, "IOcrEngine::CreateIntCollection"},
    {"engine", 65, "IOcrEngine::CreateLanguageFactory"},
    {"engine", 67, "IOcrEngine::CreateDocument"},
    {"engine", 86, "IOcrEngine::OpenBitmapBits"},
    {"engine", 99, "IOcrEngine::QueryFile"},
    {"document", 8, "IOcrDocument::Process"},
    {"document", 18, "IOcrDocument::Export"},
    {"document", 20, "IOcrDocument::AddImageFile"},
    {"document", 21, "IOcrDocument::AddImageFileWithPassword"},
    {"document", 22, "IOcrDocument::AddImageFileWithCallback"},
    {"document", 23, "IOcrDocument::AddImageDocument"},
    {"document", 25, "IOcrDocument::GetPages"},
    {"document", 33, "IOcrDocument::Close"},
    {"pages", 8, "IOcrPages::GetItem"},
    {"pages", 10, "IOcrPages::GetCount"},
    {"page", 8, "IOcrPage::GetImage"},
    {"page", 9, "IOcrPage::GetLayout"},
    {"page", 16, "IOcrPage::Preprocess"},
    {"page", 21, "IOcrPage::AnalyzeLayout"},
    {"page", 25, "IOcrPage::RecognizeBlocks"},
    {"page", 27, "IOcrPage::Synthesize"},
    {"image", 18, "IOcrImage (its resolution)"},
    {"image info", 10, "IOcrImage::GetXResolution"},
    {"image info", 11, "IOcrImage::GetYResolution"},
    {"layout", 8, "IOcrLayout::GetBlocks"},
    {"layout", 9, "IOcrLayout::GetSeparatorBlocks"},
    {"block", 8, "IOcrBlock::GetType"},
    {"block", 20, "IOcrBlock::GetTextBlock"},
    {"block", 21, "IOcrBlock::GetRegion (barcode)"},
    {"block", 22, "IOcrBlock::GetRegion (picture)"},
    {"block", 23, "IOcrBlock::GetTableBlock"},
    {"block", 24, "IOcrBlock::GetRegion (check mark)"},
    {"block", 25, "IOcrBlock::GetBlockGroup"},
    {"block", 26, "IOcrBlock::GetSeparator"},
    {"block", 27, "IOcrBlock::GetSeparatorGroup"},
    {"region", 10, "IOcrRegion::GetRectCount"},
    {"region", 11, "IOcrRegion::GetRect (left)"},
    {"region", 12, "IOcrRegion::GetRect (top)"},
    {"region", 13, "IOcrRegion::GetRect (right)"},
    {"region", 14, "IOcrRegion::GetRect (bottom)"},
    {"table", 31, "IOcrTableBlock::GetCellCount, GetCellBlock"},
    {"cell", 12, "IOcrTableBlock::GetCellBlock"},
    {"group", 32, "IOcrBlockGroup::GetMemberCount"},
    {"group", 33, "IOcrBlockGroup::GetMemberRegion"},
    {"text block", 32, "IOcrTextBlock::GetText"},
    {"text block", 35, "IOcrTextBlock::GetOrientation"},
    {"text", 8, "IOcrText::GetParagraphCount, GetParagraph"},
    {"paragraph", 10, "IOcrParagraph::GetLineCount, GetLine"},
    {"paragraph", 11, "IOcrParagraph::GetWordCount, GetWord"},
    {"paragraph", 17, "IOcrParagraph::GetCharCount"},
    {"paragraph", 18, "IOcrParagraph::GetCharParams"},
    {"line", 12, "IOcrLine::GetBaseline"},
    {"line", 13, "IOcrLine::GetFirstChar"},
    {"line", 14, "IOcrLine::GetCharCount"},
    {"word", 9, "IOcrWord::GetText"},
    {"word", 10, "IOcrWord::GetFirstChar"},
    {"char params", 8, "IOcrCharParams::IsBold"},
    {"char params", 10, "IOcrCharParams::IsItalic"},
    {"char params", 31, "IOcrCharParams::GetFontSize"},
    {"char params", 33, "IOcrCharParams::GetFontName"},
    {"char params", 42, "IOcrCharParams::GetColor"},
    {"char params", 44, "IOcrCharParams::GetLeft"},
    {"char params", 45, "IOcrCharParams::GetTop"},
    {"char params", 46, "IOcrCharParams::GetRight"},
    {"char params", 47, "IOcrCharParams::GetBottom"},
    {"char params", 49, "IOcrCharParams::GetVariants"},
    {"variant", 8, "IOcrVariant::GetText"},
    {"variant", 9, "IOcrVariant::GetValue"},
    {"separator group", 32, "IOcrSeparatorGroup::GetCount"},
    {"separator group", 33, "IOcrSeparatorGroup::GetItem"},
    {"separator", 30, "IOcrSeparator::GetType"},
    {"separator", 32, "IOcrSeparator::GetStart (x)"},
    {"separator", 34, "IOcrSeparator::GetStart (y)"},
    {"separator", 36, "IOcrSeparator::GetEnd (x)"},
    {"separator", 38, "IOcrSeparator::GetEnd (y)"},
    {"language factory", 10, "IOcrLanguageFactory::CreateLanguage"},
    {"collection", 10, "GetCount"},
    {"collection", 11, "GetItem"},
    {"integer collection", 14, "IOcrIntCollection::Add"},
    {"framework", 0, "InitializeEngine: InitializeOcrEngine"},
    {"framework", 1, "DeinitializeEngine: DeinitializeOcrEngine"},
    {"framework", 2, "FREngineAllocString: AllocOcrString"},
    {"framework", 3, "FREngineAllocStringLen: AllocOcrStringLen"},
    {"framework", 4, "FREngineFreeString: FreeOcrString"},
    {"framework", 5, "AdviseFREngineObject: IOcrDocument::Advise"},
    {"framework", 6, "UnadviseFREngineObject: IOcrDocument::Unadvise"},
    {"framework", 7, "GetFREngineErrorInfo: GetOcrErrorInfo"},
};

const size_t kEngineSlotCount = sizeof(kEngineSlots) / sizeof(kEngineSlots[0]);

const char* EngineOperationName(std::string_view object, int32_t slot) {
  for (size_t i = 0; i < kEngineSlotCount; ++i) {
    if (object == kEngineSlots[i].object && kEngineSlots[i].slot == slot) return kEngineSlots[i].operation;
  }
  return nullptr;
}

bool EngineSlotParamsKind(int32_t slot, ocr::OcrParamsKind* kind) {
  for (const ParamsSlot& entry : kParamsSlots) {
    if (entry.slot != slot) continue;
    if (kind) *kind = entry.kind;
    return true;
  }
  return false;
}
