// The optional-content object over small documents: the Order nodes, the
// pages that use a group (twice through two Properties entries, through a
// form two pages share, the scan modes), the node edits in the
// configuration, visibility with overrides and the renderer, merging,
// removing and importing groups (checked through the page objects, qpdf
// and pdftoppm on the saved file), and hostile Order trees and resources.

#include "hostapi/base/pdf_optional_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_list.h"
#include "api/public/pdf_optional_content.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "lib/library_wiring.h"
#include "hostapi/base/optional_content_ids.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_list.h"
#include "hostapi/base/pdf_optional_content_group.h"
#include "hostapi/document/pdf_renderer.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"
#include "tests/hostapi/document/public_document_io.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using pdf_api_test::SaveCheckedToScratch;

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

// Builds small layered PDFs in memory, changes them through the public optional-content object and
// checks the outcome in the engine's dictionaries, in rendered pixels and in saved files. Open
// fills the fixture's document and content, and the fixture's other helpers read those two, so a
// test calls Open before it uses them. Group and Outline walk the Order alike: first node, down
// into labels, then the next sibling. Objects are found by their number in the built file, and
// groups are compared by the address of their dictionary.
std::string Stream(const std::string& dict, const std::string& data) { return model_test::StreamObject(dict, data); }

// Two 200 x 200 pages. Groups 5 Red, 6 Blue, 7 Green. Page 1 marks a red
// square with Red (named twice in its Properties) and a blue one with
// Blue; both pages draw form 9 (a green square) whose OC is Green.
// `config` is the configuration dictionary's entries; `catalog` may drop
// OCProperties altogether.
std::string LayerFixture(const std::string& config, bool withProperties = true) {
  // Without properties, `config` is ignored. The groups 5 to 7 still exist and the pages still
  // refer to them; only the catalogue entry that lists them is gone.
  const std::string properties =
      withProperties ? " /OCProperties << /OCGs [5 0 R 6 0 R 7 0 R] /D << " + config + " >> >>" : "";
  // The strings become objects 1, 2, 3 and so on in this order, which the references rely on: 8 is
  // page 1's content, 9 the form, 10 page 2's content. A new object belongs at the end, or every
  // later number shifts.
  return model_test::BuildPdf(
             {"<< /Type /Catalog /Pages 2 0 R" + properties + " >>",
              "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 8 0 R "
              "/Resources << /Properties << /P1 5 0 R /P2 5 0 R /P3 6 0 R >> /XObject << /Fm0 9 0 R >> >> >>",
              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 10 0 R "
              "/Resources << /XObject << /Fm0 9 0 R >> >> >>",
              "<< /Type /OCG /Name (Red) >>", "<< /Type /OCG /Name (Blue) >>",
              "<< /Type /OCG /Name (Green) /Intent [/Design] >>",
              Stream("", "/OC /P1 BDC 1 0 0 rg 10 10 50 50 re f EMC /OC /P3 BDC 0 0 1 rg 100 100 50 50 re f EMC "
                         "q /Fm0 Do Q"),
              Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /OC 7 0 R", "0 1 0 rg 150 10 30 30 re f"),
              Stream("", "/Fm0 Do")})
      .bytes;
}

// Red and Blue are on and Green is off. Blue sits in a nested array without a label, so it appears
// in the outline as a plain sibling between Red and Green.
const std::string kPlainConfig = "/Order [5 0 R [6 0 R] 7 0 R] /ON [5 0 R 6 0 R] /OFF [7 0 R]";

// Holds one open document with its optional-content object, and gives the tests direct access to
// the dictionaries beneath, so that an edit made through the public interface can be checked where
// it lands.
class OptionalContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WireLibrary(); }

  // Returns void because the ASSERT macros need it. May be called again within a test; nodes and
  // dictionary pointers taken earlier still belong to the previous document.
  void Open(const std::string& bytes) {
    document = PdfRef<IPdfDocument>(NewPdfDocument());
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(bytes));
    ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
    content = PdfRef<IPdfOptionalContent>(document->GetOptionalContent());
    ASSERT_TRUE(content);
  }

  // Reads `document` at each call, so after another Open it leads to the new document.
  CPdfiumDocument* Platform() { return GetEngineDocumentWrapper(document.Get())->GetPdfDocument(); }
  // Follows the chain without null checks, so it suits only a document whose catalogue has
  // OCProperties with a D dictionary.
  CPdfiumDictionary* Config() { return Platform()->GetRoot()->GetDictFor("OCProperties")->GetDictFor("D"); }
  // Loads the object by number if need be. The tests compare the returned address with array
  // entries and node objects, so identity counts here and not equal content.
  CPdfiumDictionary* Object(uint32_t number) { return Platform()->GetOrParseIndirectObject(number)->AsDictionary(); }

  // The node over group object `number`, found along the Order.
  PdfRef<IPdfOptionalContentGroup> Group(uint32_t number, IPdfOptionalContentGroup* parent = nullptr) {
    // Starts at the top level when `parent` is null, and otherwise at the parent's first child.
    PdfRef<IPdfOptionalContentGroup> node(content->GetFirstNode(parent));
    while (node) {
      if (GetOptionalContentNode(node.Get())->GetObject() == Object(number)) return node;
      // Only labels have children. A nested array without a label is already flattened into its
      // surroundings, so Blue in kPlainConfig is met as a sibling.
      if (node->GetKind() == kPdfOcNodeLabel) {
        if (auto inner = Group(number, node.Get())) return inner;
      }
      node = PdfRef<IPdfOptionalContentGroup>(content->GetNextNode(node.Get()));
    }
    // The loop ended without a match, so this is an empty reference. A group that is missing from
    // the Order therefore gives null even when OCGs lists it.
    return node;
  }

  // Members are destroyed in reverse order, so at the end of a test `content` lets go before
  // `document` does.
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfOptionalContent> content;
};

// A null node or a null string reads "(none)", which keeps it apart from an empty name. Each wide
// character is narrowed to one char, so the result is exact only up to 0xFF.
std::string Name(IPdfOptionalContentGroup* node) {
  PdfRef<IPdfWideString> name(node ? node->GetName() : nullptr);
  return name ? std::string(name->GetString(), name->GetString() + name->GetLength()) : "(none)";
}

// Copies the items as plain integers; a null list gives an empty vector. For a list of interfaces
// the integers are pointers, and the caller has to take over the reference that comes with each.
std::vector<int64_t> Values(IPdfList* list) {
  std::vector<int64_t> values;
  // The enumerator is held as a raw pointer and released by hand below. It stands before the first
  // item, so MoveNext comes before GetCurrent.
  IPdfListIterator* items = list ? list->GetEnumerator() : nullptr;
  while (items && items->MoveNext()) values.push_back(static_cast<int64_t>(items->GetCurrent()));
  if (items) items->Release();
  return values;
}

// Expects a list even for a null group, where it has to be empty. The values are zero-based page
// indexes.
std::vector<int64_t> Pages(IPdfOptionalContent* content, IPdfOptionalContentGroup* group) {
  PdfRef<IPdfList> list(content->GetGroupPages(group));
  EXPECT_TRUE(list);
  return Values(list.Get());
}

// The names along a level of the Order, from the first node under
// `parent`, each followed by its children in brackets.
std::string Outline(IPdfOptionalContent* content, IPdfOptionalContentGroup* parent = nullptr, int depth = 0) {
  std::string text;
  PdfRef<IPdfOptionalContentGroup> node(content->GetFirstNode(parent));
  if (parent && parent->GetKind() != kPdfOcNodeLabel) return text;
  // The depth limit stops the recursion where an Order array holds itself, as in the hostile test.
  // Levels 0 to 7 are walked, and a level below them adds only empty brackets.
  while (node && depth < 8) {
    if (!text.empty()) text += " ";
    text += Name(node.Get());
    // Checks the way back up at each node: a child must name `parent`, and a top-level node must
    // have no parent. IsSame does the comparison, not the interface address.
    PdfRef<IPdfOptionalContentGroup> up(content->GetParentNode(node.Get()));
    if (parent) {
      EXPECT_TRUE(up && up->IsSame(parent)) << Name(node.Get());
    } else {
      EXPECT_FALSE(up) << Name(node.Get());
    }
    if (node->GetKind() == kPdfOcNodeLabel) text += " [" + Outline(content, node.Get(), depth + 1) + "]";
    node = PdfRef<IPdfOptionalContentGroup>(content->GetNextNode(node.Get()));
  }
  return text;
}

TEST_F(OptionalContent, OrderNodesFollowTheOrderArray) {
  // A string at the head of an array makes a label whose children are the rest of that array. An
  // array without one adds its groups to the level around it. The hexadecimal name is UTF-16 with
  // a leading FEFF, and its first unit 00DC leaves Name as the single byte DC. The expected
  // literal is split after \xDC because the b and e that follow would otherwise be read as hex
  // digits of the escape.
  const struct {
    std::string order;
    std::string outline;
  } cases[] = {
      {"[5 0 R [6 0 R] 7 0 R]", "Red Blue Green"},
      {"[(Colours) 5 0 R 6 0 R]", "Colours [Red Blue]"},
      {"[5 0 R [(Inner) 6 0 R] 7 0 R]", "Red Inner [Blue] Green"},
      {"[<FEFF00DC0062006500720073006900630068007400> 7 0 R]", "\xDC" "bersicht [Green]"},
      {"[]", ""},
  };
  for (const auto& c : cases) {
    Open(LayerFixture("/Order " + c.order));
    EXPECT_EQ(Outline(content.Get()), c.outline) << c.order;
  }
  Open(LayerFixture("/Order [(Colours) 5 0 R 6 0 R]"));
  PdfRef<IPdfOptionalContentGroup> label(content->GetFirstNode(nullptr));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetKind(), kPdfOcNodeLabel);
  PdfRef<IPdfOptionalContentGroup> red(content->GetFirstNode(label.Get()));
  EXPECT_EQ(red->GetKind(), kPdfOcNodeGroup);
  EXPECT_EQ(content->GetFirstNode(red.Get()), nullptr) << "a group has no children";
  // Null means the top level only for GetFirstNode; the next node and the parent of null are null.
  EXPECT_EQ(content->GetNextNode(nullptr), nullptr);
  EXPECT_EQ(content->GetParentNode(nullptr), nullptr);
}

TEST_F(OptionalContent, GroupPagesCountEveryReference) {
  Open(LayerFixture(kPlainConfig));
  // P1 and P2 on page 1 both name object 5, so index 0 comes twice: references are counted, not
  // distinct pages. The temporary node lives until the end of the full expression, long enough for
  // the raw pointer passed on.
  EXPECT_EQ(Pages(content.Get(), Group(5).Get()), (std::vector<int64_t>{0, 0})) << "two Properties entries";
  EXPECT_EQ(Pages(content.Get(), Group(6).Get()), (std::vector<int64_t>{0}));
  EXPECT_EQ(Pages(content.Get(), Group(7).Get()), (std::vector<int64_t>{0, 1})) << "a form two pages share";
  EXPECT_EQ(Pages(content.Get(), nullptr), std::vector<int64_t>{});

  // This flavour of list owns its interfaces, so Detach hands each node's reference over to it
  // without a release here.
  PdfRef<CPdfList<PdfListFlavour::kOwnedInterfaces>> groups(new CPdfList<PdfListFlavour::kOwnedInterfaces>(
      {PdfListItem(Group(5).Detach()), PdfListItem(Group(7).Detach())}));
  // The result holds one inner list per group, in the order of the groups given.
  PdfRef<IPdfList> lists(content->GetPagesOfGroups(groups.Get()));
  ASSERT_TRUE(lists);
  const std::vector<int64_t> items = Values(lists.Get());
  ASSERT_EQ(items.size(), 2u);
  // Each inner list came with the reference GetCurrent added.
  PdfRef<IPdfList> first(PdfListObject<IPdfList>(static_cast<uint64_t>(items[0])));
  PdfRef<IPdfList> second(PdfListObject<IPdfList>(static_cast<uint64_t>(items[1])));
  EXPECT_EQ(Values(first.Get()), (std::vector<int64_t>{0, 0}));
  EXPECT_EQ(Values(second.Get()), (std::vector<int64_t>{0, 1}));
  // A null list of groups gives null, unlike a null group, which gives an empty list.
  EXPECT_EQ(content->GetPagesOfGroups(nullptr), nullptr);
}

TEST_F(OptionalContent, ScanModeOneKeepsTheFirstScan) {
  Open(LayerFixture(kPlainConfig));
  PdfRef<IPdfOptionalContentGroup> blue(Group(6));
  // The first question after this scans the pages, and its result is kept for the later ones.
  content->SetPageScanMode(1);
  EXPECT_EQ(Pages(content.Get(), blue.Get()), (std::vector<int64_t>{0}));
  // Page 2 starts to use Blue.
  Platform()->GetPageDictionary(1)->GetDictFor("Resources")->SetNewFor<CPdfiumDictionary>("Properties")->SetFor(
      "B", Object(6), Platform());
  // The edit above went straight into the page dictionary, past the optional-content object, so
  // the kept scan does not know of it.
  EXPECT_EQ(Pages(content.Get(), blue.Get()), (std::vector<int64_t>{0})) << "mode 1 reuses the scan";
  content->SetPageScanMode(2);
  EXPECT_EQ(Pages(content.Get(), blue.Get()), (std::vector<int64_t>{0, 1})) << "mode 2 scans once";
  // Takes Blue away from page 2 again. The answer {0, 1} that follows can then only come from the
  // scan mode 2 made.
  Platform()->GetPageDictionary(1)->GetDictFor("Resources")->RemoveFor("Properties");
  EXPECT_EQ(Pages(content.Get(), blue.Get()), (std::vector<int64_t>{0, 1})) << "then mode 1";
  // Mode 0 looks at the pages again and finds Blue on page 1 alone.
  content->SetPageScanMode(0);
  EXPECT_EQ(Pages(content.Get(), blue.Get()), (std::vector<int64_t>{0}));
}

// The number of times the configuration's `key` array holds `object`;
// -1 when there is no such array.
int Held(CPdfiumDictionary* config, const char* key, const CPdfiumObject* object) {
  // The -1 lets a test tell a missing array from one that is present without the object, which
  // gives 0.
  const CPdfiumArray* array = config->GetArrayFor(key);
  if (!array) return -1;
  int n = 0;
  // References are resolved before the addresses are compared. Only the array's own entries count:
  // Blue in the nested array of kPlainConfig's Order would give 0.
  for (size_t i = 0; i < array->GetCount(); ++i) n += array->GetDirectObjectAt(i) == object;
  return n;
}

TEST_F(OptionalContent, NodeEditsGoIntoTheConfiguration) {
  Open(LayerFixture(kPlainConfig + " /Locked [6 0 R]"));
  PdfRef<IPdfOptionalContentGroup> red(Group(5)), blue(Group(6)), green(Group(7));
  EXPECT_TRUE(red->IsOn());
  EXPECT_FALSE(green->IsOn());
  // Red starts in ON. Switching it off has to take it out of ON and enter it in OFF, since a group
  // left in both would have two states.
  red->SetOn(false);
  EXPECT_EQ(Held(Config(), "ON", Object(5)), 0);
  EXPECT_EQ(Held(Config(), "OFF", Object(5)), 1);
  // Switching off a group that is already off must not add a second entry.
  red->SetOn(false);
  EXPECT_EQ(Held(Config(), "OFF", Object(5)), 1) << "OFF unchanged the second time";
  EXPECT_FALSE(red->IsOn());
  // The opposite move: Green starts in OFF and has to end up in ON.
  green->SetOn(true);
  EXPECT_TRUE(green->IsOn());
  EXPECT_EQ(Held(Config(), "ON", Object(7)), 1);

  EXPECT_TRUE(blue->IsLocked());
  blue->SetLocked(false);
  EXPECT_FALSE(Config()->KeyExist("Locked")) << "the only locked group leaves";
  // The Locked array was dropped with its last entry, so this has to create it again.
  red->SetLocked(true);
  EXPECT_TRUE(red->IsLocked());

  EXPECT_EQ(red->GetIntent(), kPdfOcIntentView) << "no Intent counts as View";
  EXPECT_EQ(green->GetIntent(), kPdfOcIntentDesign);
  green->SetIntent(3);
  EXPECT_EQ(green->GetIntent(), kPdfOcIntentDesign) << "3 changes nothing";
  green->SetIntent(kPdfOcIntentView);
  // Green began with an array, [/Design], and now holds a single name.
  EXPECT_EQ(Object(7)->GetNameFor("Intent"), "View");

  PdfRef<IPdfWideString> crimson(NewWideStringFromCString(L"Crimson"));
  red->SetName(crimson.Get());
  EXPECT_EQ(Name(red.Get()), "Crimson");
  // A null name is stored as an empty one: GetName still returns a string, so the helper gives ""
  // and not "(none)".
  red->SetName(nullptr);
  EXPECT_EQ(Name(red.Get()), "");

  // BaseState decides a group in neither ON nor OFF.
  Open(LayerFixture("/Order [5 0 R 6 0 R] /BaseState /OFF /ON [6 0 R]"));
  // Looked up afresh, because red, blue and green above are nodes of the document opened before.
  // Red is in neither list and takes OFF from BaseState, while Blue is on through ON.
  EXPECT_FALSE(Group(5)->IsOn());
  EXPECT_TRUE(Group(6)->IsOn());
  // With no BaseState, ON or OFF at all, a group counts as on.
  Open(LayerFixture("/Order [5 0 R]"));
  EXPECT_TRUE(Group(5)->IsOn());
}

TEST_F(OptionalContent, UsageStatesKeepTheAsEntriesInStep) {
  Open(LayerFixture(kPlainConfig));
  PdfRef<IPdfOptionalContentGroup> red(Group(5));
  // Zero stands for no state set.
  EXPECT_EQ(red->GetUsageState(kPdfOcUsageKindPrint), 0u);
  // Writes in two places: the state into the group's own Usage dictionary, and an entry for the
  // Print event into the configuration's AS array. The next checks read both.
  red->SetUsageState(kPdfOcUsageKindPrint, kPdfOcStateOff);
  EXPECT_EQ(red->GetUsageState(kPdfOcUsageKindPrint), kPdfOcStateOff);
  EXPECT_EQ(Object(5)->GetDictFor("Usage")->GetDictFor("Print")->GetNameFor("PrintState"), "OFF");
  const CPdfiumArray* applications = Config()->GetArrayFor("AS");
  ASSERT_NE(applications, nullptr);
  ASSERT_EQ(applications->GetCount(), 1u);
  EXPECT_EQ(applications->GetDictAt(0)->GetNameFor("Event"), "Print");
  red->SetUsageState(kPdfOcUsageKindPrint, kPdfOcStateOn);
  EXPECT_EQ(red->GetUsageState(kPdfOcUsageKindPrint), kPdfOcStateOn);
  EXPECT_EQ(Config()->GetArrayFor("AS")->GetCount(), 1u) << "the entry listing the group is reused";
  // Setting Print leaves View without a state, and an unknown kind such as 7 also answers 0.
  EXPECT_EQ(red->GetUsageState(kPdfOcUsageKindView), 0u);
  EXPECT_EQ(red->GetUsageState(7), 0u);

  // Printing with the group's Print state OFF hides it; the pending change
  // drops the override the View state left.
  content->SetUsage(kPdfOcUsagePrint, 1);  // AS entries consulted
  red->SetUsageState(kPdfOcUsageKindPrint, kPdfOcStateOff);
  // Red is still in ON, so the configuration's lists alone would show it. It is the Print state,
  // reached through AS, that hides it.
  EXPECT_FALSE(content->IsGroupVisible(red.Get()));

  // State 0 removes the entry. Print was the only kind in Usage and Red the only group in AS, so
  // both emptied containers go as well.
  red->SetUsageState(kPdfOcUsageKindPrint, 0);
  EXPECT_FALSE(Object(5)->KeyExist("Usage"));
  EXPECT_FALSE(Config()->KeyExist("AS"));
}

TEST_F(OptionalContent, OverridesAndRendererHideLayers) {
  Open(LayerFixture(kPlainConfig));
  PdfRef<IPdfOptionalContentGroup> red(Group(5)), green(Group(7));
  EXPECT_TRUE(content->IsGroupVisible(red.Get()));
  EXPECT_FALSE(content->IsGroupVisible(green.Get()));
  EXPECT_FALSE(content->IsGroupVisible(nullptr));
  // Sets the state in this object only; the ON and OFF arrays stay as they are.
  content->SetGroupState(red.Get(), false);
  EXPECT_FALSE(content->IsGroupVisible(red.Get()));
  EXPECT_TRUE(red->IsOn()) << "overrides never reach the file";
  content->SetUsage(kPdfOcUsageDesign, 0);
  EXPECT_TRUE(content->IsGroupVisible(red.Get())) << "Design shows every group";
  // The override on Red outlasts the change to Design and back, which is why the render below
  // leaves the red square out.
  content->SetUsage(kPdfOcUsageView, 0);

  // The renderer draws with the object's state: red hidden, green off.
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  PdfRef<IPdfRenderer> renderer(NewPdfRenderer());
  // Draws page 1 with the given optional-content state; a null state applies none.
  auto render = [&](IPdfUnknown* state) {
    PdfRef<IPdfBitmapObject> bitmap(renderer->CreateBitmap(kPdfBitmapRgb32, 200, 200, 0));
    // Starts from white, so a layer that is not drawn reads as 0xFFFFFF.
    bitmap->Clear(0xFFFFFFFF);
    PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
    EXPECT_TRUE(renderer->RenderWithOptionalContent(page.Get(), 1, 0, target.Get(),
                                                    page->GetDisplayMatrix(0, 0, 200, 200, 0), nullptr, state));
    return bitmap;
  };
  // Pixel (x, y) of page space as 0xRRGGBB.
  auto pixel = [](IPdfBitmapObject* bitmap, int x, int y) {
    // Page space counts y upwards and the rows run downwards, so y = 30 is row 169. A pixel takes
    // four bytes with blue first, then green and red.
    const uint8_t* p = bitmap->GetBuffer() + static_cast<size_t>(199 - y) * bitmap->GetPitch() + x * 4;
    return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  };
  PdfRef<IPdfBitmapObject> layered(render(content.Get()));
  // The sample points lie inside the squares: red covers 10 to 60 both ways, blue 100 to 150, and
  // green 150 to 180 across and 10 to 40 up.
  EXPECT_EQ(pixel(layered.Get(), 30, 30), 0xFFFFFFu) << "red hidden";
  EXPECT_EQ(pixel(layered.Get(), 120, 120), 0x0000FFu) << "blue shown";
  EXPECT_EQ(pixel(layered.Get(), 160, 20), 0xFFFFFFu) << "green off";
  PdfRef<IPdfBitmapObject> all(render(nullptr));
  EXPECT_EQ(pixel(all.Get(), 30, 30), 0xFF0000u);
  // Without a state even Green is drawn, although the configuration has it off.
  EXPECT_EQ(pixel(all.Get(), 160, 20), 0x00FF00u);
  // Drops the overrides, so Red follows the configuration again, where it is on.
  content->ResetGroupStates();
  PdfRef<IPdfBitmapObject> reset(render(content.Get()));
  EXPECT_EQ(pixel(reset.Get(), 30, 30), 0xFF0000u);
}

// The page's objects as (type, visible) under the content's state.
std::vector<std::pair<int, bool>> ObjectsSeen(IPdfDocument* document, IPdfOptionalContent* content, int index) {
  // Gets the page and parses it on each call, so a test can compare the list before and after an
  // edit.
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(index));
  EXPECT_TRUE(page->ParseContent());
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  std::vector<std::pair<int, bool>> seen;
  // The position stands before the first object, so MoveNext is needed before the first GetObject.
  // A page without a list gives an empty result.
  PdfRef<IPdfPageObjectRef> position(list ? list->GetStart() : nullptr);
  while (position && position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    if (!object) continue;
    PdfRef<IPdfPageObject> part(object->GetPageObject());
    seen.push_back({static_cast<int>(object->GetType()), content->IsObjectVisible(part.Get())});
  }
  return seen;
}


// pdftoppm's colour at page point (x, y) of a 200 x 200 page at 72 dpi.
uint32_t SavedPixel(const vantrel::testing::RgbImage& image, int x, int y) {
  // Three bytes per pixel with the top row first: point (30, 30) is row 169, column 30, so byte
  // (169 * 200 + 30) * 3 = 101490.
  const size_t at = (static_cast<size_t>(199 - y) * image.width + x) * 3;
  return (uint32_t{image.rgb[at]} << 16) | (uint32_t{image.rgb[at + 1]} << 8) | image.rgb[at + 2];
}

TEST_F(OptionalContent, MergedGroupsFollowTheTargetIntoTheFile) {
  Open(LayerFixture(kPlainConfig));
  PdfRef<IPdfOptionalContentGroup> red(Group(5)), blue(Group(6));
  content->SetGroupState(red.Get(), false);
  // In drawing order: the red square hidden by the override, the blue one shown, and the form
  // hidden because Green is off.
  const std::vector<std::pair<int, bool>> before = {
      {kPdfPageObjectPath, false}, {kPdfPageObjectPath, true}, {kPdfPageObjectForm, false}};
  EXPECT_EQ(ObjectsSeen(document.Get(), content.Get(), 0), before);
  // The target in the list is passed over.
  PdfRef<CPdfList<PdfListFlavour::kOwnedInterfaces>> groups(new CPdfList<PdfListFlavour::kOwnedInterfaces>(
      {PdfListItem(Group(5).Detach()), PdfListItem(Group(6).Detach())}));
  EXPECT_TRUE(content->MergeGroups(red.Get(), groups.Get()));
  // Nothing was set for Blue itself. Its square turns invisible because its content now belongs to
  // Red and follows Red's override.
  const std::vector<std::pair<int, bool>> after = {
      {kPdfPageObjectPath, false}, {kPdfPageObjectPath, false}, {kPdfPageObjectForm, false}};
  EXPECT_EQ(ObjectsSeen(document.Get(), content.Get(), 0), after);
  EXPECT_EQ(Held(Platform()->GetRoot()->GetDictFor("OCProperties"), "OCGs", Object(6)), 1) << "Blue stays listed";
  EXPECT_FALSE(content->MergeGroups(nullptr, groups.Get()));

  // Red switched off in the file hides both squares for pdftoppm.
  red->SetOn(false);
  // pdftoppm counts pages from 1, and 72 dpi gives one pixel per point. The width check below
  // comes before SavedPixel indexes the image, so a failed render stops the test there.
  const auto image = vantrel::testing::PdftoppmPage(SaveCheckedToScratch(document.Get(), "oc-merged.pdf"), 1, 72);
  ASSERT_EQ(image.width, 200);
  EXPECT_EQ(SavedPixel(image, 30, 30), 0xFFFFFFu);
  EXPECT_EQ(SavedPixel(image, 120, 120), 0xFFFFFFu);
}

TEST_F(OptionalContent, RemovedGroupsLeaveTheContentAndTheProperties) {
  Open(LayerFixture(kPlainConfig));
  // Marks only: the red square stays, unmarked, and shows even with the
  // groups left off.
  EXPECT_TRUE(content->RemoveGroup(Group(5).Get(), false));
  // Group nodes come from the Order, so once Red has been removed Group(5) would find nothing. The
  // checks use the dictionary, which is still reachable by its number.
  CPdfiumDictionary* properties = Platform()->GetRoot()->GetDictFor("OCProperties");
  EXPECT_EQ(Held(properties, "OCGs", Object(5)), 0);
  EXPECT_EQ(Held(Config(), "ON", Object(5)), 0);
  EXPECT_EQ(Held(Config(), "Order", Object(5)), 0);
  EXPECT_EQ(Outline(content.Get()), "Blue Green");
  // Objects too: the blue square and both pages' green forms go.
  EXPECT_TRUE(content->RemoveGroup(Group(6).Get(), true));
  EXPECT_TRUE(content->RemoveGroup(Group(7).Get(), true));
  EXPECT_FALSE(properties->KeyExist("ON") && properties->GetArrayFor("ON")->IsEmpty());
  // Page 1 keeps only the red square, which is visible because no group governs it any more. Page
  // 2 drew nothing but the form, so it ends up empty.
  EXPECT_EQ(ObjectsSeen(document.Get(), content.Get(), 0), (std::vector<std::pair<int, bool>>{{kPdfPageObjectPath, true}}));
  EXPECT_EQ(ObjectsSeen(document.Get(), content.Get(), 1), (std::vector<std::pair<int, bool>>{}));
  EXPECT_FALSE(content->RemoveGroup(nullptr, true));

  const std::string saved = SaveCheckedToScratch(document.Get(), "oc-removed.pdf");
  const auto image = vantrel::testing::PdftoppmPage(saved, 1, 72);
  ASSERT_EQ(image.width, 200);
  // The same outcome in the saved file: red drawn, blue and green gone.
  EXPECT_EQ(SavedPixel(image, 30, 30), 0xFF0000u);
  EXPECT_EQ(SavedPixel(image, 120, 120), 0xFFFFFFu);
  EXPECT_EQ(SavedPixel(image, 160, 20), 0xFFFFFFu);
  // The saved file lists no group any more.
  const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", saved}).output;
  // The emptied OCGs array is kept in the file, unlike the Locked and AS arrays, whose keys leave
  // with their last entry.
  EXPECT_NE(json.find("\"/OCGs\": []"), std::string::npos) << json.substr(0, 2000);
}

TEST_F(OptionalContent, AddToOrderPlacesGroups) {
  Open(LayerFixture("/Order [(Colours) 6 0 R]"));
  // Red is in OCGs but not in the Order: it has no node; one made over
  // Blue's record stands in for "a group" here.
  PdfRef<IPdfOptionalContentGroup> label(content->GetFirstNode(nullptr));
  PdfRef<IPdfOptionalContentGroup> blue(content->GetFirstNode(label.Get()));
  // Builds a node by hand over object 5, because Group and GetFirstNode reach only groups that
  // stand in the Order.
  CPdfiumOcNode record;
  record.object = Object(5);
  PdfRef<IPdfOptionalContentGroup> red(NewOptionalContentNode(Platform(), record, Config()));
  // The second argument is the parent and the third the sibling to follow, so Red lands behind
  // Blue inside the label.
  EXPECT_TRUE(content->AddToOrder(red.Get(), label.Get(), blue.Get()));
  EXPECT_EQ(Outline(content.Get()), "Colours [Blue Red]");
  EXPECT_FALSE(content->AddToOrder(nullptr, nullptr, nullptr));
  // Nothing is moved for a label, yet the answer is true; only the null group above gives false.
  EXPECT_TRUE(content->AddToOrder(label.Get(), nullptr, nullptr)) << "a label is not placed";
}

TEST_F(OptionalContent, ImportCopiesTheLayersOfThePages) {
  Open(LayerFixture(kPlainConfig));
  // Takes a second reference, so the source document stays alive when Open puts the destination
  // into `document`.
  PdfRef<IPdfDocument> source(document);
  // The destination: the same pages, but no optional-content properties.
  Open(LayerFixture(kPlainConfig, false));
  EXPECT_EQ(Outline(content.Get()), "");
  // The two page lists are matched entry by entry, so they must have the same length. Two source
  // pages against one destination page are refused before anything is written.
  PdfRef<CPdfList<PdfListFlavour::kValues>> from(new CPdfList<PdfListFlavour::kValues>({0, 1}));
  PdfRef<CPdfList<PdfListFlavour::kValues>> one(new CPdfList<PdfListFlavour::kValues>({0}));
  PdfRef<IPdfWideString> label(NewWideStringFromCString(L"Imported"));
  EXPECT_FALSE(content->ImportOptionalContent(source.Get(), from.Get(), label.Get(), one.Get()));
  EXPECT_FALSE(Platform()->GetRoot()->KeyExist("OCProperties")) << "different lengths change nothing";
  EXPECT_FALSE(content->ImportOptionalContent(nullptr, from.Get(), label.Get(), from.Get()));
  EXPECT_FALSE(content->ImportOptionalContent(source.Get(), nullptr, label.Get(), from.Get()));
  // A null destination list is accepted, and after the next call the outline still shows the three
  // layers only once.
  EXPECT_TRUE(content->ImportOptionalContent(source.Get(), from.Get(), label.Get(), nullptr));
  EXPECT_TRUE(content->ImportOptionalContent(source.Get(), from.Get(), label.Get(), from.Get()));
  ASSERT_TRUE(Platform()->GetRoot()->KeyExist("OCProperties"));
  // The source's groups arrive under one new label with the given name, in the order of the
  // source's outline.
  EXPECT_EQ(Outline(content.Get()), "Imported [Red Blue Green]");
}

// Order arrays that hold themselves, deep nesting, membership expressions
// that loop and resources that hold themselves end without a crash.
TEST_F(OptionalContent, HostileOrderAndResourcesEnd) {
  // Wraps the reference to object 5 in 200 nested arrays.
  std::string deep = "5 0 R";
  for (int i = 0; i < 200; ++i) deep = "[" + deep + "]";
  // The loops by object number: 7 is the Order and contains itself, 8 is the Locked entry and
  // refers to itself, the resources 4 hold form 9, which uses 4 again, and the membership 10 leads
  // to expression 11, which contains itself.
  const std::string bytes = model_test::BuildPdf(
                                {"<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R 6 0 R] /D << /Order 7 0 R "
                                 "/ON [5 0 R] /Locked 8 0 R >> >> >>",
                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources 4 0 R >>",
                                 "<< /XObject << /Fm0 9 0 R >> /Properties << /M 10 0 R >> >>",
                                 "<< /Type /OCG /Name (A) >>", "<< /Type /OCG /Name (B) >>",
                                 "[(L) 5 0 R 7 0 R " + deep + " 6 0 R]", "8 0 R",
                                 Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources 4 0 R /OC 10 0 R", ""),
                                 "<< /Type /OCMD /OCGs 5 0 R /VE [/Not [/Not 11 0 R]] >>", "[/And 11 0 R 5 0 R]"})
                                .bytes;
  Open(bytes);
  // The text is not compared. What counts is that the walk comes to an end.
  Outline(content.Get());
  PdfRef<IPdfOptionalContentGroup> first(content->GetFirstNode(nullptr));
  ASSERT_TRUE(first);
  // The Order starts with the string L, so the first node is a label and group 5 is its first
  // child.
  PdfRef<IPdfOptionalContentGroup> a(content->GetFirstNode(first.Get()));
  ASSERT_TRUE(a);
  // The Locked entry that refers to itself is no array, so it locks nothing. The next call has to
  // cope with that entry when it locks the group.
  EXPECT_FALSE(a->IsLocked());
  a->SetLocked(true);
  // Searches the resources that contain themselves; the answer is not compared, and neither is
  // that of the visibility call after it.
  Pages(content.Get(), a.Get());
  content->IsGroupVisible(a.Get());
  EXPECT_TRUE(content->RemoveGroup(a.Get(), true));
}

TEST(OptionalContentDamage, DamagedAndEmptyDocumentsAnswerSafely) {
  // This test does not use the fixture, so SetUpTestSuite does not run for it and it does the
  // wiring itself.
  WireLibrary();
  // A document that was never loaded still hands out an optional-content object, one without nodes
  // and with an empty page list.
  PdfRef<IPdfDocument> empty(NewPdfDocument());
  PdfRef<IPdfOptionalContent> none(empty->GetOptionalContent());
  ASSERT_TRUE(none);
  EXPECT_EQ(none->GetFirstNode(nullptr), nullptr);
  PdfRef<IPdfList> pages(none->GetGroupPages(nullptr));
  ASSERT_TRUE(pages);
  EXPECT_TRUE(pages->IsEmpty());
  for (const char* name : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-no-xref.pdf", "dmg-truncated.pdf",
                           "dmg-junk-prefix.pdf", "mu-annots.pdf"}) {
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    PdfRef<IPdfDocument> document(NewPdfDocument());
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(std::string(bytes.begin(), bytes.end())));
    // Refusing a damaged file is an acceptable answer. Only files that do load are asked for their
    // outline, which has to be empty.
    if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) continue;
    PdfRef<IPdfOptionalContent> content(document->GetOptionalContent());
    ASSERT_TRUE(content) << name;
    EXPECT_EQ(Outline(content.Get()), "") << name;
  }
}

}  // namespace
