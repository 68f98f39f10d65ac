// The form model's FDF exchange and its field value listing.

#include <set>
#include <string>

#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/annot/engine/progress_adapter.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/object_cloner.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_fdf_document.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"

namespace {

CPdfiumDictionary* FdfDictOf(const CPdfiumFdfDocument* fdf) {
  CPdfiumDictionary* root = fdf == nullptr ? nullptr : fdf->GetRoot();
  return root == nullptr ? nullptr : root->GetDictFor("FDF");
}

// Annotations that travel through FDF: markup annotations and pop-ups,
// not links, watermarks or widgets (widgets belong to the fields, which
// travel in Fields).
bool ExportedToFdf(uint32_t code) { return code != kAnnotLink && code != kAnnotWatermark && code != kAnnotWidget; }

}  // namespace

std::unique_ptr<CPdfiumFdfDocument> CFormModel::ExportFdf(const CPdfiumWideString& pdfPath, bool simpleFileSpec) {
  if (!m_platformForm) return nullptr;
  std::unique_ptr<CPdfiumFdfDocument> fdf = m_platformForm->ExportToFdf(pdfPath, simpleFileSpec);
  if (!fdf || !ExportAnnotsToFdf(fdf.get())) return nullptr;
  return fdf;
}

std::unique_ptr<CPdfiumFdfDocument> CFormModel::ExportFdfFields(const CPdfiumWideString& pdfPath,
                                                                const FieldList& fields, bool include,
                                                                bool simpleFileSpec) {
  if (!m_platformForm) return nullptr;
  std::vector<CPdfiumFormField*> platformFields;
  ToPlatformFieldArray(fields, &platformFields);
  std::unique_ptr<CPdfiumFdfDocument> fdf = m_platformForm->ExportToFdf(pdfPath, platformFields, include, simpleFileSpec);
  if (!fdf || !ExportAnnotsToFdf(fdf.get())) return nullptr;
  return fdf;
}

bool CFormModel::ExportAnnotsToFdf(CPdfiumFdfDocument* fdf) {
  if (fdf == nullptr || m_document == nullptr) return false;
  if (!m_exportAnnotsToFdf) return true;
  CPdfiumDictionary* fdfDict = FdfDictOf(fdf);
  if (fdfDict == nullptr) return false;
  CPdfiumArray* annots = fdfDict->SetNewFor<CPdfiumArray>("Annots");
  CloneNumberMap map;
  CloneOptions options;
  for (int pageIndex = 0; pageIndex < m_document->GetPageCount(); ++pageIndex) {
    std::shared_ptr<CEnginePage> page = m_document->GetPage(pageIndex);
    if (!page) return false;
    CPageAnnotList* list = page->GetAnnotList();
    if (list == nullptr) continue;
    for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
      CAnnotHandle* annot = list->GetAnnotAt(i);
      if (annot == nullptr || annot->GetDict() == nullptr || !ExportedToFdf(GetAnnotSubtypeCodeOfHandle(annot))) {
        continue;
      }
      PdfObjectPtr copy = CObjectCloner(annot->GetDict()).Clone(fdf, options, &map);
      if (!copy || !copy->IsDictionary()) continue;
      copy->AsDictionary()->SetNewFor<CPdfiumNumber>("Page", pageIndex);
      copy->AsDictionary()->RemoveFor("P");
      if (copy->IsDirect()) {
        annots->Append(copy.release());
      } else {
        annots->Append(copy.get(), fdf);
        (void)copy.release();  // owned by the FDF document's list
      }
    }
  }
  return true;
}

bool CFormModel::FdfHasFields(const CPdfiumFdfDocument* fdf) {
  CPdfiumDictionary* fdfDict = FdfDictOf(fdf);
  return fdfDict != nullptr && fdfDict->GetArrayFor("Fields") != nullptr;
}

namespace {

constexpr int kFdfTextField = 6;
constexpr int kMaxFdfFieldDepth = 32;

std::string Utf8Of(const CPdfiumWideString& text) {
  const CPdfiumByteString bytes = text.ToUTF8();
  return std::string(bytes.AsView());
}

// The first field of the FDF's Fields (below `prefix`) that `model` cannot
// take: not in the form, or a text value longer than its field's MaxLen.
std::string FindUnknownFdfField(CFormModel* model, const CPdfiumArray* fields, const std::wstring& prefix, int depth) {
  for (size_t i = 0; fields != nullptr && depth < kMaxFdfFieldDepth && i < fields->GetCount(); ++i) {
    const CPdfiumDictionary* field = fields->GetDictAt(i);
    if (field == nullptr) continue;
    const std::wstring part = field->GetUnicodeTextFor("T").ToStdWString();
    const std::wstring name = prefix.empty() ? part : part.empty() ? prefix : prefix + L"." + part;
    if (const CPdfiumArray* kids = field->GetArrayFor("Kids")) {
      std::string problem = FindUnknownFdfField(model, kids, name, depth + 1);
      if (!problem.empty()) return problem;
      continue;
    }
    if (name.empty()) continue;
    const CFormModel::FieldList matches = model->FindFieldsByName(CPdfiumWideString(name));
    if (matches.empty()) return "the field \"" + Utf8Of(CPdfiumWideString(name)) + "\" is not in the document";
    if (matches.size() != 1 || !matches[0] || matches[0]->GetFieldType() != kFdfTextField) continue;
    const int maxLength = matches[0]->GetMaxLength();
    const CPdfiumWideString value = field->GetUnicodeTextFor("V");
    if (maxLength > 0 && value.ToStdWString().size() > static_cast<size_t>(maxLength))
      return "the value of field \"" + Utf8Of(CPdfiumWideString(name)) + "\" has " +
             std::to_string(value.ToStdWString().size()) + " characters, but the field takes at most " +
             std::to_string(maxLength);
  }
  return std::string();
}

}  // namespace

bool CFormModel::ImportFdf(const CPdfiumFdfDocument* fdf) {
  if (fdf == nullptr) return false;
  m_importProblem.clear();
  // An item naming a page or field the document lacks fails the import
  // before anything is applied.
  if (CPdfiumDictionary* fdfDict = FdfDictOf(fdf)) {
    std::string problem = m_platformForm ? FindUnknownFdfField(this, fdfDict->GetArrayFor("Fields"), L"", 0)
                                         : std::string();
    const CPdfiumArray* annots = fdfDict->GetArrayFor("Annots");
    const int pages = m_document != nullptr ? m_document->GetPageCount() : 0;
    for (size_t i = 0; problem.empty() && annots != nullptr && i < annots->GetCount(); ++i) {
      const CPdfiumDictionary* source = annots->GetDictAt(i);
      if (source == nullptr) continue;
      const uint32_t code = GetAnnotSubtypeCode(source);
      if (code == kAnnotWidget || code == kAnnotPopup) continue;
      const int page = static_cast<int>(source->GetNumberFor("Page", 0));
      if (page >= 0 && page < pages) continue;
      problem = "annotation " + std::to_string(i + 1) + " (" + std::string(source->GetNameFor("Subtype").AsView()) +
                ") is for page " + std::to_string(page + 1) + " (Page " + std::to_string(page) +
                "), but the document has " + std::to_string(pages) + (pages == 1 ? " page" : " pages");
    }
    if (!problem.empty()) {
      m_importProblem = problem;
      return false;
    }
  }
  if (m_platformForm && FdfHasFields(fdf) && !m_platformForm->ImportFromFdf(fdf, false)) return false;
  return ImportAnnotsFromFdf(fdf);
}

bool CFormModel::ImportAnnotsFromFdf(const CPdfiumFdfDocument* fdf) {
  CPdfiumDocument* pdf = GetPdfDocument();
  if (fdf == nullptr || m_document == nullptr || pdf == nullptr) return false;
  CPdfiumDictionary* fdfDict = FdfDictOf(fdf);
  if (fdfDict == nullptr) return false;
  CPdfiumArray* annots = fdfDict->GetArrayFor("Annots");
  if (annots == nullptr) return true;
  CloneNumberMap map;
  CloneOptions options;
  for (size_t i = 0; i < annots->GetCount(); ++i) {
    CPdfiumDictionary* source = annots->GetDictAt(i);
    if (source == nullptr) continue;
    uint32_t code = GetAnnotSubtypeCode(source);
    // Widgets come back with their fields; pop-ups with their parents.
    if (code == kAnnotWidget || code == kAnnotPopup) continue;
    int pageIndex = static_cast<int>(source->GetNumberFor("Page", 0));
    std::shared_ptr<CEnginePage> page = pageIndex >= 0 ? m_document->GetPage(pageIndex) : nullptr;
    if (!page) continue;
    PdfObjectPtr copy = CObjectCloner(source).Clone(pdf, options, &map);
    if (!copy || !copy->IsDictionary()) continue;
    CPdfiumDictionary* dict = copy->AsDictionary();
    if (copy->IsDirect()) {
      uint32_t number = pdf->AddIndirectObject(copy.get());
      if (number == 0) continue;
    }
    (void)copy.release();  // the document's object list owns it now
    dict->RemoveFor("Page");
    if (CPdfiumDictionary* popup = dict->GetDictFor("Popup")) popup->RemoveFor("Page");
    CAnnotHandle* handle = NewAnnotHandle(new CPdfiumAnnot(dict, pdf), true);
    CPageAnnotList* list = page->GetAnnotList();
    if (list == nullptr || list->InsertAnnot(handle, pdf, false) < 0) {
      DestroyAnnotHandle(handle);
      return false;
    }
  }
  return true;
}

bool CFormModel::ListFieldValues(int mode, std::vector<FieldValueEntry>* out, CProgressAdapter* progress) {
  if (!m_platformForm || m_document == nullptr || out == nullptr) return false;
  if (mode == 1) {
    int count = m_document->GetPageCount();
    if (progress != nullptr) progress->SetRange(0.0f, static_cast<float>(count));
    std::set<const CPdfiumFormField*> listed;
    for (int pageIndex = 0; pageIndex < count; ++pageIndex) {
      if (progress != nullptr) progress->SetPosition(static_cast<float>(pageIndex));
      std::shared_ptr<CEnginePage> page = m_document->GetPage(pageIndex);
      CPageAnnotList* list = page ? page->GetAnnotList() : nullptr;
      if (list == nullptr) continue;
      for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
        CAnnotHandle* annot = list->GetAnnotAt(i);
        if (annot == nullptr || annot->GetDict() == nullptr) continue;
        CPdfiumWideString name = CPdfiumFormField::GetFullNameOf(annot->GetDict());
        if (name.IsEmpty() || m_platformForm->CountFields(name) == 0) continue;
        CPdfiumFormField* field = m_platformForm->GetField(0, name);
        if (field == nullptr || !listed.insert(field).second) continue;
        out->push_back({name, field->GetValue()});
      }
    }
  } else if (mode == 0) {
    std::vector<CPdfiumWideString> names = m_platformForm->GetAllFieldNames();
    if (progress != nullptr) progress->SetRange(0.0f, static_cast<float>(names.size()));
    for (size_t n = 0; n < names.size(); ++n) {
      if (progress != nullptr) progress->SetPosition(static_cast<float>(n));
      size_t count = m_platformForm->CountFields(names[n]);
      for (size_t k = 0; k < count; ++k) {
        CPdfiumFormField* field = m_platformForm->GetField(k, names[n]);
        if (field != nullptr) out->push_back({field->GetMappingName(), field->GetValue()});
      }
    }
  }
  return true;
}
