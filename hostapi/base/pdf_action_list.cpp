#include "hostapi/base/pdf_action_list.h"

#include <list>
#include <new>
#include <vector>

#include "hostapi/base/pdf_actions.h"
#include "hostapi/base/pdf_list_of.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/object/pdfium_dictionary.h"

IPdfActionList* WrapAction(const CActionDict& action, CEngineDocument* document) {
  std::list<IPdfActionBase*> elements;
  for (const CActionDict& record : CollectActionChain(action)) {
    CPdfiumDictionary* dict = record.GetDict();
    if (!dict) continue;
    const int32_t code = ActionTypeOf(dict);
    std::unique_ptr<CPdfiumDictionary> copy = CopyActionDict(dict);
    if (!copy) continue;
    if (IPdfActionBase* object = MakeActionObject(code, std::move(copy), document)) elements.push_back(object);
  }
  auto* list = new (std::nothrow) CPdfActionList(kPdfActionListId, std::move(elements));
  if (!list) {
    for (IPdfActionBase* element : elements) element->Release();
  }
  return list;
}

std::unique_ptr<CPdfiumDictionary> UnwrapAction(IPdfActionList* list) {
  if (!list) return nullptr;
  IPdfActionEnumerator* enumerator = list->GetEnumerator();
  if (!enumerator) return nullptr;
  std::vector<std::unique_ptr<CPdfiumDictionary>> copies;
  while (enumerator->MoveNext()) {
    IPdfActionBase* element = enumerator->GetCurrent();
    if (!element) continue;
    if (element->GetKind() <= kPdfActionJavaScript) {
      if (CPdfiumDictionary* dict = ActionDictOf(element)) {
        if (auto copy = CopyActionDict(dict)) copies.push_back(std::move(copy));
      }
    }
    element->Release();
  }
  enumerator->Release();
  if (copies.empty()) return nullptr;
  for (size_t i = copies.size() - 1; i > 0; --i) {
    copies[i - 1]->SetFor("Next", std::move(copies[i]));
  }
  return std::move(copies.front());
}
