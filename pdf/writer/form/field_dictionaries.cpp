/*
 * Builds form and field dictionaries and reads the writer's type code back from them. FT alone
 * does not settle the type: buttons and choices are split further by bits in Ff, so the flags set
 * by NewFieldDictionary must agree with those tested in GetFieldTypeCode. The widget test adds
 * checks on the annotation entries before it asks for the field type.
 */
#include "pdf/writer/form/field_dictionaries.h"

#include <cstring>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/dict_keys.h"
#include "pdf/writer/writer_errors.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

constexpr int32_t kRadioFlag = 0x8000;
constexpr int32_t kPushButtonFlag = 0x10000;
constexpr int32_t kComboFlag = 0x20000;
// Holds kRadioFlag plus 0x4000, so a field made with it reads back as a radio button.
constexpr int32_t kRadioNoToggleFlags = 0xC000;

int32_t IntegerValue(const CWriterObject& value) {
  const CPdfiumObject* object = value.GetResolvedObject();
  // Anything but a number counts as 0, so a missing or malformed Ff means that no flag is set.
  return object && object->IsNumber() ? object->AsNumber()->GetInteger() : 0;
}

}  // namespace

CWriterObject NewAcroFormDictionary() {
  CWriterObject form = MakeDictionaryChecked();
  acroform_keys::Fields(form).Set(MakeArrayChecked());
  return form;
}

CWriterObject NewFieldDictionary(uint32_t typeCode, const CWriterObject& name) {
  // Qualified names are split at full stops when a field is looked up, so a partial name
  // containing one could never be matched.
  if (std::strchr(GetNameOrStringText(name), '.')) ThrowWriterError(writer_errors::kBadException);
  CWriterObject field = MakeDictionaryChecked();
  switch (typeCode) {
    // No Ff is written: a "Btn" without flags reads back as a check box, just as a "Ch" without
    // flags reads back as a list box.
    case kWriterFieldCheckBox: field_keys::FT(field).SetName("Btn"); break;
    case kWriterFieldRadioButton:
      field_keys::FT(field).SetName("Btn");
      field_keys::Ff(field).SetInteger(kRadioNoToggleFlags);
      break;
    case kWriterFieldPushButton:
      field_keys::FT(field).SetName("Btn");
      field_keys::Ff(field).SetInteger(kPushButtonFlag);
      break;
    case kWriterFieldText: field_keys::FT(field).SetName("Tx"); break;
    case kWriterFieldComboBox:
      field_keys::FT(field).SetName("Ch");
      field_keys::Ff(field).SetInteger(kComboFlag);
      break;
    case kWriterFieldListBox: field_keys::FT(field).SetName("Ch"); break;
    case kWriterFieldSignature: field_keys::FT(field).SetName("Sig"); break;
    default: field_keys::Kids(field).Set(MakeArrayChecked()); break;
  }
  field_keys::T(field).Set(name);
  return field;
}

CWriterObject GetItemWithFallback(const CWriterObject& dictionary, const char* key, const char* fallbackPath) {
  CWriterObject value = dictionary.GetDictElement(key);
  if (value.HasObject()) return value;
  return dictionary.GetByPath(fallbackPath);
}

WriterFieldType GetFieldTypeCode(const CWriterObject& dictionary) {
  const char* type = GetNameOrStringText(GetItemWithFallback(dictionary, "FT", "Parent/FT"));
  // FT and Ff fall back separately, so a widget may carry its own flags and still take its type
  // from the parent.
  const int32_t flags = IntegerValue(GetItemWithFallback(dictionary, "Ff", "Parent/Ff"));
  if (std::strcmp(type, "Btn") == 0) {
    // The push button flag is tested first and wins when both are set: 0x18000 gives a push
    // button, 0x8000 a radio button and 0 a check box.
    if (flags & kPushButtonFlag) return kWriterFieldPushButton;
    return (flags & kRadioFlag) ? kWriterFieldRadioButton : kWriterFieldCheckBox;
  }
  if (std::strcmp(type, "Tx") == 0) {
    // A text field with a PMD entry is reported as no known type.
    return dictionary.GetDictElement("PMD").HasObject() ? kWriterFieldNone : kWriterFieldText;
  }
  if (std::strcmp(type, "Ch") == 0) return (flags & kComboFlag) ? kWriterFieldComboBox : kWriterFieldListBox;
  if (std::strcmp(type, "Sig") == 0) return kWriterFieldSignature;
  return kWriterFieldNone;
}

WriterFieldType GetWidgetFieldTypeCode(const CWriterObject& annotation) {
  CWriterObject type = annot_keys::Type(annotation).Get();
  // A missing Type is accepted, but one with another name is not. Subtype has no such allowance
  // and must read "Widget".
  if (type.HasObject() && std::strcmp(GetNameOrStringText(type), "Annot") != 0) return kWriterFieldNone;
  if (std::strcmp(GetNameOrStringText(widget_keys::Subtype(annotation).Get()), "Widget") != 0) {
    return kWriterFieldNone;
  }
  return GetFieldTypeCode(annotation);
}
