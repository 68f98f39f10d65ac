// The form layer's field dictionaries, type codes and tree navigation, on
// small trees built in memory.

#include "pdf/writer/form/field_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "pdf/writer/form/acroform_field_iterator.h"
#include "pdf/writer/form/field_dictionaries.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/writer/thrown_text.h"

namespace {

using writer_test::ThrownText;

// A document holding an AcroForm with the tree
//   a (group) . b (text field) , a . w (widget without T) below b,
//   c (check box, no Kids), a second top-level "c".
struct FormTree {
  // Comes first so that it exists when the initialisers below add objects to it; they run in
  // declaration order, each parent before its children.
  CPdfiumDocument document;
  // Adds a node as a reference under parent, whose Kids or Fields array must already exist. A null
  // name or type leaves out that entry.
  CWriterObject Add(const CWriterObject& parent, const char* name, const char* type) {
    uint32_t number = document.AddIndirectObject(std::make_unique<CPdfiumDictionary>());
    CWriterObject node = CWriterObject::NewReference(number, &document);
    if (name) node.SetDictElement("T", CWriterObject::NewString(name, 0x80000000u));
    if (type) node.SetDictElement("FT", CWriterObject::NewName(type));
    CWriterObject children = GetKidsOrFields(parent);
    children.AppendToArray(node);
    // Parent is written only below a node with Kids. The form has Fields instead, so top-level
    // nodes get none and a walk up from them ends there.
    if (parent.GetDictElement("Kids").HasObject()) node.SetDictElement("Parent", parent);
    return node;
  }
  CWriterObject form = [this] {
    uint32_t number = document.AddIndirectObject(std::make_unique<CPdfiumDictionary>());
    CWriterObject f = CWriterObject::NewReference(number, &document);
    f.SetDictElement("Fields", CWriterObject::NewArray());
    return f;
  }();
  // Kids is set here, before b is initialised, because Add appends to the parent's array and
  // checks for Kids to decide on the Parent entry.
  CWriterObject a = [this] {
    CWriterObject n = Add(form, "a", nullptr);
    n.SetDictElement("Kids", CWriterObject::NewArray());
    return n;
  }();
  CWriterObject b = [this] {
    CWriterObject n = Add(a, "b", "Tx");
    n.SetDictElement("Kids", CWriterObject::NewArray());
    return n;
  }();
  CWriterObject widget = Add(b, nullptr, nullptr);
  // Without Kids this node cannot be descended into, which is what the "c.d" cases rely on.
  CWriterObject c1 = Add(form, "c", "Btn");
  CWriterObject c2 = Add(form, "c", "Btn");
};

TEST(FieldTree, FindByDottedName) {
  FormTree tree;
  // found means that a node came back, which also happens when the last part is missing: "a.x"
  // gives a node and leaves "x" in part. An empty part anywhere, or a step below a node without
  // Kids, gives no node.
  struct Case {
    const wchar_t* name;
    bool found;
    const wchar_t* part;
  };
  const Case cases[] = {
      {L"a.b", true, L""},  {L"a.x", true, L"x"}, {L"a..b", false, L""}, {L".a", false, L""},
      {L"a.", false, L""},  {L"", false, L""},    {L"c.d", false, L""},  {L"zz", true, L"zz"},
  };
  for (const Case& c : cases) {
    std::wistringstream name(c.name);
    // Starts with a value that no case expects, so a search that leaves part untouched fails the
    // comparison with the empty text.
    std::wstring part = L"unset";
    CWriterObject node = FindFieldNode(tree.form, name, part);
    EXPECT_EQ(node.HasObject(), c.found) << std::wstring(c.name).size();
    if (c.found) {
      EXPECT_EQ(part, c.part);
    }
  }
  // Resolved objects are compared because two handles may be separate references to one
  // dictionary.
  EXPECT_EQ(FindTypedField(tree.form, L"a.b").GetResolvedObject(), tree.b.GetResolvedObject());
  EXPECT_EQ(FindFieldGroup(tree.form, L"a").GetResolvedObject(), tree.a.GetResolvedObject());
  // Only the first of two equal names is reachable.
  EXPECT_EQ(FindTypedField(tree.form, L"c").GetResolvedObject(), tree.c1.GetResolvedObject());
  // The typed lookup refuses a group and the group lookup refuses a typed field, so callers need
  // not check the kind of node they get. The last call shows that a PDF name object is not
  // accepted in place of a string.
  EXPECT_EQ(ThrownText([&] { FindTypedField(tree.form, L"a"); }), "bad exception");
  EXPECT_EQ(ThrownText([&] { FindFieldGroup(tree.form, L"a.b"); }), "bad exception");
  EXPECT_EQ(ThrownText([&] { FindTypedField(tree.form, L"c.d"); }), "bad exception");
  EXPECT_EQ(ThrownText([&] { FindTypedFieldByName(tree.form, CWriterObject::NewName("c")); }), "bad exception");
}

TEST(FieldTree, QualifiedNamesAndChildren) {
  FormTree tree;
  EXPECT_EQ(GetQualifiedFieldName(tree.b), L"a.b");
  // The widget has no T, so it contributes an empty part and the separator before it remains at
  // the end.
  EXPECT_EQ(GetQualifiedFieldName(tree.widget), L"a.b.");
  EXPECT_EQ(GetQualifiedFieldNameObject(tree.b).GetStringLength(), 3u);
  EXPECT_EQ(GetChildCount(tree.form), 3u);
  // A node without a Kids entry counts as having no children, so asking it for index 0 is a range
  // error and not a crash.
  EXPECT_EQ(GetChildCount(tree.c1), 0u);
  EXPECT_TRUE(GetChildAt(tree.form, 0).IsReference());
  EXPECT_EQ(ThrownText([&] { GetChildAt(tree.form, 3); }), "out of range");
  EXPECT_EQ(ThrownText([&] { GetChildAt(tree.c1, 0); }), "out of range");
}

TEST(FieldTree, HostileParentCycleEnds) {
  FormTree tree;
  tree.a.SetDictElement("Parent", tree.b);  // a and b are each other's parent
  // The walk up goes from b to a and then meets b again. It has to stop there, with each name used
  // once.
  EXPECT_EQ(GetQualifiedFieldName(tree.b), L"a.b");
}

TEST(FieldTree, IteratorWalksChildrenAndStopsAtTheEnd) {
  FormTree tree;
  int seen = 0;
  // A default-constructed iterator serves as the end position; the three steps are a and both
  // nodes named "c".
  for (CAcroFormFieldIterator it(tree.form); !(it == CAcroFormFieldIterator()); ++it) ++seen;
  EXPECT_EQ(seen, 3);

  CWriterObject empty = CWriterObject::NewDictionary();
  empty.SetDictElement("Kids", CWriterObject::NewArray());
  CAcroFormFieldIterator none(empty);
  EXPECT_TRUE(none == CAcroFormFieldIterator());
  // Stepping past the end throws and leaves the iterator equal to the end, as the next line
  // confirms.
  EXPECT_EQ(ThrownText([&] { ++none; }), "fields iterator not incrementable");
  EXPECT_TRUE(none == CAcroFormFieldIterator());

  CAcroFormFieldIterator first(tree.form);
  // Post-increment hands back the old position, still on "a", while first moves on.
  CAcroFormFieldIterator before = first++;
  EXPECT_EQ(before.GetCurrent().GetResolvedObject(), tree.a.GetResolvedObject());
}

TEST(FieldDictionaries, TypeCodesWithOneLevelOfFallback) {
  // Leaves out FT for null and Ff for zero, so the rows with 0 test a missing flags entry.
  auto dict = [](const char* ft, int ff) {
    CWriterObject d = CWriterObject::NewDictionary();
    if (ft) d.SetDictElement("FT", CWriterObject::NewName(ft));
    if (ff) d.SetDictElement("Ff", CWriterObject::NewInteger(ff));
    return d;
  };
  struct Case {
    const char* ft;
    int ff;
    WriterFieldType code;
  };
  // 0x18000 is 0x8000 + 0x10000, so that row sets the radio bit and the push button bit together,
  // and push button must win.
  const Case cases[] = {{"Btn", 0, kWriterFieldCheckBox},     {"Btn", 0x8000, kWriterFieldRadioButton},
                        {"Btn", 0x18000, kWriterFieldPushButton}, {"Tx", 0, kWriterFieldText},
                        {"Ch", 0x20000, kWriterFieldComboBox},  {"Ch", 0, kWriterFieldListBox},
                        {"Sig", 0, kWriterFieldSignature},      {"Xx", 0, kWriterFieldNone},
                        {nullptr, 0, kWriterFieldNone}};
  for (const Case& c : cases) EXPECT_EQ(GetFieldTypeCode(dict(c.ft, c.ff)), c.code) << (c.ft ? c.ft : "-");

  // The child has neither FT nor Ff and takes both from its parent. The grandchild's parent is
  // that child, which has no FT of its own, and the search goes no higher.
  CWriterObject parent = dict("Btn", 0x8000);
  CWriterObject child = CWriterObject::NewDictionary();
  child.SetDictElement("Parent", parent);
  EXPECT_EQ(GetFieldTypeCode(child), kWriterFieldRadioButton);
  CWriterObject grandchild = CWriterObject::NewDictionary();
  grandchild.SetDictElement("Parent", child);
  EXPECT_EQ(GetFieldTypeCode(grandchild), kWriterFieldNone);

  CWriterObject text = dict("Tx", 0);
  // A PMD entry hides the type of the dictionary that carries it, but a kid that falls back to
  // this same dictionary still reads Tx from it.
  text.SetDictElement("PMD", CWriterObject::NewInteger(1));
  EXPECT_EQ(GetFieldTypeCode(text), kWriterFieldNone);
  CWriterObject textKid = CWriterObject::NewDictionary();
  textKid.SetDictElement("Parent", text);
  EXPECT_EQ(GetFieldTypeCode(textKid), kWriterFieldText);

  // Subtype decides here: the link has a valid FT and still yields no type, while the widget below
  // is accepted even though it has no Type entry.
  CWriterObject link = dict("Btn", 0);
  link.SetDictElement("Type", CWriterObject::NewName("Annot"));
  link.SetDictElement("Subtype", CWriterObject::NewName("Link"));
  EXPECT_EQ(GetWidgetFieldTypeCode(link), kWriterFieldNone);
  CWriterObject widget = dict("Btn", 0);
  widget.SetDictElement("Subtype", CWriterObject::NewName("Widget"));
  EXPECT_EQ(GetWidgetFieldTypeCode(widget), kWriterFieldCheckBox);
}

TEST(FieldDictionaries, NewDictionaries) {
  CWriterObject name = CWriterObject::NewString("f", 1);
  CWriterObject radio = NewFieldDictionary(kWriterFieldRadioButton, name);
  EXPECT_STREQ(radio.GetDictElement("FT").GetNameText(), "Btn");
  // Btn alone would read back as a check box, so this also proves that the new dictionary carries
  // the radio flag.
  EXPECT_EQ(GetFieldTypeCode(radio), kWriterFieldRadioButton);
  EXPECT_STREQ(radio.GetDictElement("T").GetNameText(), "f");
  CWriterObject group = NewFieldDictionary(0, name);
  // Type code 0 makes a group with just T and an empty Kids array, without FT.
  EXPECT_EQ(group.GetDictCount(), 2u);
  EXPECT_EQ(group.GetDictElement("Kids").GetArrayCount(), 0u);
  EXPECT_FALSE(group.GetDictElement("FT").HasObject());
  // The dot separates the parts of a qualified name, so a single field's own name may not contain
  // one.
  EXPECT_EQ(ThrownText([] { NewFieldDictionary(4, CWriterObject::NewString("a.b", 3)); }), "bad exception");
  CWriterObject form = NewAcroFormDictionary();
  EXPECT_EQ(form.GetDictCount(), 1u);
  EXPECT_EQ(form.GetDictElement("Fields").GetArrayCount(), 0u);
}

}  // namespace
