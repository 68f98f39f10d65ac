#include "pdf/security/pdfa/pdfa_converter.h"

#include "fonts/pdf_font.h"
#include "fonts/pdf_font_collection.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/pdf_a_fixup.h"
#include "pdf/model/pdf_doc_info.h"
#include "pdf/model/pdf_object_holder.h"
#include "pdf/model/xmp_packet.h"
#include "pdf/security/pdfa/pdfa_action_cleaner.h"
#include "pdf/security/pdfa/pdfa_annotation_cleaner.h"
#include "pdf/security/pdfa/pdfa_cid_font_fixer.h"
#include "pdf/security/pdfa/pdfa_content_walker.h"
#include "pdf/security/pdfa/pdfa_embedded_files_pass.h"
#include "pdf/security/pdfa/pdfa_form_cleaner.h"
#include "pdf/security/pdfa/pdfa_limits.h"
#include "pdf/security/pdfa/pdfa_object_sweep.h"
#include "pdf/security/pdfa/pdfa_optional_content_pass.h"
#include "pdf/security/pdfa/pdfa_progress_range.h"
#include "pdf/security/pdfa/pdfa_progress_sink.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/parser/pdfium_parser.h"

CPdfAConverter::CPdfAConverter(CEngineDocument* document) : document_(document) { LoadXmpMetadata(); }

CPdfAConverter::~CPdfAConverter() { ClearState(); }

void CPdfAConverter::SetIdentification(int32_t part, int32_t conformance) {
  xmp_.pdfaIdentification.part = part;
  xmp_.pdfaIdentification.amd = 0;
  xmp_.pdfaIdentification.corr = 0;
  xmp_.pdfaIdentification.conformance = conformance;
}

bool CPdfAConverter::LoadXmpMetadata() {
  if (!document_) return false;
  CPdfiumStream* stream = document_->GetInfo().GetMetadata();
  if (!stream || stream->GetRawSize() < 0 || stream->GetRawSize() > kPdfAMaxMetadataStoredSize) return false;
  std::vector<uint8_t> packet;
  if (!stream->GetDecodedData(kPdfAMaxMetadataDecodedSize, &packet) || packet.empty()) return false;
  ParseXmpPacket(&xmp_, packet);
  loadedPacket_ = std::move(packet);
  return true;
}

void CPdfAConverter::ClearState() {
  fontVerdicts_.clear();
  colorSpaceResults_.clear();
  rgbOutputProfile_ = nullptr;
  cmykColorSpace_ = nullptr;
  cmykProfile_ = nullptr;
  grayColorSpace_ = nullptr;
  grayProfile_ = nullptr;
  colorants_.clear();
  generatedNames_.clear();
  walkedContent_.clear();
  walkedResources_.clear();
  fixedImages_.clear();
  fixedGraphicsStates_.clear();
}

bool CPdfAConverter::SweepObjects() { return CPdfAObjectSweep(this).Run(); }

CPdfiumByteString CPdfAConverter::GeneratedNameFor(const CPdfiumByteString& name) {
  auto [it, added] = generatedNames_.try_emplace(name.ToStdString());
  if (added) it->second = CPdfiumByteString("Name_" + std::to_string(nameCounter_++));
  return it->second;
}

bool CPdfAConverter::IsTagged(const CPdfiumDictionary* catalog) {
  if (!catalog || !catalog->GetDictFor("StructTreeRoot")) return false;
  const CPdfiumDictionary* mark = catalog->GetDictFor("MarkInfo");
  return mark && mark->GetBooleanFor("Marked", false);
}

bool CPdfAConverter::Convert(IPdfAProgressSink* progress) {
  failure_ = Failure::kPass;
  failedStep_ = kPdfAStepStart;
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  CPdfiumParser* parser = document_ ? document_->GetParser() : nullptr;
  if (!pdf || !parser) return false;
  // Only a document that really is encrypted is refused; one without a
  // trailer dictionary (a rebuilt or stream-indexed file) is not.
  if (parser->GetSecurityHandler() || parser->GetEncryptDict()) {
    failure_ = Failure::kEncrypted;
    return false;
  }
  if (GetConformance() == 'A' && !IsTagged(pdf->GetRoot())) {
    failure_ = Failure::kUntagged;
    return false;
  }
  auto position = [progress](float pos, int32_t step) {
    if (!progress) return;
    progress->SetPosition(pos);
    progress->ReportStep(step);
  };
  auto failed = [this](int32_t step) {
    failedStep_ = step;
    return false;
  };
  if (progress) {
    progress->SetRange(0.0f, 1.0f);
    progress->ReportStep(kPdfAStepStart);
  }
  if (!ConvertPages(progress)) return failed(kPdfAStepPageContent);
  if (progress) progress->ReportStep(kPdfAStepCatalog);
  if (!CleanCatalog(pdf->GetRoot()) || !EnsureFileIdentifier()) return failed(kPdfAStepCatalog);
  if (!CheckDocumentCidFonts()) return failed(kPdfAStepTextObject);
  position(0.6f, kPdfAStepOptionalContent);
  if (!CPdfAOptionalContentPass(this).Run()) return failed(kPdfAStepOptionalContent);
  position(0.7f, kPdfAStepEmbeddedFiles);
  if (!CPdfAEmbeddedFilesPass(this).Run()) return failed(kPdfAStepEmbeddedFiles);
  position(0.75f, kPdfAStepJavaScript);
  if (!CPdfAActionCleaner(this).RemoveJavaScript()) return failed(kPdfAStepJavaScript);
  position(0.8f, kPdfAStepForms);
  if (!CPdfAFormCleaner(this).Run()) return failed(kPdfAStepForms);
  position(0.85f, kPdfAStepObjectSweep);
  if (!SweepObjects()) return failed(kPdfAStepObjectSweep);
  position(0.9f, kPdfAStepMetadata);
  if (!SaveXmpMetadata()) return failed(kPdfAStepMetadata);
  if (progress) {
    progress->SetPosition(0.95f);
    progress->ReportStep(kPdfAStepFinished);
    progress->SetPosition(1.0f);
  }
  // The converted packet is now the one a later failure puts back.
  originalMetadata_ = 0;
  failure_ = Failure::kNone;
  return true;
}

bool CPdfAConverter::CheckDocumentCidFonts() {
  const std::shared_ptr<CPdfFontCollection>& fonts = document_ ? document_->GetFontCollection() : nullptr;
  if (!fonts) return true;
  for (uint64_t i = 0; i < fonts->GetCount(); ++i) {
    const std::shared_ptr<IFontInfo> font = fonts->GetAt(i);
    CPdfiumFont* platform = font && font->IsEmbedded() ? CPdfFont::GetPlatformFont(font) : nullptr;
    if (!platform || !platform->IsCIDFont()) continue;
    if (!CPdfACidFontFixer(platform, this).Fix()) return false;
  }
  return true;
}

bool CPdfAConverter::ConvertPages(IPdfAProgressSink* progress) {
  if (!document_) return false;
  CPdfAProgressRange pages(progress, 0.0f, 0.5f, 1.0f);
  const int count = document_->GetPageCount();
  if (count > 0) {
    const float n = static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      std::shared_ptr<CEnginePage> page = document_->GetPage(i);
      if (!page) continue;
      const float index = static_cast<float>(i);
      // A page without an annotation list has no annotations to fix.
      if (CPageAnnotList* annotations = page->GetAnnotList()) {
        CPdfAProgressRange range(&pages, index / n, (index + 0.5f) / n, 1.0f);
        if (!CPdfAAnnotationCleaner(this, annotations).Run(progress ? &range : nullptr)) return false;
      }
      pages.SetPosition((index + 0.5f) / n);
      if (!page->GetPlatformPage()) continue;
      if (!page->IsContentParsed()) page->ParseContent();
      CPdfAProgressRange range(&pages, (index + 0.5f) / n, (index + 1.0f) / n, 1.0f);
      CPdfAContentWalker walker(this, page->GetPlatformPage(), false, false);
      if (!walker.Walk(progress ? &range : nullptr)) return false;
      pages.SetPosition((index + 1.0f) / n);
    }
  }
  DropUnembeddedFonts();
  if (progress) progress->SetPosition(0.5f);
  return true;
}

namespace {

// Adds the font dictionaries that the text objects of `list` and of the
// forms it draws use; each form once.
void CollectUsedFonts(const CPdfiumPageObjects* list, std::set<uint32_t>* fonts,
                      std::set<const CPdfiumPageObjects*>* seen) {
  if (!list || !seen->insert(list).second) return;
  for (PdfiumObjectPosition pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    if (object->IsText()) {
      const CPdfiumFont* font = object->AsText()->GetFont();
      if (font && font->GetFontDict()) fonts->insert(font->GetFontDict()->GetObjNum());
    } else if (object->IsForm()) {
      CollectUsedFonts(object->AsForm()->GetForm(), fonts, seen);
    }
  }
}

// True when the font dictionary carries a font program, in its own
// descriptor or in its descendant's, or draws its glyphs itself (Type 3).
bool HasFontProgram(const CPdfiumDictionary* font) {
  if (font->GetNameFor("Subtype") == "Type3") return true;
  const CPdfiumDictionary* descriptor = font->GetDictFor("FontDescriptor");
  if (const CPdfiumArray* descendants = font->GetArrayFor("DescendantFonts")) {
    const CPdfiumDictionary* descendant = descendants->GetDictAt(0);
    descriptor = descendant ? descendant->GetDictFor("FontDescriptor") : nullptr;
  }
  if (!descriptor) return false;
  return descriptor->KeyExist("FontFile") || descriptor->KeyExist("FontFile2") || descriptor->KeyExist("FontFile3");
}

}  // namespace

void CPdfAConverter::DropUnembeddedFonts() {
  if (!document_) return;
  std::set<uint32_t> used;
  std::set<const CPdfiumPageObjects*> seen;
  // The page tree's own resources are those its pages inherit: every one
  // of them was walked, so fonts there that no page uses are unused too.
  std::set<CPdfiumDictionary*> resourceSets = walkedResources_;
  for (int i = 0; i < document_->GetPageCount(); ++i) {
    std::shared_ptr<CEnginePage> page = document_->GetPage(i);
    if (!page || !page->GetPlatformPage()) continue;
    CollectUsedFonts(page->GetPlatformPage(), &used, &seen);
    CPdfiumDictionary* node = page->GetPlatformPage()->GetDict();
    for (size_t depth = 0; node && depth < kPdfAMaxPageTreeDepth; ++depth) {
      node = node->GetDictFor("Parent");
      if (CPdfiumDictionary* inherited = node ? node->GetDictFor("Resources") : nullptr) resourceSets.insert(inherited);
    }
  }
  for (CPdfiumDictionary* resources : resourceSets) {
    CPdfiumDictionary* fonts = resources ? resources->GetDictFor("Font") : nullptr;
    if (!fonts) continue;
    for (const CPdfiumByteString& key : fonts->GetKeys()) {
      const CPdfiumDictionary* font = fonts->GetDictFor(key.AsView());
      const uint32_t number = font ? font->GetObjNum() : 0;
      // An entry that names no font dictionary (a missing object) is
      // dropped too: its text was set in a substitute.
      if (!font || (!used.count(number) && !HasFontProgram(font))) fonts->RemoveFor(key.AsView());
    }
  }
}
