#include "pdf/model/pdf_optimizer.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "pdf/model/content/content_stream_rewriter.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/reachable_objects.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_page_data.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

bool NameOrStringEquals(const CPdfiumDictionary* dict, std::string_view key, std::string_view text) {
  const CPdfiumObject* value = dict ? dict->GetDirectObjectFor(key) : nullptr;
  return value && (value->IsName() || value->IsString()) && value->GetString() == text;
}

bool IsStructureStream(const CPdfiumObject* object) {
  const CPdfiumStream* stream = object ? object->AsStream() : nullptr;
  if (!stream) return false;
  const CPdfiumByteString type = stream->GetDict()->GetNameFor("Type");
  return type == "ObjStm" || type == "XRef";
}

}  // namespace

CPdfOptimizer::CPdfOptimizer(CEngineDocument* document)
    : engine_(document),
      document_(document ? document->GetPdfDocument() : nullptr),
      rewritten_(std::make_shared<std::set<uint32_t>>()) {}

CPdfOptimizer::~CPdfOptimizer() = default;

uint32_t CPdfOptimizer::FindUnusedObjects() {
  if (!document_) return 0;
  unused_.clear();
  CPdfiumParser* parser = document_->GetParser();
  if (!parser || !parser->GetTrailer()) return 0;
  const uint32_t last = document_->GetLastObjNum();
  std::vector<uint8_t> marks(static_cast<size_t>(last) + 1, 0);
  std::unordered_set<uint32_t> visited;
  auto seen = [&](uint32_t number) { return !visited.insert(number).second; };
  auto mark = [&](uint32_t number) {
    if (number != 0 && number <= last) marks[number] = 1;
  };
  WalkReachableObjects(parser->GetTrailer(), seen, mark);
  // The pages the document shows are in use even where the trailer does
  // not reach them: a repaired file may find them past an unreadable page
  // tree node.
  for (int index = 0; index < document_->GetPageCount(); ++index) {
    const CPdfiumDictionary* page = document_->GetPageDictionary(index);
    if (!page) continue;
    const uint32_t number = page->GetObjNum();
    if (number != 0 && seen(number)) continue;
    mark(number);
    WalkReachableObjects(page, seen, mark);
  }
  for (uint32_t number = 1; number <= last; ++number) {
    if (marks[number]) continue;
    const CPdfiumObject* object = document_->GetOrParseIndirectObject(number);
    if (!object || IsStructureStream(object)) continue;
    unused_.push_back(number);
  }
  return static_cast<uint32_t>(unused_.size());
}

bool CPdfOptimizer::RemoveUnusedObjects() {
  FindUnusedObjects();
  CPdfiumParser* parser = document_ ? document_->GetParser() : nullptr;
  // The document's caches key fonts, images and colour spaces by their
  // objects: entries no page uses go first, so that none outlives the
  // object it was made from.
  if (!unused_.empty()) {
    if (CPdfiumPageData* cache = document_->GetPageData()) cache->ReleaseUnused();
  }
  for (uint32_t number : unused_) {
    document_->DeleteIndirectObject(number);
    if (parser) parser->GetCrossRef().SetFree(number);
  }
  unused_.clear();
  return true;
}

void CPdfOptimizer::StripMetadata() {
  CPdfiumParser* parser = document_ ? document_->GetParser() : nullptr;
  if (!parser || !parser->GetTrailer()) return;
  std::unordered_set<uint32_t> seen;
  auto isMetadataSeen = [&](uint32_t number) { return seen.count(number) != 0; };
  auto stripMetadataEntry = [&](uint32_t number) {
    CPdfiumObject* object = document_->GetOrParseIndirectObject(number);
    CPdfiumDictionary* dict = object ? object->GetDict() : nullptr;
    const CPdfiumObject* metadata = dict ? dict->GetDirectObjectFor("Metadata") : nullptr;
    const CPdfiumStream* stream = metadata ? metadata->AsStream() : nullptr;
    if (stream && NameOrStringEquals(stream->GetDict(), "Type", "Metadata") &&
        NameOrStringEquals(stream->GetDict(), "Subtype", "XML")) {
      // A null value: the entry reads as absent.
      dict->SetFor("Metadata", std::make_unique<CPdfiumNull>());
      dict->MarkModified();
    }
    seen.insert(number);
  };
  WalkReachableObjects(parser->GetTrailer(), isMetadataSeen, stripMetadataEntry);
}

bool CPdfOptimizer::RewritePageContent(CPdfiumPage* page, bool recurseForms) {
  if (!document_ || !page) return false;
  CContentStreamRewriter rewriter(page, false);
  auto shared = std::make_shared<std::set<uint32_t>>(*rewritten_);
  rewriter.SetFormSet(shared);
  rewriter.SetRecurseForms(recurseForms);
  const bool result = rewriter.Rewrite();
  if (result) rewritten_ = shared;
  return result;
}

bool RewriteFormContents(CPdfiumPageObjects* objects, bool recurseForms, std::vector<uint32_t>* rewritten) {
  if (!objects || !rewritten) return false;
  // A work list of form object lists; nesting is bounded by the forms the
  // list of rewritten streams lets through once each.
  std::vector<CPdfiumPageObjects*> pending = {objects};
  while (!pending.empty()) {
    CPdfiumPageObjects* list = pending.back();
    pending.pop_back();
    for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
      CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
      CPdfiumFormObject* formObject = object ? object->AsForm() : nullptr;
      if (!formObject) continue;
      CPdfiumForm* form = formObject->GetForm();
      if (!form || !form->GetStream()) return false;
      const uint32_t number = form->GetStream()->GetObjNum();
      if (std::find(rewritten->begin(), rewritten->end(), number) != rewritten->end()) continue;
      rewritten->push_back(number);
      CContentStreamRewriter rewriter(form, true);
      rewriter.SetRecurseForms(recurseForms);
      if (!rewriter.Rewrite()) return false;
      pending.push_back(form);
    }
  }
  return true;
}

void CountObjectReferences(const CPdfiumObject* object, std::map<uint32_t, uint32_t>* counts) {
  if (!counts) return;
  WalkReachableObjects(
      object,
      [&](uint32_t number) {
        auto [it, first] = counts->emplace(number, 1);
        if (!first) ++it->second;
        return !first;
      },
      [](uint32_t) {});
}
