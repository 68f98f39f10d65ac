#include "pdf/security/pdfa/pdfa_annotation_cleaner.h"

#include <memory>
#include <vector>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/appearance_cache.h"
#include "pdf/annot/engine/appearance_state_dict.h"
#include "pdf/annot/engine/appearance_stream.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_action_cleaner.h"
#include "pdf/security/pdfa/pdfa_content_walker.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_embedded_files_pass.h"
#include "pdf/security/pdfa/pdfa_progress_sink.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"

namespace {

CPdfiumDocument* PlatformDocument(const CPdfAConverter* converter) {
  CEngineDocument* document = converter ? converter->GetDocument() : nullptr;
  return document ? document->GetPdfDocument() : nullptr;
}

constexpr uint32_t kClearedFlags = 0x127;  // Invisible, Hidden, NoView, ToggleNoView, Print
constexpr uint32_t kPrint = 0x4;
constexpr uint32_t kTextFlags = 0x1C;  // Print, NoZoom, NoRotate

CPdfiumRect AnnotRect(const CAnnotHandle* annotation) {
  const CPdfiumDictionary* dict = annotation ? annotation->GetDict() : nullptr;
  CPdfiumRect rect = dict ? dict->GetRectFor("Rect") : CPdfiumRect();
  rect.Normalize();
  return rect;
}

// A form of its own over the stream behind `entry`; null when it has none.
CPdfiumForm* FormOf(IAppearanceEntry* entry) {
  return entry && entry->GetKind() == 1 ? static_cast<CAppearanceStream*>(entry)->GetAppearanceOwner() : nullptr;
}

}  // namespace

uint32_t CPdfAAnnotationCleaner::FixedFlags(uint32_t flags, bool text) {
  return (flags & ~kClearedFlags) | (text ? kTextFlags : kPrint);
}

bool CPdfAAnnotationCleaner::IsRetainedSubtype(uint32_t code) {
  switch (code) {
    case kAnnotUnknown:
    case kAnnotSound:
    case kAnnotMovie:
    case kAnnotScreen:
    case kAnnot3D:
      return false;
    default:
      return code <= kAnnotRedact;
  }
}

bool CPdfAAnnotationCleaner::Run(IPdfAProgressSink* progress) {
  if (!PlatformDocument(converter_) || !list_) return false;
  const int32_t count = list_->GetAnnotCount();
  if (progress) {
    progress->SetRange(0.0f, 1.0f);
    progress->ReportStep(kPdfAStepPageAnnotations);
  }
  for (int32_t i = count - 1; i >= 0; --i) {
    // A removal takes the annotation's pop-up with it, so the list may have
    // become shorter than the index: the count is read again each round.
    if (i >= list_->GetAnnotCount()) continue;
    CAnnotHandle* annotation = list_->GetAnnotAt(i);
    if (progress) progress->SetPosition(static_cast<float>(i) / static_cast<float>(count));
    if (!annotation) return false;
    if (IsRetainedSubtype(GetAnnotSubtypeCodeOfHandle(annotation))) {
      if (!FixAnnotation(annotation)) return false;
    } else {
      if (!PrepareRemoval(annotation)) return false;
      if (!list_->RemoveAnnot(i)) return false;
    }
  }
  return true;
}

bool CPdfAAnnotationCleaner::FixInstances(CPdfiumDictionary* configuration) {
  if (!configuration) return false;
  const CPdfiumArray* instances = configuration->GetArrayFor("Instances");
  // A configuration without instances has nothing to fix.
  if (!instances) return true;
  CPdfAEmbeddedFilesPass files(converter_);
  for (size_t i = 0; i < instances->GetCount(); ++i) {
    CPdfiumDictionary* instance = instances->GetDictAt(i);
    if (!instance || !files.FixFileSpec(instance->GetDictFor("Asset"))) return false;
  }
  return true;
}

bool CPdfAAnnotationCleaner::PrepareRemoval(CAnnotHandle* annotation) {
  CPdfiumDictionary* dict = annotation ? annotation->GetDict() : nullptr;
  if (!dict) return false;
  if (dict->GetNameFor("Subtype") != "RichMedia") return true;
  // The annotation goes: parts it lacks (content, configurations, an
  // activation) leave nothing to prepare, not a failure.
  CPdfiumDictionary* content = dict->GetDictFor("RichMediaContent");
  if (!content) return true;
  if (CPdfiumDictionary* assets = content->GetDictFor("Assets")) {
    if (!CPdfAEmbeddedFilesPass(converter_).FixEmbeddedFileTree(assets)) return false;
  }
  if (const CPdfiumArray* configurations = content->GetArrayFor("Configurations")) {
    for (size_t i = 0; i < configurations->GetCount(); ++i) {
      CPdfiumDictionary* configuration = configurations->GetDictAt(i);
      if (configuration && !FixInstances(configuration)) return false;
    }
  }
  const CPdfiumDictionary* settings = dict->GetDictFor("RichMediaSettings");
  const CPdfiumDictionary* activation = settings ? settings->GetDictFor("Activation") : nullptr;
  CPdfiumDictionary* configuration = activation ? activation->GetDictFor("Configuration") : nullptr;
  return !configuration || FixInstances(configuration);
}

bool CPdfAAnnotationCleaner::FixAnnotation(CAnnotHandle* annotation) {
  if (!annotation || !FixAnnotationActions(annotation->GetDict())) return false;
  const uint32_t code = GetAnnotSubtypeCodeOfHandle(annotation);
  SetAnnotFlags(annotation, FixedFlags(GetAnnotFlags(annotation), code == kAnnotText));
  if (!FixAppearance(annotation)) return false;
  if (code == kAnnotFileAttachment) {
    if (!CPdfAEmbeddedFilesPass(converter_).FixFileSpec(GetFileSpec(annotation))) return false;
  }
  return true;
}

bool CPdfAAnnotationCleaner::FixAnnotationActions(CPdfiumDictionary* dict) {
  if (!dict) return false;
  dict->RemoveFor("AA");
  if (CPdfiumDictionary* parent = dict->GetDictFor("Parent")) parent->RemoveFor("AA");
  if (dict->GetNameFor("Subtype") == "Widget") dict->RemoveFor("A");
  return CPdfAActionCleaner(converter_).FilterActionEntry(dict);
}

bool CPdfAAnnotationCleaner::FixAppearance(CAnnotHandle* annotation) {
  CEngineDocument* document = converter_ ? converter_->GetDocument() : nullptr;
  CPdfiumDocument* pdf = PlatformDocument(converter_);
  CPdfiumDictionary* dict = annotation ? annotation->GetDict() : nullptr;
  if (!pdf || !dict) return false;
  if (CPdfiumDictionary* ap = dict->GetDictFor("AP")) {
    ap->RemoveFor("D");
    ap->RemoveFor("R");
  }
  CAppearanceCache appearance(annotation, pdf, true);
  IAppearanceEntry* normal = appearance.GetAppearanceEntryForMode(0, document);
  if (!normal) {
    CPdfiumForm* blank = NewBlankAppearance(AnnotRect(annotation));
    if (!blank) return false;
    if (!appearance.SetAppearanceStream(0, NewAppearanceRef(blank, true), pdf)) return false;
    normal = appearance.GetAppearanceEntryForMode(0, document);
    if (!normal) return false;
  }
  const CPdfiumDictionary* parent = dict->GetDictFor("Parent");
  const bool button = GetAnnotSubtypeCodeOfHandle(annotation) == kAnnotWidget &&
                      (dict->GetNameFor("FT") == "Btn" || (parent && parent->GetNameFor("FT") == "Btn"));
  if (button) {
    bool fixed = false;
    if (normal->GetKind() == 1) {
      CPdfiumForm* form = FormOf(normal);
      CPdfiumStream* stream = form ? form->GetStream() : nullptr;
      if (!stream || !FixAppearanceStream(normal)) return false;
      CAppearanceStateDict* states = NewAppearanceDict(document);
      if (!states) return false;
      // Each state gets a form of its own over the one stream.
      states->SetAppearanceEntry(CPdfiumByteString("On"), NewAppearanceRef(new CPdfiumForm(pdf, nullptr, stream), true),
                                 pdf);
      states->SetAppearanceEntry(GetOffStateName(), NewAppearanceRef(new CPdfiumForm(pdf, nullptr, stream), true),
                                 pdf);
      fixed = appearance.SetAppearanceStream(0, states, pdf);
    } else if (normal->GetKind() == 0) {
      fixed = FixButtonStates(static_cast<CAppearanceStateDict*>(normal), annotation);
    }
    if (!fixed) return false;
    dict->SetNewFor<CPdfiumName>("FT", CPdfiumByteString("Btn"));
    return true;
  }
  if (normal->GetKind() == 0) {
    auto* states = static_cast<CAppearanceStateDict*>(normal);
    CPdfiumForm* form = FormOf(states->FindAppearanceEntry(states->GetOnStateName()));
    CPdfiumStream* stream = form ? form->GetStream() : nullptr;
    if (!stream) return false;
    // The state's stream becomes the single normal appearance.
    if (!appearance.SetAppearanceStream(0, NewAppearanceRef(new CPdfiumForm(pdf, nullptr, stream), true), pdf)) {
      return false;
    }
    normal = appearance.GetAppearanceEntryForMode(0, document);
  }
  return normal && normal->GetKind() == 1 && FixAppearanceStream(normal);
}

bool CPdfAAnnotationCleaner::FixButtonStates(CAppearanceStateDict* states, CAnnotHandle* annotation) {
  if (!states || !annotation) return false;
  if (!FixStateAppearance(states, GetOffStateName(), annotation)) return false;
  return FixStateAppearance(states, states->GetOnStateName(), annotation);
}

bool CPdfAAnnotationCleaner::FixStateAppearance(CAppearanceStateDict* states, const CPdfiumByteString& name,
                                                CAnnotHandle* annotation) {
  if (!states || name.IsEmpty() || !PlatformDocument(converter_) || !annotation) return false;
  IAppearanceEntry* entry = states->FindAppearanceEntry(name);
  if (!entry) {
    CPdfiumForm* blank = NewBlankAppearance(AnnotRect(annotation));
    if (!blank) return false;
    states->SetAppearanceEntry(name, NewAppearanceRef(blank, true), PlatformDocument(converter_));
    entry = states->FindAppearanceEntry(name);
  }
  return FixAppearanceStream(entry);
}

bool CPdfAAnnotationCleaner::FixAppearanceStream(IAppearanceEntry* entry) {
  CPdfiumForm* form = FormOf(entry);
  if (!form) return false;
  form->ParseContent();
  // The walk regenerates the form's content when it changed it.
  return converter_ && CPdfAContentWalker(converter_, form, true, false).Walk(nullptr);
}

CPdfiumForm* CPdfAAnnotationCleaner::NewBlankAppearance(const CPdfiumRect& rect) {
  CPdfiumStream* stream = NewBlankStream();
  CPdfiumDocument* pdf = PlatformDocument(converter_);
  if (!pdf || !stream) return nullptr;
  CPdfiumDictionary* dict = stream->GetDict();
  dict->SetRectFor("BBox", rect);
  dict->SetNewFor<CPdfiumDictionary>("Resources");
  dict->SetNewFor<CPdfiumName>("Subtype", CPdfiumByteString("Form"));
  dict->SetNewFor<CPdfiumName>("Type", CPdfiumByteString("XObject"));
  return new CPdfiumForm(pdf, nullptr, stream);
}

CPdfiumStream* CPdfAAnnotationCleaner::NewBlankStream() {
  CPdfiumDocument* pdf = PlatformDocument(converter_);
  if (!pdf) return nullptr;
  auto stream = std::make_unique<CPdfiumStream>(std::make_unique<CPdfiumDictionary>());
  static const uint8_t kBlanks[10] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  stream->SetData(kBlanks, sizeof kBlanks, false);
  CPdfiumStream* raw = stream.get();
  return pdf->AddIndirectObject(std::move(stream)) ? raw : nullptr;
}
