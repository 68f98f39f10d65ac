#include "platform/pdf/page/pdfium_page_objects.h"

#include <utility>

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_content_parser.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_origins.h"

CPdfiumPageObjects::CPdfiumPageObjects(CPdfiumDocument* document, CPdfiumDictionary* dict,
                                       CPdfiumDictionary* resources, CPdfiumDictionary* parentResources,
                                       CPdfiumDictionary* pageResources)
    : document_(document),
      dict_(dict),
      resources_(resources),
      parentResources_(parentResources),
      pageResources_(pageResources) {}

CPdfiumPageObjects::~CPdfiumPageObjects() {
  parser_.reset();
  RemoveAll();
}

PdfiumObjectPosition CPdfiumPageObjects::GetPositionByIndex(size_t index) const {
  if (index >= count_) return nullptr;
  if (index < count_ / 2) {
    PdfiumObjectPosition pos = head_;
    while (index--) pos = pos->next;
    return pos;
  }
  PdfiumObjectPosition pos = tail_;
  for (size_t i = count_ - 1; i > index; --i) pos = pos->prev;
  return pos;
}

size_t CPdfiumPageObjects::IndexOf(const CPdfiumPageObject* object) const {
  size_t index = 0;
  for (PdfiumObjectPosition pos = head_; pos; pos = pos->next, ++index) {
    if (pos->object == object) return index;
  }
  return count_;
}

PdfiumObjectPosition CPdfiumPageObjects::Find(const CPdfiumPageObject* object) const {
  for (PdfiumObjectPosition pos = head_; pos; pos = pos->next) {
    if (pos->object == object) return pos;
  }
  return nullptr;
}

PdfiumObjectPosition CPdfiumPageObjects::Link(CPdfiumPageObjectNode* node, PdfiumObjectPosition after) {
  node->prev = after;
  node->next = after ? after->next : head_;
  if (node->next) {
    node->next->prev = node;
  } else {
    tail_ = node;
  }
  if (after) {
    after->next = node;
  } else {
    head_ = node;
  }
  ++count_;
  return node;
}

PdfiumObjectPosition CPdfiumPageObjects::InsertAfter(PdfiumObjectPosition pos, CPdfiumPageObject* object) {
  if (!object) return nullptr;
  return Link(new CPdfiumPageObjectNode{nullptr, nullptr, object}, pos ? pos : tail_);
}

PdfiumObjectPosition CPdfiumPageObjects::InsertBefore(PdfiumObjectPosition pos, CPdfiumPageObject* object) {
  if (!object) return nullptr;
  return Link(new CPdfiumPageObjectNode{nullptr, nullptr, object}, pos ? pos->prev : tail_);
}

PdfiumObjectPosition CPdfiumPageObjects::AddHead(CPdfiumPageObject* object) {
  if (!object) return nullptr;
  return Link(new CPdfiumPageObjectNode{nullptr, nullptr, object}, nullptr);
}

PdfiumObjectPosition CPdfiumPageObjects::AddTail(CPdfiumPageObject* object) {
  if (!object) return nullptr;
  return Link(new CPdfiumPageObjectNode{nullptr, nullptr, object}, tail_);
}

PdfiumObjectPosition CPdfiumPageObjects::AddTail(std::unique_ptr<CPdfiumPageObject> object) {
  PdfiumObjectPosition pos = AddTail(object.get());
  if (pos) object.release();
  return pos;
}

CPdfiumPageObject* CPdfiumPageObjects::Unlink(PdfiumObjectPosition pos) {
  if (!pos) return nullptr;
  if (pos->prev) {
    pos->prev->next = pos->next;
  } else {
    head_ = pos->next;
  }
  if (pos->next) {
    pos->next->prev = pos->prev;
  } else {
    tail_ = pos->prev;
  }
  --count_;
  CPdfiumPageObject* object = pos->object;
  delete pos;
  return object;
}

void CPdfiumPageObjects::DestroyRemoved(CPdfiumPageObject* object) const {
  if (owns_ && deleteRemoved_) delete object;
}

bool CPdfiumPageObjects::Remove(PdfiumObjectPosition pos) {
  if (!pos) return false;
  DestroyRemoved(Unlink(pos));
  return true;
}

CPdfiumPageObject* CPdfiumPageObjects::Replace(PdfiumObjectPosition pos, CPdfiumPageObject* object) {
  if (!pos) return nullptr;
  CPdfiumPageObject* old = pos->object;
  pos->object = object;
  if (owns_ && deleteRemoved_) {
    delete old;
    return nullptr;
  }
  return old;
}

CPdfiumTextOrigins& CPdfiumPageObjects::GetTextOrigins() {
  if (!textOrigins_) textOrigins_ = std::make_unique<CPdfiumTextOrigins>();
  return *textOrigins_;
}

void CPdfiumPageObjects::RemoveAll() {
  if (textOrigins_) textOrigins_->Clear();
  CPdfiumPageObjectNode* node = head_;
  head_ = tail_ = nullptr;
  count_ = 0;
  while (node) {
    CPdfiumPageObjectNode* next = node->next;
    if (owns_) delete node->object;
    delete node;
    node = next;
  }
}

bool CPdfiumPageObjects::SwapObjectLists(CPdfiumPageObjects* a, CPdfiumPageObjects* b) {
  if (!a || !b) return false;
  std::swap(a->head_, b->head_);
  std::swap(a->tail_, b->tail_);
  std::swap(a->count_, b->count_);
  std::swap(a->owns_, b->owns_);
  std::swap(a->textOrigins_, b->textOrigins_);
  return true;
}

std::unique_ptr<CPdfiumPageObjects> CPdfiumPageObjects::MakeNonOwningCopy() const {
  auto copy = std::make_unique<CPdfiumPageObjects>(document_, dict_, resources_, parentResources_, pageResources_);
  copy->bbox_ = bbox_;
  copy->transparency_ = transparency_;
  copy->owns_ = false;
  copy->deleteRemoved_ = false;
  copy->parseState_ = IsParsed() ? PdfiumParseState::kParsed : PdfiumParseState::kNotParsed;
  for (PdfiumObjectPosition pos = head_; pos; pos = pos->next) copy->AddTail(pos->object);
  return copy;
}

void CPdfiumPageObjects::CopyParseState(const CPdfiumPageObjects& source) {
  if (parser_) return;
  parseState_ = source.IsParsed() ? PdfiumParseState::kParsed : PdfiumParseState::kNotParsed;
}

bool CPdfiumPageObjects::ContinueParse(IPdfiumPause* pause) {
  if (parseState_ != PdfiumParseState::kParsing) return true;
  if (parser_ && !parser_->Continue(pause)) return false;
  stoppedEarly_ = parser_ && parser_->StoppedEarly();
  parser_.reset();
  SetParsed();
  return true;
}

void CPdfiumPageObjects::SetParsed() {
  parseState_ = PdfiumParseState::kParsed;
  OnParsed();
}

void CPdfiumPageObjects::ClearParsedContent() {
  parser_.reset();
  stoppedEarly_ = false;
  RemoveAll();
  parseState_ = PdfiumParseState::kNotParsed;
}

void CPdfiumPageObjects::StartParse(std::unique_ptr<CPdfiumContentParser> parser) {
  parser_ = std::move(parser);
  parseState_ = PdfiumParseState::kParsing;
}

int CPdfiumPageObjects::TransparencyFromGroup(const CPdfiumDictionary* group) {
  if (!group || group->GetNameFor("S") != "Transparency") return 0;
  int flags = kTransparencyGroup;
  if (group->GetBooleanFor("I")) flags |= kTransparencyIsolated;
  if (group->GetBooleanFor("K")) flags |= kTransparencyKnockout;
  return flags;
}

CPdfiumRect CPdfiumPageObjects::CalcBoundingBox() const {
  CPdfiumRect box;
  bool first = true;
  for (PdfiumObjectPosition pos = head_; pos; pos = pos->next) {
    if (!pos->object) continue;
    CPdfiumRect objectBox = pos->object->GetBBox();
    if (first) {
      box = objectBox;
      box.Normalize();
      first = false;
    } else {
      box.Union(objectBox);
    }
  }
  return box;
}
