/*
 * Holds the state a document's layout shares between pages and turns an output kind into settings.
 * OpenDocument binds the document, drops what belonged to the earlier one, starts OCR if enabled
 * and copies the properties. ProcessPage hands a page to the installed processor, which reads its
 * settings from this context.
 */
#include "layout/model/layout_context.h"

#include <string>

#include "api/utf8_conversion.h"
#include "layout/model/layout_ocr_recognizer.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_doc_info.h"
#include "platform/pdf/document/pdfium_named_dests.h"

namespace {

std::wstring FromUtf8(const CPdfiumByteString& text) {
  std::wstring wide;
  Utf8ToWide(text.c_str(), text.GetLength(), &wide);
  return wide;
}

}  // namespace

uint32_t OutputKindForWriterType(int32_t writerType, uint32_t current) {
  // Indexed by writer type 1 to 15; 0 keeps the current kind (type 14).
  static constexpr uint32_t kKinds[16] = {0, 4, 8, 6, 2, 1, 7, 10, 11, 5, 3, 4, 9, 6, 0, 7};
  // The range is tested before the table is read. Type 2 gives 8, the spreadsheet, while 14 and 16
  // both give back `current`.
  if (writerType < 1 || writerType > 15 || kKinds[writerType] == 0) return current;
  return kKinds[writerType];
}

CLayoutContext::CLayoutContext() = default;

CLayoutContext::~CLayoutContext() = default;

CPdfiumNamedDests* CLayoutContext::GetNamedDests() {
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (!pdf) return nullptr;
  // The table belongs to one PDF document, so it is made again when the bound document answers
  // with a different one.
  if (!namedDests_ || namedDests_->GetDocument() != pdf) namedDests_ = std::make_unique<CPdfiumNamedDests>(pdf);
  return namedDests_.get();
}

int CLayoutContext::OpenDocument(CEngineDocument* doc) {
  document = doc;
  // Named destinations and font dictionaries belong to the document bound before, so they are
  // dropped at each binding, even of the same document.
  namedDests_.reset();
  heldFonts.clear();
  heldFontsDocument = nullptr;
  if (!document) return -1;
  // When this fails, `document` is already bound but `properties` still holds its former strings.
  if (ocrEnabled && !(recognizer_ && recognizer_->EnsureEngine(ocrParameters, ocrOption))) return -1;

  CPdfDocInfo info = document->GetInfo();
  properties[kLayoutPropertyTitle] = info.GetTitle().ToStdWString();
  properties[kLayoutPropertyAuthor] = info.GetAuthor().ToStdWString();
  properties[kLayoutPropertySubject] = info.GetSubject().ToStdWString();
  properties[kLayoutPropertyKeywords] = info.GetKeywords().ToStdWString();
  properties[kLayoutPropertyCreator] = info.GetCreator().ToStdWString();
  properties[kLayoutPropertyProducer] = info.GetProducer().ToStdWString();
  properties[kLayoutPropertyCreationDate] = FromUtf8(info.GetCreationDate());
  properties[kLayoutPropertyModDate] = FromUtf8(info.GetModDate());
  return document->GetPageCount();
}

void CLayoutContext::SetOutputKind(uint32_t kind) {
  outputKind = kind;
  if (recognizer_) recognizer_->SetOutputKind(kind);
  switch (static_cast<LayoutOutputKind>(kind)) {
    case LayoutOutputKind::kHtml:
      options[kLayoutOptionAnalyseGrids] = 1;
      wholePagePicture = 1;
      break;
    case LayoutOutputKind::kEpub:
      options[kLayoutOptionAnalyseGrids] = 1;
      options[kLayoutOptionAnnotationPictures] = 1;
      wholePagePicture = 1;
      renderWithText = 1;
      break;
    case LayoutOutputKind::kText:
    case LayoutOutputKind::kWord:
    case LayoutOutputKind::kRtf:
    case LayoutOutputKind::kPresentation:
    case LayoutOutputKind::kPowerPoint97:
    case LayoutOutputKind::kNoOutput:
    case LayoutOutputKind::kPages:
      options[kLayoutOptionAnalyseGrids] = 1;
      if (recognizer_) recognizer_->SetLayoutFlag(1);
      break;
    case LayoutOutputKind::kSpreadsheet:
    case LayoutOutputKind::kExcel97:
      options[kLayoutOptionAnalyseGrids] = 1;
      options[kLayoutOptionKeepAllGrids] = 1;
      options[kLayoutOptionAnalyserMode] = 1;
      if (recognizer_) recognizer_->SetLayoutFlag(0);
      break;
    case LayoutOutputKind::kPageImages:
      // The flag is read at this moment, so SetLayoutEnabled has to be called before the kind is
      // set.
      if (!layoutEnabled) renderWithText = 1;
      break;
    // Kind 0 and values above 12 end here; 12 itself is handled with the text and slide kinds
    // above.
    default:
      options[kLayoutOptionAnalyseGrids] = 0;
      break;
  }
}

void CLayoutContext::SetRecognizer(std::shared_ptr<ILayoutOcrRecognizer> recognizer) {
  recognizer_ = std::move(recognizer);
  // A recogniser installed late still learns the kind here, but the layout flag is sent from
  // SetOutputKind alone.
  if (recognizer_) recognizer_->SetOutputKind(outputKind);
}

int CLayoutContext::ProcessPage(CEnginePage& page, CLayoutPage& layout) {
  // With no processor the answer is 0, which CLayoutPage::Load takes as success.
  return processor_ ? processor_(*this, page, layout) : 0;
}
