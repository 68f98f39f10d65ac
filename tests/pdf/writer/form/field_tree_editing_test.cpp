// Editing the field tree: inserting and removing children, group nodes by
// dotted name, new terminal fields and registration, in memory and on the
// form of rl-form.pdf saved and read back by qpdf.

#include "pdf/writer/form/field_tree_editing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "pdf/model/engine_document.h"
#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/form/field_tree.h"
#include "pdf/writer/form/field_widgets.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/save/pdf_saver.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/pdf/writer/thrown_text.h"

namespace {

using writer_test::ThrownText;

// An AcroForm with one top-level group "a" (Kids []) and a text field "t".
struct Form {
  // Declared first because members are initialised in declaration order and the initialisers below
  // add objects to it. For the same reason it is destroyed last, after the handles that refer to
  // it.
  CPdfiumDocument document;
  // Makes a new reference to an existing object number. Several such references can stand for one
  // dictionary, so an edit through one handle shows through the others.
  CWriterObject Ref(uint32_t number) { return CWriterObject::NewReference(number, &document); }
  CWriterObject NewObject() { return Ref(document.AddIndirectObject(std::make_unique<CPdfiumDictionary>())); }
  // Builds a node that is not yet in the tree. A null type leaves out FT, which is what makes the
  // node a group instead of a terminal field.
  CWriterObject Field(const char* name, const char* type) {
    CWriterObject node = NewObject();
    node.SetDictElement("T", CWriterObject::NewString(name, 0x80000000u));
    if (type) node.SetDictElement("FT", CWriterObject::NewName(type));
    return node;
  }
  CWriterObject form = [this] {
    CWriterObject f = NewObject();
    f.SetDictElement("Fields", CWriterObject::NewArray());
    return f;
  }();
  // Initialised after form and before t, so it takes index 0 of Fields and t takes index 1. The
  // tests below depend on that order.
  CWriterObject a = [this] {
    CWriterObject n = Field("a", nullptr);
    n.SetDictElement("Kids", CWriterObject::NewArray());
    form.GetDictElement("Fields").AppendToArray(Ref(n.GetObjectNumber()));
    return n;
  }();
  CWriterObject t = [this] {
    CWriterObject n = Field("t", "Tx");
    form.GetDictElement("Fields").AppendToArray(Ref(n.GetObjectNumber()));
    return n;
  }();
};

TEST(FieldTreeEditing, InsertPlacesChildrenAndRefusesMisfits) {
  Form f;
  CWriterObject top = f.Field("u", "Tx");
  AppendChild(f.form, top);
  EXPECT_EQ(GetChildCount(f.form), 3u);
  // A child of the form itself gets no Parent entry, while the child put under group "a" below
  // gets one.
  EXPECT_FALSE(top.GetDictElement("Parent").HasObject());

  CWriterObject inner = f.Field("v", "Tx");
  InsertChildAt(f.a, 0, inner);
  EXPECT_EQ(GetChildCount(f.a), 1u);
  EXPECT_EQ(inner.GetDictElement("Parent").GetObjectNumber(), f.a.GetObjectNumber());
  EXPECT_EQ(GetQualifiedFieldName(inner), L"a.v");

  CWriterObject before = f.Field("w", "Tx");
  // Fields holds a, t, u at this point; inserting before t gives a, w, t, u, hence index 1.
  InsertChildBefore(f.form, f.t, before);
  EXPECT_EQ(IndexOfElement(GetKidsOrFields(f.form), before), 1);

  CWriterObject withParent = f.Field("p", "Tx");
  withParent.SetDictElement("Parent", f.a);
  struct Case {
    const char* what;
    CWriterObject child;
    uint32_t index;
    const char* text;
  };
  // Each row breaks a single rule and is otherwise acceptable: the names are unused apart from the
  // first, and index 0 is valid. A row that fails this test therefore points at one check.
  const Case cases[] = {
      {"same name as a sibling", f.Field("t", "Tx"), 0, "bad exception"},
      {"its dictionary, not a reference", f.Field("x", "Tx").GetDirectView(), 0, "bad exception"},
      {"no FT", f.Field("y", nullptr), 0, "bad exception"},
      {"already has a Parent", withParent, 0, "bad exception"},
      {"index past the count", f.Field("z", "Tx"), 9, "out of range"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThrownText([&] { InsertChildAt(f.form, c.index, c.child); }), c.text) << c.what;
  }
  // Still a, w, t and u: none of the refused insertions left a child behind.
  EXPECT_EQ(GetChildCount(f.form), 4u);
  // The node to insert before is not among the form's children, which is reported as a range error
  // although "q" itself would be accepted.
  EXPECT_EQ(ThrownText([&] { InsertChildBefore(f.form, f.NewObject(), f.Field("q", "Tx")); }), "out of range");
}

TEST(FieldTreeEditing, RemoveChildByIndexNodeAndIterator) {
  Form f;
  // A node that is not a child counts as out of range, just like index 0 of the empty Kids array
  // of "a".
  EXPECT_EQ(ThrownText([&] { RemoveChild(f.form, f.NewObject()); }), "out of range");
  EXPECT_EQ(ThrownText([&] { RemoveChildAt(f.a, 0); }), "out of range");
  RemoveChild(f.form, f.t);
  EXPECT_EQ(GetChildCount(f.form), 1u);
  // With t gone, the iterator starts on "a", the only child left, and removal takes the node it
  // currently points at.
  CAcroFormFieldIterator first(f.form);
  RemoveChild(f.form, first);
  EXPECT_EQ(GetChildCount(f.form), 0u);
}

TEST(FieldTreeEditing, CreateFieldGroupMakesMissingNodesOnce) {
  Form f;
  const uint32_t before = f.document.GetLastObjNum();
  CWriterField group = CreateFieldGroup(f.form, L"a.b.c");
  // Two new objects, for b and c; the existing "a" is reused. Repeating the call finds all three
  // parts, so the object count stays put and the same node comes back.
  EXPECT_EQ(f.document.GetLastObjNum(), before + 2);
  EXPECT_EQ(GetQualifiedFieldName(group), L"a.b.c");
  EXPECT_EQ(GetChildCount(f.a), 1u);
  EXPECT_EQ(CreateFieldGroup(f.form, L"a.b.c").GetObjectNumber(), group.GetObjectNumber());
  EXPECT_EQ(f.document.GetLastObjNum(), before + 2);

  // Refused in turn: a path that ends on a terminal field, a path with an empty part, and a form
  // passed as its bare dictionary instead of a reference.
  EXPECT_EQ(ThrownText([&] { CreateFieldGroup(f.form, L"t"); }), "bad exception");
  EXPECT_EQ(ThrownText([&] { CreateFieldGroup(f.form, L"a..b"); }), "bad exception");
  EXPECT_EQ(ThrownText([&] { CreateFieldGroup(f.form.GetDirectView(), L"new"); }), "bad exception");
}

TEST(FieldTreeEditing, RemoveFieldGroupOnlyWhenEmpty) {
  Form f;
  CreateFieldGroup(f.form, L"a.b");
  // "a" still holds "b", and "t" is a terminal field, so neither is an empty group. Groups have to
  // be removed from the deepest level upwards, as the next calls do.
  EXPECT_EQ(ThrownText([&] { RemoveFieldGroup(f.form, L"a"); }), "bad exception");
  EXPECT_EQ(ThrownText([&] { RemoveFieldGroup(f.form, L"t"); }), "bad exception");
  RemoveFieldGroup(f.form, L"a.b");
  EXPECT_EQ(GetChildCount(f.a), 0u);
  RemoveFieldGroup(f.form, L"a");
  EXPECT_EQ(GetChildCount(f.form), 1u);
  EXPECT_FALSE(f.a.GetDictElement("Parent").HasObject());
}

TEST(FieldTreeEditing, NewTerminalFieldsAndRegistration) {
  Form f;
  // The expected Ff values are sums of flag bits: 49152 is 32768 + 16384, so kind 2 sets two bits,
  // while 65536 and 131072 are one bit each.
  const struct {
    uint32_t kind;
    const char* type;
    int32_t flags;
  } cases[] = {{1, "Btn", 0}, {2, "Btn", 49152}, {3, "Btn", 65536}, {4, "Tx", 0}, {5, "Ch", 131072}, {6, "Ch", 0}};
  for (const auto& c : cases) {
    CWriterObject field = NewTerminalField(&f.document, c.kind);
    EXPECT_GT(field.GetObjectNumber(), 0u);
    EXPECT_STREQ(field.GetDictElement("FT").GetNameText(), c.type) << c.kind;
    const CWriterObject flags = field.GetDictElement("Ff");
    // A missing Ff entry counts as 0, so kinds without flags may either leave it out or write a
    // zero.
    EXPECT_EQ(flags.HasObject() ? flags.GetResolvedObject()->GetInteger() : 0, c.flags) << c.kind;
    EXPECT_EQ(field.GetDictElement("Kids").GetArrayCount(), 0u);
  }
  EXPECT_EQ(ThrownText([&] { NewTerminalField(&f.document, 7); }), "bad exception");
  EXPECT_EQ(ThrownText([&] { MakeIndirect(&f.document, f.t); }), "object is indirect");
  EXPECT_EQ(ThrownText([&] { MakeIndirect(&f.document, CWriterObject()); }), "empty object");
  const uint32_t last = f.document.GetLastObjNum();
  // The dictionary passed here already belongs to the document under a number, so that number is
  // returned and no second object is added. A reference, by contrast, is refused above.
  EXPECT_EQ(MakeIndirect(&f.document, f.t.GetDirectView()).GetObjectNumber(), f.t.GetObjectNumber());
  EXPECT_EQ(f.document.GetLastObjNum(), last);
}

TEST(FieldTreeEditing, HostileKidsCycleStillAnswers) {
  Form f;
  // "a" lists itself among its kids.
  f.a.GetDictElement("Kids").AppendToArray(f.Ref(f.a.GetObjectNumber()));
  // Now both directions loop: "a" is its own child and its own parent. Walking up must stop after
  // one "a", and walking down is bounded by the parts of the dotted name.
  f.a.SetDictElement("Parent", f.Ref(f.a.GetObjectNumber()));
  EXPECT_EQ(IndexOfElement(GetKidsOrFields(f.a), f.a), 0);
  EXPECT_EQ(GetQualifiedFieldName(f.a), L"a");
  // The self-reference makes the child list non-empty, so the group cannot be removed.
  EXPECT_EQ(ThrownText([&] { RemoveFieldGroup(f.form, L"a"); }), "bad exception");
  // Each "a" part resolves to the same node again and only "new" has to be created. The empty text
  // stands for no exception.
  EXPECT_EQ(ThrownText([&] { CreateFieldGroup(f.form, L"a.a.a.a.new"); }), "");
}

// rl-form's radio group "plan" loses its middle widget, which becomes the
// top-level field "plan2"; a new group holds a new text field. The saved
// file passes qpdf, which lists both radio fields with their widgets.
TEST(FieldTreeEditing, EditedCorpusFormSavesAndReadsBack) {
  PdfiumInstallStreamDecoder();
  CEngineDocument engine;
  ASSERT_EQ(engine.LoadFromPath(vantrel::testing::CorpusPath("rl-form.pdf").c_str(), nullptr, 0), kEngineLoadSuccess);
  CPdfiumDocument* document = engine.GetPdfDocument();
  const CWriterForm form = GetAcroForm(document);
  ASSERT_TRUE(form.HasObject());
  const CWriterField plan = FindTypedField(form, L"plan");
  ASSERT_EQ(GetWidgetCount(plan), 3u);
  // The reference is taken before the detach, because afterwards index 1 would name a different
  // widget.
  const CWriterObject middle =
      CWriterObject::NewReference(GetWidgetAt(plan, 1).GetObjectNumber(), document);
  DetachWidgetAt(plan, 1);
  // The new name is needed because a sibling called "plan" already exists and equal names are
  // refused. AppendChild also insists on an FT and no Parent, so the append relies on
  // DetachWidgetAt leaving the widget in that state.
  middle.SetDictElement("T", CWriterObject::NewString("plan2", 5));
  AppendChild(form, middle);
  CWriterField group = CreateFieldGroup(form, L"extra.box");
  CWriterObject text = NewTerminalField(document, 4);
  // Insertion accepts references only, so the new field is addressed by its object number before
  // it goes into the group.
  CWriterObject textRef = CWriterObject::NewReference(text.GetObjectNumber(), document);
  textRef.SetDictElement("T", CWriterObject::NewString("note", 4));
  AppendChild(group, textRef);
  EXPECT_EQ(GetQualifiedFieldName(textRef), L"extra.box.note");

  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  CPdfSaveOptions options;
  ASSERT_EQ(SaveDocument(document, MakeBufferSink(buffer), MakeObjectSerializer(), nullptr, &options), 0);
  const std::string path = vantrel::testing::ScratchDir() + "/edited-form.pdf";
  vantrel::testing::WriteFileBytes(path, CByteBuffer::GetData(buffer), CByteBuffer::GetSize(buffer));
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  const std::string json =
      vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", path}).output;
  // The search text includes the closing quote, so "plan2" does not match. Two hits are expected,
  // one for each widget left of the original three.
  size_t plans = 0;
  for (size_t at = json.find("\"fullname\": \"plan\""); at != std::string::npos;
       at = json.find("\"fullname\": \"plan\"", at + 1)) {
    ++plans;
  }
  EXPECT_EQ(plans, 2u);
  EXPECT_NE(json.find("\"fullname\": \"plan2\""), std::string::npos);
}

}  // namespace
