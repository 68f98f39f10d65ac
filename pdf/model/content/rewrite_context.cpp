/*
 * Keeps the stack of graphics states for a rewrite and gives objects their resource names. The
 * stack starts from the caller's states or from one default set and is never left empty, because
 * InForce reads its last element. RealizeResource first runs PrepareResources, which finds or
 * makes the resource dictionary once and indexes the names that indirect objects already have. New
 * entries join the same maps, so later requests for an object find the name it was given.
 */
#include "pdf/model/content/rewrite_context.h"

#include "pdf/model/content/content_limits.h"
#include "pdf/model/content/content_resources.h"
#include "pdf/model/content/content_syntax.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/page/pdfium_page_objects.h"

namespace {

constexpr const char* kTypeNames[] = {"", "ColorSpace", "ExtGState", "Font", "XObject", "Shading", "Properties"};

}  // namespace

CRewriteContext::CRewriteContext(CPdfiumPageObjects* holder, bool isForm, const RewriteStateStack* stateStack)
    : holder_(holder), isForm_(isForm), singleObject_(holder && holder->GetCount() == 1) {
  if (stateStack && !stateStack->empty()) {
    states_ = *stateStack;
  } else {
    auto base = std::make_shared<CPdfiumGraphicStates>();
    base->DefaultStates();
    base->clipPath.SetNull();
    states_.push_back(std::move(base));
  }
}

CPdfiumDocument* CRewriteContext::GetDocument() const { return holder_ ? holder_->GetDocument() : nullptr; }

void CRewriteContext::PushState() { states_.push_back(std::make_shared<CPdfiumGraphicStates>(*states_.back())); }

void CRewriteContext::PopState() {
  // The last set stays, so a surplus pop has no effect.
  if (states_.size() > 1) states_.pop_back();
}

CPdfiumMatrix CRewriteContext::GetTransformation() { return InForce().generalState.GetMatrix(); }

void CRewriteContext::SetTransformation(const CPdfiumMatrix& m) {
  // Without a general state GetMatrix reports identity, so equality alone does not show that a
  // state exists. Setting identity on a missing state therefore goes on to SetMatrix.
  if (InForce().generalState.GetMatrix() == m && InForce().generalState.HasRef()) return;
  InForce().generalState.SetMatrix(m);
}

int CRewriteContext::TypeIndex(std::string_view typeName) {
  for (int i = 1; i < 7; ++i) {
    if (typeName == kTypeNames[i]) return i;
  }
  return 0;
}

CPdfiumDictionary* CRewriteContext::PrepareResources() {
  if (resourcesPrepared_) return resources_;
  CPdfiumDocument* document = GetDocument();
  if (!document) return nullptr;
  // Set before the lookup, so the outcome, even a failed creation, is kept for later calls.
  // Without a document the flag stays clear and the next call tries again.
  resourcesPrepared_ = true;
  CPdfiumDictionary* dict = holder_->GetDict();
  resources_ = dict ? dict->GetDictFor("Resources") : nullptr;
  if (!resources_) {
    resources_ = document->NewIndirect<CPdfiumDictionary>();
    resourcesCreated_ = resources_ != nullptr;
    return resources_;
  }
  for (int type = 1; type < 7; ++type) {
    const CPdfiumDictionary* subdict = resources_->GetDictFor(kTypeNames[type]);
    if (!subdict) continue;
    for (size_t i = 0; i < subdict->GetCount(); ++i) {
      const CPdfiumObject* value = subdict->GetValueAt(i);
      const CPdfiumObject* target = value ? value->GetDirect() : nullptr;
      if (value && value->IsReference() && target && !target->IsDirect()) {
        // emplace keeps the first name when one object is listed twice under a type: with F1 and
        // F2 both referring to object 12, the one met first is used.
        nameMaps_[type].emplace(target->GetObjNum(), subdict->GetKeyAt(i));
      }
    }
  }
  return resources_;
}

CPdfiumByteString CRewriteContext::RealizeResource(CPdfiumObject* object, std::string_view typeName) {
  CPdfiumDocument* document = GetDocument();
  if (!document || !object) return {};
  CPdfiumDictionary* resources = PrepareResources();
  if (!resources) return {};
  CPdfiumDictionary* subdict = resources->GetDictFor(typeName);
  if (!subdict) subdict = resources->SetNewFor<CPdfiumDictionary>(typeName);
  const int type = TypeIndex(typeName);
  const auto directKey = std::make_pair(static_cast<const CPdfiumObject*>(object), type);
  // A direct object has no number of its own to look up, so its address serves as the key. That
  // key means something only while the object stays alive.
  if (object->IsDirect()) {
    if (auto it = directNames_.find(directKey); it != directNames_.end()) return it->second;
  } else if (auto it = nameMaps_[type].find(object->GetObjNum()); it != nameMaps_[type].end()) {
    return it->second;
  }
  CPdfiumObject* stored = nullptr;
  const CPdfiumByteString key = AddNewResource(document, subdict, object, typeName, "RQ", &counters_, &stored);
  if (key.IsEmpty()) return {};
  // The map takes the number of the object that was stored, so a later request made with that
  // stored object finds this name too.
  nameMaps_[type][stored->GetObjNum()] = key;
  if (object->IsDirect()) directNames_[directKey] = key;
  return key;
}
