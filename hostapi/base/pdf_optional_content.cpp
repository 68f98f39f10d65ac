#include "hostapi/base/pdf_optional_content.h"

#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_list.h"
#include "api/public/pdf_page_object.h"
#include "hostapi/base/optional_content_ids.h"
#include "hostapi/base/page_object_engine_id.h"
#include "hostapi/base/pdf_api_limits.h"
#include "hostapi/base/engine_access.h"
#include "hostapi/base/pdf_list.h"
#include "hostapi/base/pdf_optional_content_group.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/optional_content_merger.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/render/pdfium_oc_context.h"

namespace {

// The 64-bit values of a host's list of values, at most the list limit.
std::vector<int64_t> ReadValues(IPdfList* list) {
  std::vector<int64_t> values;
  IPdfListIterator* items = list ? list->GetEnumerator() : nullptr;
  if (!items) return values;
  while (values.size() < pdf_api_limits::kMaxListItems && items->MoveNext()) {
    values.push_back(static_cast<int64_t>(items->GetCurrent()));
  }
  items->Release();
  return values;
}

}  // namespace

std::shared_ptr<CPdfiumOcContext> GetPlatformOcContext(IPdfUnknown* object) {
  void* out = nullptr;
  if (!object || !object->QueryInterface(kPdfOcContextId, &out) || !out) return nullptr;
  return *static_cast<std::shared_ptr<CPdfiumOcContext>*>(out);
}

CPdfOptionalContent::CPdfOptionalContent(CEngineDocument* document, std::shared_ptr<CPdfiumOcContext> context)
    : document_(document), context_(std::move(context)) {
  if (!context_) context_ = std::make_shared<CPdfiumOcContext>(document ? document->GetPdfDocument() : nullptr);
}

CPdfOptionalContent::~CPdfOptionalContent() = default;

IPdfOptionalContent* NewOptionalContent(CEngineDocument* document, std::shared_ptr<CPdfiumOcContext> context) {
  try {
    auto* object = new CPdfOptionalContent(document, std::move(context));
    return object;
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
}

bool CPdfOptionalContent::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!out || !(id == kPdfOcContextId)) return false;
  *out = &context_;
  return true;
}

CPdfOptionalContentGroup* CPdfOptionalContent::OwnNode(IPdfOptionalContentGroup* node) const {
  CPdfOptionalContentGroup* own = GetOptionalContentNode(node);
  if (!own || own->GetConfig() != context_->GetConfig()) return nullptr;
  return own;
}

CPdfiumOcNode* CPdfOptionalContent::RecordOf(const CPdfOptionalContentGroup* node) const {
  return node ? context_->FindNode(node->GetObject()) : nullptr;
}

IPdfOptionalContentGroup* CPdfOptionalContent::Wrap(const CPdfiumOcNode* record) const {
  if (!record) return nullptr;
  return NewOptionalContentNode(context_->GetDocument(), *record, context_->GetConfig());
}

IPdfOptionalContentGroup* CPdfOptionalContent::GetFirstNode(IPdfOptionalContentGroup* node) {
  CPdfOptionalContentGroup* own = GetOptionalContentNode(node);
  if (!own) return Wrap(context_->GetFirstNode(nullptr));
  if (own->GetConfig() != context_->GetConfig()) return nullptr;
  const CPdfiumOcNode* record = RecordOf(own);
  if (!record || !record->IsLabel()) return nullptr;
  return Wrap(context_->GetFirstNode(record));
}

IPdfOptionalContentGroup* CPdfOptionalContent::GetNextNode(IPdfOptionalContentGroup* node) {
  const CPdfiumOcNode* record = RecordOf(OwnNode(node));
  return record ? Wrap(record->next) : nullptr;
}

IPdfOptionalContentGroup* CPdfOptionalContent::GetParentNode(IPdfOptionalContentGroup* node) {
  const CPdfiumOcNode* record = RecordOf(OwnNode(node));
  return record ? Wrap(record->parent) : nullptr;
}

IPdfList* CPdfOptionalContent::GetGroupPages(IPdfOptionalContentGroup* group) {
  CPdfOptionalContentGroup* own = GetOptionalContentNode(group);
  const CPdfiumDictionary* dict = own ? own->GetGroupDict() : nullptr;
  if (dict) ScanPagesIfNeeded();
  return NewPageList(dict);
}

bool CPdfOptionalContent::IsGroupVisible(IPdfOptionalContentGroup* group) {
  CPdfOptionalContentGroup* own = GetOptionalContentNode(group);
  if (!own) return false;
  const CPdfiumDictionary* dict = own->GetGroupDict();
  const uint16_t pending = own->GetPendingUsage();
  if (pending) {
    const PdfiumOcUsage usage = context_->GetUsage();
    if ((usage == PdfiumOcUsage::kPrint && (pending & 2)) || (usage == PdfiumOcUsage::kExport && (pending & 4))) {
      context_->DropOCGOverride(dict);
    }
  }
  own->ClearPendingUsage();
  return context_->CheckOCGVisible(dict);
}

void CPdfOptionalContent::SetGroupState(IPdfOptionalContentGroup* group, bool visible) {
  CPdfOptionalContentGroup* own = GetOptionalContentNode(group);
  const CPdfiumDictionary* dict = own ? own->GetGroupDict() : nullptr;
  if (dict && dict->GetNameFor("Type") == "OCG") context_->SetOCGState(dict, visible);
}

void CPdfOptionalContent::ResetGroupStates() { context_->ResetOCGStates(); }

void CPdfOptionalContent::SetUsage(uint32_t usage, uint32_t toggle) {
  // Only the four usage types the platform knows.
  if (usage > static_cast<uint32_t>(PdfiumOcUsage::kExport)) return;
  context_->SetUsage(static_cast<PdfiumOcUsage>(usage), static_cast<int>(toggle));
}

bool CPdfOptionalContent::IsObjectVisible(IPdfPageObject* object) {
  void* out = nullptr;
  CPdfiumPageObject* engine =
      object && object->QueryInterface(kPageObjectEngineId, &out) ? static_cast<CPdfiumPageObject*>(out) : nullptr;
  if (!context_->CheckObjectVisible(engine)) return false;
  if (!engine || !engine->IsForm()) return true;
  const CPdfiumForm* form = static_cast<CPdfiumFormObject*>(engine)->GetForm();
  const CPdfiumStream* stream = form ? form->GetStream() : nullptr;
  const CPdfiumDictionary* dict = stream ? stream->GetDict() : nullptr;
  return context_->CheckOCGVisible(dict ? dict->GetDictFor("OC") : nullptr);
}

bool CPdfOptionalContent::AddToOrder(IPdfOptionalContentGroup* group, IPdfOptionalContentGroup* parent,
                                     IPdfOptionalContentGroup* sibling) {
  CPdfOptionalContentGroup* own = OwnNode(group);
  if (!own) return false;
  CPdfiumDictionary* dict = own->GetGroupDict();
  if (!dict || dict->GetNameFor("Type") != "OCG") return true;
  return context_->AddToOrder(dict, RecordOf(OwnNode(parent)), RecordOf(OwnNode(sibling)));
}

bool CPdfOptionalContent::ImportOptionalContent(IPdfDocument* source, IPdfList* sourcePages, IPdfWideString* name,
                                                IPdfList* destinationPages) {
  if (!source || !sourcePages) return false;
  if (!destinationPages) return true;
  const std::vector<int64_t> from = ReadValues(sourcePages);
  const std::vector<int64_t> to = ReadValues(destinationPages);
  if (from.size() != to.size() || sourcePages->GetCount() != destinationPages->GetCount()) return false;
  CEngineDocument* sourceDocument = GetEngineDocumentWrapper(source);
  if (!sourceDocument || !document_) return true;
  std::map<int, int> pages;
  for (size_t i = 0; i < from.size(); ++i) {
    // Indices that name no page of either document are passed over.
    if (from[i] < 0 || from[i] >= sourceDocument->GetPageCount() || to[i] < 0 || to[i] >= document_->GetPageCount()) {
      continue;
    }
    pages[static_cast<int>(to[i])] = static_cast<int>(from[i]);
  }
  COptionalContentMerger merger;
  merger.Merge(sourceDocument, document_, pages, ReadWideArgument(name));
  context_->RebuildOrderIndex();
  return true;
}

IPdfList* CPdfOptionalContent::GetPagesOfGroups(IPdfList* groups) {
  if (!groups) return nullptr;
  // One scan serves every group of the call.
  ScanPagesIfNeeded();
  std::vector<IPdfUnknown*> objects = GatherListObjects(groups, pdf_api_limits::kMaxListItems);
  std::vector<uint64_t> lists;
  bool failed = false;
  for (IPdfUnknown* object : objects) {
    if (!failed) {
      CPdfOptionalContentGroup* own = GetOptionalContentNode(object);
      IPdfList* pages = NewPageList(own ? own->GetGroupDict() : nullptr);
      if (pages) {
        lists.push_back(PdfListItem(pages));
      } else {
        failed = true;
      }
    }
    if (object) object->Release();
  }
  IPdfList* outer = failed ? nullptr : new (std::nothrow) CPdfList<PdfListFlavour::kOwnedInterfaces>(lists);
  if (!outer) {
    for (uint64_t item : lists) PdfListObject<IPdfUnknown>(item)->Release();
  }
  return outer;
}

void CPdfOptionalContent::SetPageScanMode(uint32_t mode) { scanMode_ = mode; }
