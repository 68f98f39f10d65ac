// Typed keys and the annotation subtype table.

#include "pdf/writer/dict_key.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pdf/writer/annot_subtype_table.h"
#include "pdf/writer/dict_keys.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/writer/thrown_text.h"

namespace {

using writer_test::ThrownText;

// A null argument leaves its entry out, which lets the cases tell a missing entry from one with
// the wrong name.
CWriterObject Annotation(const char* type, const char* subtype) {
  CWriterObject annotation = CWriterObject::NewDictionary();
  if (type) annotation.SetDictElement("Type", CWriterObject::NewName(type));
  if (subtype) annotation.SetDictElement("Subtype", CWriterObject::NewName(subtype));
  return annotation;
}

// IsPresent answers 0 for present and -1 for absent, so its result must not be used as a truth
// value. A key stays bound to its dictionary: the one title object sees each change made through
// it.
TEST(DictKey, GetSetPresenceAndRemoval) {
  CWriterObject info = CWriterObject::NewDictionary();
  CDictKey title = info_keys::Title(info);
  EXPECT_EQ(title.GetKind(), DictKeyKind::kTextString);
  // The kind belongs to the key group and not to the name alone: M is a date in a signature but a
  // text string in an annotation.
  EXPECT_EQ(signature_keys::M(info).GetKind(), DictKeyKind::kDate);
  EXPECT_EQ(annot_keys::M(info).GetKind(), DictKeyKind::kTextString);

  EXPECT_TRUE(title.Get().IsVoid());
  EXPECT_EQ(title.IsPresent(), -1);
  title.Set("Report");
  EXPECT_STREQ(GetNameOrStringText(title.Get()), "Report");
  EXPECT_EQ(title.IsPresent(), 0);
  title.Remove();
  EXPECT_EQ(title.IsPresent(), -1);

  // A dangling reference counts as present and is handed back as stored.
  field_keys::Parent(info).Set(CWriterObject::NewReference(99, nullptr));
  EXPECT_EQ(field_keys::Parent(info).IsPresent(), 0);
  EXPECT_TRUE(field_keys::Parent(info).Get().IsReference());

  field_keys::Ff(info).SetInteger(49152);
  field_keys::FT(info).SetName("Btn");
  EXPECT_STREQ(GetNameOrStringText(field_keys::FT(info).Get()), "Btn");

  // Reading through a key without a dictionary quietly gives an empty object. Writing is strict:
  // an empty value throws, and so does a target that is an array.
  EXPECT_TRUE(field_keys::FT(CWriterObject()).Get().IsEmpty());
  EXPECT_EQ(ThrownText([&] { title.Set(CWriterObject()); }), "empty object");
  EXPECT_EQ(ThrownText([&] { info_keys::Title(CWriterObject::NewArray()).Set("x"); }), "bad exception");
}

// The second line builds a new key from the same handle, so it finds the value only if the first
// one stored it in the stream's own dictionary.
TEST(DictKey, StreamStandsForItsDictionary) {
  CWriterObject stream = MakeWriterObject(new CPdfiumStream(), true);
  appearance_keys::Off(stream).SetInteger(1);
  EXPECT_EQ(appearance_keys::Off(stream).IsPresent(), 0);
}

// A missing Type is tolerated, but a Type other than Annot gives 0 whatever the Subtype. Names are
// case-sensitive, so "watermark" gives 0 where "Watermark" gives 24, and a missing Subtype gives 0
// too.
TEST(AnnotSubtypeTable, CodesOfDictionaries) {
  struct Case {
    const char* type;
    const char* subtype;
    uint32_t code;
  };
  const Case cases[] = {
      {nullptr, "Ink", 15},       {"Page", "Ink", 0},   {"Annot", "Watermark", 24},
      {"Annot", "3D", 25},        {"Annot", "watermark", 0}, {"Annot", "Text", 1},
      {"Annot", "Redact", 26},    {"Annot", nullptr, 0}, {nullptr, "Widget", 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetAnnotDictSubtype(Annotation(c.type, c.subtype)), c.code) << (c.subtype ? c.subtype : "-");
  }
}

TEST(AnnotSubtypeTable, NewDictionaries) {
  // 0 and 27 are the neighbours of the valid range 1 to 26. They still give a dictionary, with
  // Type as its single entry and no Subtype.
  for (uint32_t code : {0u, 27u}) {
    CWriterObject annotation = NewAnnotDictionary(code);
    EXPECT_EQ(annotation.GetDictCount(), 1u);
    EXPECT_STREQ(annotation.GetDictElement("Type").GetNameText(), "Annot");
  }
  CWriterObject widget = NewAnnotDictionary(20);
  EXPECT_STREQ(widget.GetDictElement("Subtype").GetNameText(), "Widget");
  // Going from code to name and back over the whole range catches a table entry that is misplaced
  // or listed twice.
  for (uint32_t code = 1; code <= 26; ++code) EXPECT_EQ(GetAnnotDictSubtype(NewAnnotDictionary(code)), code);
}

// The first key other than "Off" wins, in the order of insertion: "B" before "A" gives "B", where
// sorted order would give "A". With no such key the answer falls back to "On".
TEST(AnnotSubtypeTable, OnStateKey) {
  struct Case {
    std::vector<const char*> keys;
    const char* on;
  };
  const Case cases[] = {{{"Off", "Yes"}, "Yes"}, {{"Off"}, "On"}, {{"B", "A"}, "B"}, {{}, "On"}};
  for (const Case& c : cases) {
    CWriterObject states = CWriterObject::NewDictionary();
    for (const char* key : c.keys) states.SetDictElement(key, CWriterObject::NewInteger(0));
    CDictKey on = GetOnStateKey(states);
    EXPECT_STREQ(on.GetKeyName().GetNameText(), c.on);
    EXPECT_EQ(on.GetKind(), DictKeyKind::kStream);
  }
  // An object that is no dictionary gets the same fallback and not an error.
  EXPECT_STREQ(GetOnStateKey(CWriterObject::NewInteger(1)).GetKeyName().GetNameText(), "On");
}

}  // namespace
