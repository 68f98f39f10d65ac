// Widgets of a field: detaching, attaching, export values and on-state
// renaming, on check boxes built in memory.

#include "pdf/writer/form/field_widgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pdf/writer/form/field_tree_editing.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/writer/thrown_text.h"

namespace {

using writer_test::ThrownText;

// Uses the stored length instead of a terminating zero, so a string holding zero bytes is compared
// whole.
std::string Text(const CWriterObject& value) { return std::string(value.GetString(), value.GetStringLength()); }

// The members are initialized in this order and depend on it: `field` needs `document` to add its
// object, and `widgets` needs `field` for Parent and Kids. Moving one above what it uses would
// read an unconstructed member.
struct CheckBoxes {
  CPdfiumDocument document;

  CWriterObject NewObject() {
    // The document owns the dictionary; the handle refers to it by number and must not be used
    // after the document is gone.
    return CWriterObject::NewReference(document.AddIndirectObject(std::make_unique<CPdfiumDictionary>()), &document);
  }
  // A widget whose N and D appearances hold `state` and "Off", each an
  // indirect appearance object; AS is `state` when `on`, else "Off".
  CWriterObject Widget(const std::string& state, bool on) {
    CWriterObject widget = NewObject();
    widget.SetDictElement("Type", CWriterObject::NewName("Annot"));
    widget.SetDictElement("Subtype", CWriterObject::NewName("Widget"));
    CWriterObject ap = CWriterObject::NewDictionary();
    for (const char* kind : {"N", "D"}) {
      CWriterObject states = CWriterObject::NewDictionary();
      states.SetDictElement(state, NewObject());
      // When `state` is itself "Off" this sets the same key again, so the appearance ends with a
      // single entry. ExportValueOfOffOnlyWidget builds its widget that way.
      states.SetDictElement("Off", NewObject());
      ap.SetDictElement(kind, states);
    }
    widget.SetDictElement("AP", ap);
    widget.SetDictElement("AS", CWriterObject::NewName(on ? state.c_str() : "Off"));
    return widget;
  }
  // Check box "cb" with three widgets (states "0", "1", "2"; the second and
  // third on) and a direct Opt of three strings.
  CWriterObject field = [this] {
    CWriterObject f = NewObject();
    f.SetDictElement("FT", CWriterObject::NewName("Btn"));
    f.SetDictElement("T", CWriterObject::NewString("cb", 2));
    f.SetDictElement("DA", CWriterObject::NewString("/ZaDb 0 Tf", 10));
    CWriterObject opt = CWriterObject::NewArray();
    // Entry i belongs to widget i, whose on state is the text of i: state "1" stands for "second".
    for (const char* value : {"first", "second", "third"}) opt.AppendToArray(CWriterObject::NewString(value, 0x80000000u));
    f.SetDictElement("Opt", opt);
    // Left empty here, because the widgets are made after the field and append themselves.
    f.SetDictElement("Kids", CWriterObject::NewArray());
    return f;
  }();
  std::vector<CWriterObject> widgets = [this] {
    std::vector<CWriterObject> made;
    for (int i = 0; i < 3; ++i) {
      CWriterObject w = Widget(std::to_string(i), i > 0);
      w.SetDictElement("Parent", field);
      // A reference of its own for the array, so the handle kept here
      // outlives the array slot.
      field.GetDictElement("Kids").AppendToArray(CWriterObject::NewReference(w.GetObjectNumber(), &document));
      made.push_back(w);
    }
    return made;
  }();
};

// Probes a fixed list of names, so the result comes in this order whatever the dictionary's own
// order is, and a state under another name, such as "Yes", is not listed.
std::vector<std::string> StateKeys(const CWriterObject& widget, const char* kind) {
  std::vector<std::string> keys;
  const CWriterObject states = widget.GetByPath((std::string("AP/") + kind).c_str());
  for (const char* key : {"0", "1", "2", "Off"}) {
    if (states.GetDictElement(key).HasObject()) keys.push_back(key);
  }
  return keys;
}

TEST(FieldWidgets, DetachMiddleCheckBoxKeepsOptAndRenumbersStates) {
  CheckBoxes form;
  const CWriterObject middle = form.widgets[1];
  // Taking out index 1 moves the third widget from index 2 to 1. Its Opt string has to move to
  // slot 1 and its state "2" has to become "1", or the state would no longer lead to "third".
  DetachWidgetAt(form.field, 1);

  const CWriterObject opt = form.field.GetDictElement("Opt");
  ASSERT_EQ(opt.GetArrayCount(), 2u);
  EXPECT_EQ(Text(opt.GetArrayElement(0)), "first");
  EXPECT_EQ(Text(opt.GetArrayElement(1)), "third");
  ASSERT_EQ(GetWidgetCount(form.field), 2u);

  // The remaining widgets are "0" and "1"; the first keeps its appearances.
  for (const char* kind : {"N", "D"}) {
    EXPECT_EQ(StateKeys(form.widgets[0], kind), (std::vector<std::string>{"0", "Off"})) << kind;
    EXPECT_EQ(StateKeys(form.widgets[2], kind), (std::vector<std::string>{"1", "Off"})) << kind;
    // The renamed key must still lead to an appearance object; a key check alone would not show
    // that.
    EXPECT_TRUE(form.widgets[2].GetByPath((std::string("AP/") + kind + "/1").c_str()).GetResolvedObject());
  }
  // The first widget was off and stays off, while the third was on as "2", so its AS has to follow
  // the rename or it would name a state that is gone.
  EXPECT_STREQ(form.widgets[0].GetDictElement("AS").GetNameText(), "Off");
  EXPECT_STREQ(form.widgets[2].GetDictElement("AS").GetNameText(), "1");

  // The detached widget is a field of its own with the same export value.
  EXPECT_FALSE(middle.GetDictElement("Parent").HasObject());
  EXPECT_FALSE(middle.GetDictElement("T").HasObject());
  EXPECT_STREQ(middle.GetDictElement("FT").GetNameText(), "Btn");
  EXPECT_EQ(Text(middle.GetDictElement("DA")), "/ZaDb 0 Tf");
  // The copy of Opt keeps all three strings because the detached widget keeps its state "1": index
  // 1 of the full list is still "second".
  EXPECT_EQ(middle.GetDictElement("Opt").GetArrayCount(), 3u);
  EXPECT_EQ(StateKeys(middle, "N"), (std::vector<std::string>{"1", "Off"}));
  EXPECT_EQ(Text(GetWidgetExportValue(middle)), "second");
}

TEST(FieldWidgets, DetachPastTheEndChangesNothing) {
  CheckBoxes form;
  // Index 3 is one past the last widget, and the second call passes an object that is not among
  // the Kids. Both are reported alike.
  EXPECT_EQ(ThrownText([&] { DetachWidgetAt(form.field, 3); }), "out of range");
  EXPECT_EQ(ThrownText([&] { DetachWidget(form.field, form.NewObject()); }), "out of range");
  EXPECT_EQ(GetWidgetCount(form.field), 3u);
  EXPECT_EQ(form.field.GetDictElement("Opt").GetArrayCount(), 3u);
  // A detach that succeeds puts FT on the widget, so its absence here shows that this widget
  // received no field entries before the throw.
  EXPECT_FALSE(form.widgets[0].GetDictElement("FT").HasObject());
}

TEST(FieldWidgets, AttachMergedCheckBoxToNewField) {
  CheckBoxes form;
  CWriterObject field = NewTerminalField(&form.document, 1);
  CWriterObject fieldRef = CWriterObject::NewReference(field.GetObjectNumber(), &form.document);
  // A field and its widget in one dictionary: T, FT and Opt sit next to the annotation entries,
  // and the state name "Yes" is no index into Opt.
  CWriterObject merged = form.Widget("Yes", true);
  merged.SetDictElement("T", CWriterObject::NewString("agree", 5));
  merged.SetDictElement("FT", CWriterObject::NewName("Btn"));
  CWriterObject opt = CWriterObject::NewArray();
  opt.AppendToArray(CWriterObject::NewString("I agree", 7));
  merged.SetDictElement("Opt", opt);

  // The field entries move up to the field and the state is renamed after the widget's place: the
  // first widget, so "Yes" becomes "0" and AS goes with it.
  AttachWidget(fieldRef, merged);

  EXPECT_EQ(Text(fieldRef.GetDictElement("T")), "agree");
  ASSERT_EQ(fieldRef.GetDictElement("Opt").GetArrayCount(), 1u);
  EXPECT_EQ(Text(fieldRef.GetDictElement("Opt").GetArrayElement(0)), "I agree");
  EXPECT_EQ(StateKeys(merged, "N"), (std::vector<std::string>{"0", "Off"}));
  EXPECT_STREQ(merged.GetDictElement("AS").GetNameText(), "0");
  for (const char* key : {"T", "FT", "Opt"}) EXPECT_FALSE(merged.GetDictElement(key).HasObject()) << key;
  EXPECT_EQ(merged.GetDictElement("Parent").GetObjectNumber(), field.GetObjectNumber());
  EXPECT_EQ(GetWidgetCount(fieldRef), 1u);
}

TEST(FieldWidgets, AttachRefusesWidgetsThatDoNotFit) {
  CheckBoxes form;
  CWriterObject field = CWriterObject::NewReference(NewTerminalField(&form.document, 1).GetObjectNumber(),
                                                    &form.document);
  CWriterObject text = form.Widget("0", false);
  text.SetDictElement("FT", CWriterObject::NewName("Tx"));
  CWriterObject direct = form.Widget("0", false).GetDirectView();
  const struct {
    const char* what;
    CWriterObject widget;
  } cases[] = {
      {"still has Parent", form.widgets[0]},
      {"given as its dictionary", direct},
      {"of another type", text},
  };
  // The cases share one field, so the count of 0 after the loop shows that no refusal left a
  // widget behind.
  for (const auto& c : cases) {
    EXPECT_EQ(ThrownText([&] { AttachWidget(field, c.widget); }), "bad exception") << c.what;
  }
  EXPECT_EQ(GetWidgetCount(field), 0u);
}

// Goes through the sources of an export value: the state name when there is no Opt, the Opt string
// when there is one, and an empty handle when both AP and Opt are gone.
TEST(FieldWidgets, ExportValueOfOffOnlyWidget) {
  CheckBoxes form;
  CWriterObject widget = form.Widget("Off", false);
  EXPECT_STREQ(GetWidgetExportValue(widget).GetNameText(), "Off");
  CWriterObject opt = CWriterObject::NewArray();
  opt.AppendToArray(CWriterObject::NewString("only", 4));
  widget.SetDictElement("Opt", opt);
  // The single Opt string is the answer although "Off" is not a number that could index it.
  EXPECT_EQ(Text(GetWidgetExportValue(widget)), "only");
  widget.RemoveDictElement("AP");
  widget.RemoveDictElement("Opt");
  EXPECT_FALSE(GetWidgetExportValue(widget).HasObject());
}

TEST(FieldWidgets, RenameKeepsAnOffAppearanceState) {
  CheckBoxes form;
  RenameOnState(form.widgets[0], CWriterObject::NewName("7"));
  // AS changes only together with the state it names. This widget is off, so writing "7" here
  // would switch it on.
  EXPECT_STREQ(form.widgets[0].GetDictElement("AS").GetNameText(), "Off");
  EXPECT_TRUE(form.widgets[0].GetByPath("AP/N/7").GetResolvedObject());
  EXPECT_FALSE(form.widgets[0].GetByPath("AP/N/0").HasObject());
}

}  // namespace
