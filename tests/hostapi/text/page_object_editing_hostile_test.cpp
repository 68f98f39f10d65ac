// The text page's page-object slots given what a careless or hostile host
// passes: nulls, positions and objects of other pages, stale positions,
// removed objects, singular and not finite matrices, nonsense styles, and
// the pages of damaged files. Each answers null with a code and leaves the
// page as it was, or makes an edit that undoes cleanly.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "api/public/pdf_image_object.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_path_style.h"
#include "tests/hostapi/text/public_text_fixture.h"

namespace {

using public_text::HostPage;
using Slot = std::function<IPdfEditStep*()>;

// One refusal to check. The call is stored, not made, so that ExpectRefused can clear the last
// error just before it. The lambdas capture the test's locals by reference, so a list of cases
// must not outlive the test body that builds it.
struct SlotCase {
  const char* name;
  Slot call;
  uint32_t code;
};

// Runs each slot: null with its code, and the page's content unchanged.
void ExpectRefused(const HostPage& h, const std::vector<SlotCase>& cases, const std::string& name) {
  // Taken here and not at opening, so a test may edit the page first and have the refusals
  // compared with that edited state.
  const std::string before = public_text::GenerateAndRead(h, name + "-before.pdf");
  for (const SlotCase& c : cases) {
    // Cleared for each case; otherwise a code left by the case before could pass for this one's.
    SetPdfLastError(0);
    IPdfEditStep* step = c.call();
    EXPECT_EQ(step, nullptr) << c.name;
    // A slot that wrongly makes an edit hands over a reference. It is released so the remaining
    // cases can run, and the edit still shows up in the content comparison below.
    if (step) step->Release();
    EXPECT_EQ(GetPdfLastError(), c.code) << c.name << " " << std::hex << GetPdfLastError();
  }
  // Compared once after all the cases: a difference says that some refused call changed the page,
  // not which one.
  EXPECT_EQ(public_text::GenerateAndRead(h, name + "-after.pdf"), before);
}

// Finds a position by object type, passing over the first `skip` matches: with skip 2 the third
// match is returned. The tests pass 0 where they want a path and 2 where they go on to cast to an
// image object. The result is a null reference when the page has too few matches.
PdfRef<IPdfPageObjectRef> NthPosition(IPdfTextPage* text, int type, int skip = 0) {
  PdfRef<IPdfPageObjectList> list(text->GetPageObjects());
  PdfRef<IPdfPageObjectRef> at(list ? list->GetStart() : nullptr);
  // GetStart stands before the first object, so the walk has to move before it reads.
  while (at && at->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(at->GetObject());
    // The order of the conditions matters: `skip` is counted down only for objects of the wanted
    // type, since && stops at the first false one.
    if (object && object->GetType() == type && skip-- == 0) return at;
  }
  return PdfRef<IPdfPageObjectRef>();
}

// The reference GetObject hands out is taken over by the PdfRef. A null position gives a null
// object, so callers can check once at the end.
PdfRef<IPdfPageObjectMain> ObjectAt(IPdfPageObjectRef* at) {
  return PdfRef<IPdfPageObjectMain>(at ? at->GetObject() : nullptr);
}

// A host's style that answers what it is told.
class HostStyle final : public IPdfPathStyle {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // The count is a constant because the styles live on the test's stack; nothing may keep one
  // beyond the test that declares it.
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  int32_t GetDashCount() override { return dashCount; }
  const float* GetDashArray() override { return dashes; }
  float GetDashPhase() override { return 0; }
  uint32_t GetLineCap() override { return lineCap; }
  uint32_t GetLineJoin() override { return 0; }
  float GetLineWidth() override { return lineWidth; }
  float GetMiterLimit() override { return 10; }
  uint32_t GetMask() override { return mask; }
  IPdfColor* GetFillColor() override { return nullptr; }
  IPdfColor* GetStrokeColor() override { return nullptr; }
  uint32_t GetFillMode() override { return fillMode; }
  bool GetStroke() override { return false; }

  // Says which of the values below a slot is to take from the style. Each test value sets a single
  // bit, so a refusal can be traced to one field; 0 selects none.
  uint32_t mask = 0;
  // Claimed separately from the array, so a test can state a length that `dashes` does not back.
  int32_t dashCount = 0;
  const float* dashes = nullptr;
  uint32_t lineCap = 0;
  float lineWidth = 1;
  uint32_t fillMode = 0;
};

// A host's path: claims a count it cannot back.
class HostPath final : public IPdfPath {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  int32_t GetPointCount() override { return count; }
  // Answers for whatever index it is asked, so the path itself never stops a caller that reads too
  // far.
  PdfPoint GetPoint(int64_t) override { return PdfPoint{0, 0}; }
  int32_t GetPointFlag(int64_t) override { return 0; }
  IPdfPath* Clone() override { return nullptr; }
  PdfRect GetBoundingBox(IPdfGraphState*) override { return PdfRect{}; }
  bool Transform(const PdfMatrix&) override { return false; }
  // Left at 0 by the test that uses this class, which makes it a path without points.
  int32_t count = 0;
};

TEST(PageObjectEditing, HostileNullAndForeignArguments) {
  HostPage h = public_text::Open("rl-graphics.pdf");
  ASSERT_TRUE(h.text);
  // A valid position, passed along with the null arguments so that the refusal has to come from
  // the null and not from the position.
  PdfRef<IPdfPageObjectRef> path = NthPosition(h.text.Get(), 0);
  ASSERT_TRUE(path);
  PdfRef<IPdfPageObjectMain> pathObject = ObjectAt(path.Get());
  IPdfTextPage* t = h.text.Get();
  HostStyle style;
  HostPath hostPath;
  const uint32_t arg = PdfErrorCode::kInvalidArgument;
  // Nulls are refused as invalid arguments, except by the two text block slots, which answer
  // kInvalidOperation.
  const std::vector<SlotCase> cases = {
      {"InsertImageObject null reference", [&] { return t->InsertImageObject(nullptr, nullptr, nullptr, 0, 0, 1, 1); },
       arg},
      {"ReplaceImage null", [&] { return t->ReplaceImage(nullptr, nullptr); }, arg},
      {"ReplaceImage on a path (no image)", [&] { return t->ReplaceImage(pathObject.Get(), nullptr); }, arg},
      {"InsertPathObject null path", [&] { return t->InsertPathObject(path.Get(), nullptr, nullptr, nullptr); }, arg},
      {"InsertPathObject empty host path", [&] { return t->InsertPathObject(path.Get(), &hostPath, nullptr, nullptr); },
       arg},
      {"SetPathStyle null style", [&] { return t->SetPathStyle(pathObject.Get(), nullptr); }, arg},
      {"RemovePageObject null", [&] { return t->RemovePageObject(nullptr, nullptr); }, arg},
      {"TransformPageObject null", [&] { return t->TransformPageObject(nullptr, PdfMatrix{1, 0, 0, 1, 0, 0}); }, arg},
      {"FlipPageObjectVertically null", [&] { return t->FlipPageObjectVertically(nullptr); }, arg},
      {"CropPageObject null", [&] { return t->CropPageObject(nullptr, PdfRect{0, 1, 0, 1}); }, arg},
      {"PastePageObject null data", [&] { return t->PastePageObject(path.Get(), nullptr, nullptr, 0, 0); }, arg},
      {"SetPageObjectAlpha null", [&] { return t->SetPageObjectAlpha(nullptr, false, 0.5f); }, arg},
      {"BringToFront null", [&] { return t->BringToFront(nullptr, nullptr); }, arg},
      {"SendBackward null", [&] { return t->SendBackward(nullptr, nullptr); }, arg},
      {"BringTextBlockToFront null", [&] { return t->BringTextBlockToFront(nullptr); },
       PdfErrorCode::kInvalidOperation},
      {"SendTextBlockBackward null", [&] { return t->SendTextBlockBackward(nullptr); },
       PdfErrorCode::kInvalidOperation},
  };
  ExpectRefused(h, cases, "hostile-null");
}

TEST(PageObjectEditing, HostileObjectsOfAnotherPage) {
  HostPage h = public_text::Open("rl-graphics.pdf");
  // Stays open for the whole test, so its objects are alive and valid in themselves; what is wrong
  // with them is only the page or document they belong to.
  HostPage other = public_text::Open("rl-images.pdf");
  ASSERT_TRUE(h.text && other.text);
  PdfRef<IPdfPageObjectRef> image = NthPosition(other.text.Get(), 2);
  ASSERT_TRUE(image);
  PdfRef<IPdfPageObjectMain> imageObject = ObjectAt(image.Get());
  // The cast holds because NthPosition was asked for type 2 only.
  PdfRef<IPdfImageXObject> picture(static_cast<IPdfImageObject*>(imageObject.Get())->GetImageXObject());
  ASSERT_TRUE(picture);
  PdfRef<IPdfPageObjectRef> here = NthPosition(h.text.Get(), 0);
  PdfRef<IPdfPageObjectMain> hereObject = ObjectAt(here.Get());
  std::vector<PdfRef<IPdfTextBlock>> theirBlocks = public_text::Blocks(other.text.Get());
  ASSERT_FALSE(theirBlocks.empty());
  // Well-formed bytes of a real object: in the paste case below only the foreign position is left
  // to refuse.
  PdfRef<IPdfBuffer> saved(imageObject->SaveToBuffer());
  IPdfTextPage* t = h.text.Get();
  const uint32_t arg = PdfErrorCode::kInvalidArgument;
  const std::vector<SlotCase> cases = {
      {"an image of another document", [&] { return t->InsertImageObject(here.Get(), picture.Get(), nullptr, 0, 0, 9, 9); },
       arg},
      {"a position of another page", [&] { return t->PastePageObject(image.Get(), saved.Get(), nullptr, 10, 10); }, arg},
      {"an object of another page", [&] { return t->RotatePageObject(imageObject.Get(), PdfPoint{0, 0}, 90); }, arg},
      {"crop of another page's object", [&] { return t->CropPageObject(imageObject.Get(), PdfRect{0, 9, 0, 9}); }, arg},
      {"alpha of another page's object", [&] { return t->SetPageObjectAlpha(imageObject.Get(), true, 1); }, arg},
      {"replace with another document's image", [&] { return t->ReplaceImage(hereObject.Get(), picture.Get()); }, arg},
      {"remove at another page's position", [&] { return t->RemovePageObject(image.Get(), nullptr); }, arg},
      {"restack another page's position", [&] { return t->BringForward(image.Get(), nullptr); }, arg},
      {"a block of another page", [&] { return t->SendTextBlockToBack(theirBlocks[0].Get()); },
       PdfErrorCode::kInvalidOperation},
  };
  // Compares the content of the first page only; the other page's content is not read back.
  ExpectRefused(h, cases, "hostile-other");
}

TEST(PageObjectEditing, HostileStalePositionsAndRemovedObjects) {
  HostPage h = public_text::Open("rl-graphics.pdf");
  ASSERT_TRUE(h.text);
  // Skips two paths and takes the third.
  PdfRef<IPdfPageObjectRef> at = NthPosition(h.text.Get(), 0, 2);
  ASSERT_TRUE(at);
  // Cloned before the removal, so it keeps standing on the node that is about to go.
  PdfRef<IPdfPageObjectRef> stale(at->Clone());
  PdfRef<IPdfPageObjectMain> object = ObjectAt(at.Get());
  // Receives a position the caller owns; the PdfRef below takes it over.
  IPdfPageObjectRef* next = nullptr;
  PdfRef<IPdfEditStep> removal(h.text->RemovePageObject(at.Get(), &next));
  ASSERT_TRUE(removal);
  PdfRef<IPdfPageObjectRef> after(next);
  ASSERT_TRUE(after);
  const std::vector<SlotCase> cases = {
      {"remove again at the stale position", [&] { return h.text->RemovePageObject(stale.Get(), nullptr); },
       PdfErrorCode::kInvalidArgument},
      {"move the removed object", [&] { return h.text->TranslatePageObject(object.Get(), 5, 5); },
       PdfErrorCode::kInvalidArgument},
      {"restack at the stale position", [&] { return h.text->SendToBack(stale.Get(), nullptr); },
       PdfErrorCode::kInvalidArgument},
  };
  // The removal step is still held here, so the removed object is alive inside it, and being alive
  // must not be enough for a slot to accept it. The content compared is that of the page after the
  // removal.
  ExpectRefused(h, cases, "hostile-stale");
  // Once the step is gone, so is the object it kept: its wrapper and the
  // stale position are still refused without being read.
  removal.Reset();
  EXPECT_EQ(h.text->FlipPageObjectHorizontally(object.Get()), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(h.text->InsertPathObject(stale.Get(), nullptr, nullptr, nullptr), nullptr);
  // The position the removal handed out still works.
  PdfRef<IPdfEditStep> ok(h.text->SendToBack(after.Get(), nullptr));
  // Shows that the refusals above come from the stale position and not from a page that no longer
  // takes edits.
  EXPECT_TRUE(ok);
}

TEST(PageObjectEditing, HostileSingularMatricesAndValues) {
  HostPage h = public_text::Open("rl-graphics.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfPageObjectRef> at = NthPosition(h.text.Get(), 0);
  PdfRef<IPdfPageObjectMain> object = ObjectAt(at.Get());
  ASSERT_TRUE(object);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The first entry is valid and the second is not, so a check that looks at the first alone would
  // let the array through.
  const float dashes[2] = {3, nan};
  HostStyle badDash, hugeDash, negativeDash, badWidth, badCap, badFill;
  // All three set the dash bit alone; the other fields keep harmless defaults.
  badDash.mask = hugeDash.mask = negativeDash.mask = kPdfPathStyleDash;
  badDash.dashCount = 2;
  badDash.dashes = dashes;
  // Claims 1,073,741,824 entries over an array of two floats, so the count has to be refused
  // before anything is read or allocated by it.
  hugeDash.dashCount = 1 << 30;
  hugeDash.dashes = dashes;
  // The array stays null here, so the negative count must be refused without touching it.
  negativeDash.dashCount = -4;
  badWidth.mask = kPdfPathStyleLineWidth;
  badWidth.lineWidth = inf;
  badCap.mask = kPdfPathStyleLineCap;
  badCap.lineCap = 7;
  badFill.mask = kPdfPathStyleFillMode;
  badFill.fillMode = 3;
  IPdfTextPage* t = h.text.Get();
  IPdfPageObjectMain* o = object.Get();
  const uint32_t arg = PdfErrorCode::kInvalidArgument;
  // Singular matrices are refused because they cannot be inverted. For the rank one matrix the
  // determinant is 1*4 - 2*2 = 0. The skew angles are close to a quarter of pi, whose tangent is
  // about 1, which gives 1 - 1*1, about 0: here the check has to allow for float rounding.
  const std::vector<SlotCase> cases = {
      {"zero matrix", [&] { return t->TransformPageObject(o, PdfMatrix{0, 0, 0, 0, 0, 0}); }, arg},
      {"rank one matrix", [&] { return t->TransformPageObject(o, PdfMatrix{1, 2, 2, 4, 0, 0}); }, arg},
      {"NaN matrix", [&] { return t->TransformPageObject(o, PdfMatrix{nan, 0, 0, 1, 0, 0}); }, arg},
      {"infinite translation", [&] { return t->TranslatePageObject(o, inf, 0); }, arg},
      {"scale by zero", [&] { return t->ScalePageObject(o, PdfPoint{0, 0}, 0, 1); }, arg},
      {"skew that folds the plane", [&] { return t->SkewPageObject(o, PdfPoint{0, 0}, 0.7853982f, 0.7853982f); },
       arg},
      {"NaN rotation", [&] { return t->RotatePageObject(o, PdfPoint{0, 0}, nan); }, arg},
      {"NaN crop", [&] { return t->CropPageObject(o, PdfRect{nan, 1, 0, 1}); }, arg},
      {"alpha above 1", [&] { return t->SetPageObjectAlpha(o, false, 1.5f); }, arg},
      {"NaN alpha", [&] { return t->SetPageObjectAlpha(o, true, nan); }, arg},
      {"NaN dash", [&] { return t->SetPathStyle(o, &badDash); }, arg},
      {"huge dash count", [&] { return t->SetPathStyle(o, &hugeDash); }, arg},
      {"negative dash count", [&] { return t->SetPathStyle(o, &negativeDash); }, arg},
      {"infinite line width", [&] { return t->SetPathStyle(o, &badWidth); }, arg},
      {"unknown cap", [&] { return t->SetPathStyle(o, &badCap); }, arg},
      {"unknown fill mode", [&] { return t->SetPathStyle(o, &badFill); }, arg},
  };
  ExpectRefused(h, cases, "hostile-values");
  // A mask of 0 is a style that changes nothing: an empty step.
  HostStyle nothing;
  // Changing nothing is not a refusal: the caller gets a real step, which can go on an undo stack
  // like any other.
  PdfRef<IPdfEditStep> empty(t->SetPathStyle(o, &nothing));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Undo(nullptr));
  EXPECT_TRUE(empty->Redo(nullptr));
}

// Bytes that hold no page object, and a text page without a model for the
// slots that need one.
TEST(PageObjectEditing, HostilePastedBytesAndUnbuiltModels) {
  HostPage h = public_text::Open("rl-graphics.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfPageObjectList> list(h.text->GetPageObjects());
  // Each paste below goes to this end position, which stays in use after the refused ones.
  PdfRef<IPdfPageObjectRef> end(list->GetEnd());
  const int32_t count = list->GetCount();
  for (const std::vector<uint8_t>& junk :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, std::vector<uint8_t>(300, 0x41)}) {
    PdfRef<IPdfBuffer> buffer(public_text::Buffer(junk));
    EXPECT_EQ(h.text->PastePageObject(end.Get(), buffer.Get(), nullptr, 0, 0), nullptr);
    // Unreadable bytes answer kLoadFailed, whereas a null buffer is an invalid argument, so a host
    // can tell the two apart.
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  }
  EXPECT_EQ(list->GetCount(), count);
  // A pasted copy of a real object lands with its box's corner at (x, y).
  PdfRef<IPdfPageObjectRef> first = NthPosition(h.text.Get(), 0);
  // Saved from this same page, so the paste has valid data and a valid position.
  PdfRef<IPdfBuffer> saved(ObjectAt(first.Get())->SaveToBuffer());
  IPdfPageObjectRef* made = nullptr;
  PdfRef<IPdfEditStep> paste(h.text->PastePageObject(end.Get(), saved.Get(), &made, 400, 30));
  ASSERT_TRUE(paste);
  PdfRef<IPdfPageObjectRef> pasted(made);
  // min is used on both axes because the box's sides may come in either order; the lower corner is
  // what must land at (400, 30), within half a unit.
  const PdfRect box = ObjectAt(pasted.Get())->GetBBox();
  EXPECT_NEAR(std::min(box.left, box.right), 400, 0.5);
  EXPECT_NEAR(std::min(box.bottom, box.top), 30, 0.5);
  EXPECT_EQ(list->GetCount(), count + 1);
  // Undo has to take the pasted object out of the list again, not just hide it.
  EXPECT_TRUE(paste->Undo(nullptr));
  EXPECT_EQ(list->GetCount(), count);

}

// A text page that never built a model: the slots that need the model's
// blocks refuse with 0x80131509, the others work on the page alone.
TEST(PageObjectEditing, HostileUnbuiltModel) {
  // The document is opened by hand here, step by step, because the text page must be left without
  // a call to Build.
  WireLibrary();
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<pdf_api_test::SharedStorageStream> stream(new pdf_api_test::SharedStorageStream(
      public_text::FileBytes(textedit_test::CorpusPath("rl-graphics.pdf"))));
  ASSERT_EQ(document->Load(stream.Get(), "", kPdfLengthToNul), kPdfLoadSuccess);
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages->GetPage(0));
  // The content is parsed explicitly, and the position looked up below comes from the resulting
  // page objects.
  ASSERT_TRUE(page->ParseContent());
  PdfRef<IPdfTextPage> text(page->GetTextPage());
  ASSERT_TRUE(text);
  PdfRef<IPdfPageObjectRef> at = NthPosition(text.Get(), 0);
  ASSERT_TRUE(at);
  // Removing and restacking are refused without a model even though the position is valid; the
  // code is kInvalidOperation because the fault lies in the text page's state, not in the
  // argument.
  for (IPdfEditStep* step : {text->RemovePageObject(at.Get(), nullptr), text->BringToFront(at.Get(), nullptr),
                             text->SendBackward(at.Get(), nullptr)}) {
    EXPECT_EQ(step, nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  }
  // Moving an object needs only the page, so it works without a model.
  PdfRef<IPdfEditStep> moved(text->TranslatePageObject(ObjectAt(at.Get()).Get(), 3, 4));
  EXPECT_TRUE(moved);
}

// Every page-object slot on the objects of the pages of damaged files that
// load: each edit either is refused or undoes cleanly.
TEST(PageObjectEditing, HostileDamagedPages) {
  // Summed over the files, so the test cannot pass when none of them loads or each edit is
  // refused.
  size_t edited = 0;
  for (const char* file : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-junk-prefix.pdf", "dmg-no-xref.pdf",
                           "dmg-truncated.pdf", "dmg-empty.pdf", "dmg-not-a-pdf.pdf"}) {
    SCOPED_TRACE(file);
    HostPage h = public_text::Open(file);
    // A file too damaged to give a text page is skipped; that is an accepted outcome.
    if (!h.text) continue;
    PdfRef<IPdfPageObjectList> list(h.text->GetPageObjects());
    ASSERT_TRUE(list);
    // Kept in the order the edits were made, because they must be undone in the opposite order.
    std::vector<PdfRef<IPdfEditStep>> steps;
    // A restack puts the moved object on a new node, so each slot gets a
    // position of its own, walked to afresh.
    auto positionAt = [&](int index) {
      PdfRef<IPdfPageObjectRef> at(list->GetStart());
      for (int k = 0; at && k <= index; ++k) {
        if (!at->MoveNext()) return PdfRef<IPdfPageObjectRef>();
      }
      return at;
    };
    // Bounds the work on a file with very many objects; at most the first 64 indexes are visited.
    const int count = std::min(list->GetCount(), 64);
    for (int k = 0; k < count; ++k) {
      PdfRef<IPdfPageObjectRef> at = positionAt(k);
      PdfRef<IPdfPageObjectMain> object = ObjectAt(at.Get());
      if (!object) continue;
      // Read once before the edits of this round, so the rotation and the crop both use the
      // object's box as it was. The crop keeps its left half.
      const PdfRect box = object->GetBBox();
      for (IPdfEditStep* step :
           {h.text->RotatePageObject(object.Get(), PdfPoint{box.left, box.bottom}, 90),
            h.text->CropPageObject(object.Get(), PdfRect{box.left, (box.left + box.right) / 2, box.bottom, box.top}),
            h.text->SetPageObjectAlpha(object.Get(), false, 0.5f), h.text->FlipPageObjectVertically(object.Get())}) {
        // A null is a refusal and is allowed here; a step that was made is taken over without
        // another reference.
        if (step) steps.push_back(PdfRef<IPdfEditStep>(step));
      }
      if (IPdfEditStep* step = h.text->BringForward(positionAt(k).Get(), nullptr)) steps.emplace_back(step);
      // Walks the list as the restack before it left it, so index k may by now stand for another
      // object.
      if (IPdfEditStep* step = h.text->SendBackward(positionAt(k).Get(), nullptr)) steps.emplace_back(step);
    }
    edited += steps.size();
    // Last made, first undone: each step was recorded on the page as the earlier ones had left it,
    // so another order would revert against a state it does not know.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) EXPECT_TRUE((*it)->Undo(nullptr));
    // After all the undoing the page must still be able to write its content.
    EXPECT_TRUE(h.page->GenerateContent());
  }
  EXPECT_GT(edited, 0u);
}

}  // namespace
