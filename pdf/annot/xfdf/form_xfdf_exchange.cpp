/*
 * Carries form values and annotations between a form model and an XFDF file. Export gathers
 * everything into an XfdfDocumentData first, field entries and then one write handler per
 * annotation, and passes it to the writer in a single call. Import lets the reader parse the file
 * and place the annotations, with a callback that examines field entries, and sets the field
 * values only after the reader has succeeded. Fields are matched by full name in both directions.
 */
#include "pdf/annot/xfdf/form_xfdf_exchange.h"

#include "api/utf8_conversion.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_field.h"

namespace {

// Values of GetFieldType that are treated specially here.
constexpr int kPushButton = 1;
constexpr int kListBox = 5;
constexpr int kText = 6;
constexpr int kSignature = 7;

std::wstring OptionExportValue(const CFormFieldRecord* field, int index) {
  const CPdfiumFormField* platform = field->GetPlatformField();
  return platform == nullptr ? std::wstring() : platform->GetOptionValue(index).ToStdWString();
}

// A record without a platform field counts as having no options, so the loops over options do
// nothing for it.
int OptionCount(const CFormFieldRecord* field) {
  const CPdfiumFormField* platform = field->GetPlatformField();
  return platform == nullptr ? 0 : platform->CountOptions();
}

std::string Utf8(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

// Why the entry cannot be applied: its field does not exist, or its value
// is longer than the text field's MaxLen; empty when it can.
std::string CheckImportedField(CFormModel* model, const XfdfFieldValues& entry) {
  // Entries that the import loop passes over, such as nameless ones or names shared by several
  // fields, are no problem here either; only a name without any match is.
  if (entry.name.empty()) return std::string();
  const CFormModel::FieldList matches = model->FindFieldsByName(CPdfiumWideString(entry.name));
  if (matches.empty()) return "the field \"" + Utf8(entry.name) + "\" is not in the document";
  if (matches.size() != 1 || !matches[0] || matches[0]->GetFieldType() != kText || entry.values.empty())
    return std::string();
  const int maxLength = matches[0]->GetMaxLength();
  // A MaxLen of zero or less means no limit. With a limit of 5, a value of 5 characters passes and
  // one of 6 gives the message.
  if (maxLength <= 0 || entry.values[0].size() <= static_cast<size_t>(maxLength)) return std::string();
  return "the value of field \"" + Utf8(entry.name) + "\" has " + std::to_string(entry.values[0].size()) +
         " characters, but the field takes at most " + std::to_string(maxLength);
}

}  // namespace

void CollectXfdfFieldEntry(const CFormFieldRecord* field, std::vector<XfdfFieldValues>* out) {
  if (field == nullptr || out == nullptr) return;
  int type = field->GetFieldType();
  if (type == kSignature) return;
  XfdfFieldValues entry;
  entry.name = field->GetFieldFullName().ToStdWString();
  if (type == kListBox) {
    int count = OptionCount(field);
    for (int index : field->GetSelectedIndices()) {
      // The bounds test drops selected indices that no longer have an option behind them.
      if (index >= 0 && index < count) entry.values.push_back(OptionExportValue(field, index));
    }
  } else if (type != kPushButton) {
    // An empty value is still pushed, which keeps it apart from the push button's entry without
    // values.
    entry.values.push_back(field->GetFieldValue().ToStdWString());
  }
  out->push_back(std::move(entry));
}

bool ExportXfdf(CFormModel* model, const std::wstring& path, const std::wstring& href, bool includeAnnots,
                const CFormModel::FieldList& fields, bool onlyListed, bool flag) {
  if (model == nullptr || model->GetPlatformForm() == nullptr || model->GetDocument() == nullptr) return false;
  CEngineDocument* document = model->GetDocument();
  XfdfDocumentData data;
  data.sourcePath = href;
  data.exportOption = flag;
  if (onlyListed) {
    for (const auto& field : fields) CollectXfdfFieldEntry(field.get(), &data.fields);
  } else {
    // Here `fields` is a list of exclusions. Since names are compared and not records, one listed
    // record also excludes others of the same full name.
    for (const auto& field : model->GetFields()) {
      if (!field) continue;
      CPdfiumWideString name = field->GetFieldFullName();
      bool listed = false;
      for (const auto& other : fields) listed = listed || (other && other->GetFieldFullName() == name);
      if (!listed) CollectXfdfFieldEntry(field.get(), &data.fields);
    }
  }
  if (includeAnnots) {
    for (int pageIndex = 0; pageIndex < document->GetPageCount(); ++pageIndex) {
      std::shared_ptr<CEnginePage> page = document->GetPage(pageIndex);
      CPageAnnotList* list = page ? page->GetAnnotList() : nullptr;
      if (list == nullptr) continue;
      for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
        CAnnotHandle* annot = list->GetAnnotAt(i);
        uint32_t code = annot == nullptr ? 0u : static_cast<uint32_t>(GetAnnotSubtypeCodeOfHandle(annot));
        // Pop-ups are written by WriteXfdfAnnot inside the element of their parent; listing them
        // here would write them twice.
        if (annot == nullptr || code == kAnnotWidget || code == kAnnotPopup) continue;
        // The handler is null for subtypes that are not exchanged, such as links; these are left
        // out without failing the export.
        if (auto handler = MakeXfdfWriteHandler(annot, list, static_cast<uint32_t>(pageIndex))) {
          data.annots.push_back(handler);
        }
      }
    }
  }
  if (CPdfiumDocument* pdf = document->GetPdfDocument()) pdf->GetFileIdentifiers(&data.permanentId, &data.changingId);
  return WriteXfdfDocument(data, path);
}

bool ImportXfdf(CFormModel* model, const std::wstring& path) {
  if (model == nullptr || model->GetPlatformForm() == nullptr) return false;
  // Clears the message of an earlier import, so that after a success none remains.
  model->SetImportProblem(std::string());
  XfdfDocumentData data;
  std::string problem;
  const auto check = [model](const XfdfFieldValues& entry) { return CheckImportedField(model, entry); };
  if (!ReadXfdfDocument(&data, path, model->GetDocument(), &problem, check)) {
    model->SetImportProblem(problem);
    return false;
  }
  for (const XfdfFieldValues& entry : data.fields) {
    if (entry.name.empty()) continue;
    CFormModel::FieldList matches = model->FindFieldsByName(CPdfiumWideString(entry.name));
    // A name shared by several fields gives no way to choose between them, so it is skipped.
    if (matches.size() != 1 || !matches[0]) continue;
    CFormFieldRecord* field = matches[0].get();
    if (field->GetFieldType() == kListBox) {
      std::vector<int> selection;
      int count = OptionCount(field);
      // Walks the options, not the wanted values, so the selection comes out in option order: with
      // options A, B, C and wanted values C, A it is {0, 2}. Options with equal export values are
      // all selected, and wanted values without an option are ignored.
      for (int i = 0; i < count; ++i) {
        std::wstring value = OptionExportValue(field, i);
        for (const std::wstring& wanted : entry.values) {
          if (wanted == value) {
            selection.push_back(i);
            // Keeps an index from being added twice when the entry repeats a value.
            break;
          }
        }
      }
      // Also called with an empty selection, so an entry without matching values clears the list
      // box.
      field->SetSelectedIndices(selection);
    } else if (!entry.values.empty()) {
      field->SetFieldValue(CPdfiumWideString(entry.values[0]));
    }
  }
  return true;
}
