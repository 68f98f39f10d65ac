// MatchFonts: the runs of a text with the installed fonts that show them,
// as a list of font-match objects, and the list's two-way cursors.

#include "hostapi/document/font_match_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_font_match.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/engine_font.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "tests/pdf/model/model_test_support.h"
#include "lib/library_wiring.h"
#include "tests/support/public_strings.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::TakeWide;

using model_test::MemoryHostStream;

// Loads a corpus file through a memory stream. A failed load is recorded as a test failure, but
// the document is returned all the same, so callers need no null check.
PdfRef<IPdfDocument> Loaded(const char* name) {
  WireLibrary();
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<MemoryHostStream> stream(
      new MemoryHostStream(vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name))));
  EXPECT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  return document;
}

// The cursor answers an integer that stands for the object, 0 when it is on no entry. The result
// is held in a PdfRef, so callers need not release it.
PdfRef<IPdfFontMatch> Current(IPdfListIterator* cursor) {
  return PdfRef<IPdfFontMatch>(PdfListObject<IPdfFontMatch>(cursor->GetCurrent()));
}

TEST(MatchFonts, RunsCoverTheTextWithInstalledFonts) {
  PdfRef<IPdfDocument> document = Loaded("rl-text-lists.pdf");
  for (const wchar_t* text : {L"Hello world", L"Grüße, Ελληνικά", L"漢字とかな and Latin"}) {
    SCOPED_TRACE(testing::Message() << text);
    PdfRef<IPdfWideString> name(NewWideStringFromCString(text));
    // An arbitrary marker: finding it again after the call shows that a successful match does not
    // reset the last error.
    SetPdfLastError(0x1234);
    PdfRef<IPdfList> list(document->MatchFonts(name.Get(), nullptr));
    ASSERT_TRUE(list);
    EXPECT_EQ(GetPdfLastError(), 0x1234u);  // left as it was
    ASSERT_FALSE(list->IsEmpty());
    PdfRef<IPdfListIterator> cursor(list->GetEnumerator());
    std::wstring joined;
    uint64_t runs = 0;
    // Joining the runs in cursor order and comparing with the input shows that they leave no gap,
    // do not overlap and keep the order of the text. Counting them checks GetCount against the
    // real walk.
    while (cursor->MoveNext()) {
      PdfRef<IPdfFontMatch> match = Current(cursor.Get());
      ASSERT_TRUE(match);
      joined += TakeWide(match->GetName());
      PdfRef<IPdfByteString> bytes(match->GetByteName());
      PdfRef<IPdfFontObject> font(match->GetFont());
      // Codes and font come together: a run that no installed font shows has an empty byte string
      // and a null font, but still carries its text.
      EXPECT_EQ(bytes->GetLength() > 0, font.Get() != nullptr);
      if (font) {
        // The codes are those of the font found: they decode to the run.
        PdfRef<IPdfWideString> decoded(font->DecodeString(bytes->GetString(), bytes->GetLength()));
        EXPECT_EQ(TakeWide(decoded.Detach()), TakeWide(match->GetName()));
      }
      ++runs;
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(runs, list->GetCount());
  }
}

// Stands for a font object: answers the font object's id with a platform
// font, as every font object of the library does.
class FakeFontObject final : public CPdfRefCounted<IPdfUnknown> {
 public:
  explicit FakeFontObject(CPdfiumFont* font) : font_(font) {}
  // Hands out the platform font itself for the font object id, not an interface pointer, and adds
  // no reference. `out` may be null when only the answer matters, and it is left untouched for
  // other ids.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == kPdfFontObjectId)) return false;
    if (out) *out = font_;
    return true;
  }

 private:
  ~FakeFontObject() override = default;
  // Borrowed, not owned: the font has to stay held in the page data cache for as long as this
  // object is used.
  CPdfiumFont* font_;
};

TEST(MatchFonts, AFontOfTheDocumentFindsInstalledFaces) {
  PdfRef<IPdfDocument> document = Loaded("rl-text-lists.pdf");
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  CPdfiumDocument* pdf = engine->GetPdfDocument();
  CPdfiumDictionary* fonts = pdf->GetPageDictionary(0)->GetDictFor("Resources")->GetDictFor("Font");
  ASSERT_NE(fonts, nullptr);
  // Takes the font whose key comes first in the font resources of the first page.
  CPdfiumDictionary* helvetica = fonts->GetDictFor(fonts->GetKeys().front().AsView());
  CPdfiumFont* font = CPdfiumPageDataCache::Get(pdf)->GetFont(helvetica);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(GetEngineFont(nullptr), nullptr);
  {
    PdfRef<FakeFontObject> object(new FakeFontObject(font));
    EXPECT_EQ(GetEngineFont(object.Get()), font);
    PdfRef<IPdfWideString> latin(NewWideStringFromCString(L"Latin text"));
    PdfRef<IPdfList> list(document->MatchFonts(latin.Get(), object.Get()));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetCount(), 1u) << "one font shows all of it";
    PdfRef<IPdfListIterator> cursor(list->GetEnumerator());
    ASSERT_TRUE(cursor->MoveNext());
    PdfRef<IPdfFontMatch> match = Current(cursor.Get());
    EXPECT_EQ(TakeWide(match->GetName()), L"Latin text");
    PdfRef<IPdfFontObject> found(match->GetFont());
    ASSERT_TRUE(found);
    PdfRef<IPdfByteString> base(found->GetBaseFont());
    EXPECT_GT(base->GetLength(), 0u);
    PdfRef<IPdfByteString> bytes(match->GetByteName());
    // For this font the codes are the ASCII letters themselves, one byte for each character, so
    // they can be compared with a plain string.
    EXPECT_EQ(std::string(bytes->GetString(), bytes->GetLength()), "Latin text");
  }
  // Pairs with the GetFont above, which took the font from the cache of the same document.
  CPdfiumPageDataCache::Get(pdf)->ReleaseFont(font);
}

TEST(MatchFonts, EmptyNamesForeignFontsAndNoDocument) {
  PdfRef<IPdfDocument> empty(NewPdfDocument());
  PdfRef<IPdfWideString> name(NewWideStringFromCString(L"abc"));
  // A document that was never loaded answers with an empty list, not null, and so does a loaded
  // one asked about a null text.
  PdfRef<IPdfList> none(empty->MatchFonts(name.Get(), nullptr));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->IsEmpty());

  PdfRef<IPdfDocument> document = Loaded("rl-tables.pdf");
  PdfRef<IPdfList> nothing(document->MatchFonts(nullptr, nullptr));
  ASSERT_TRUE(nothing);
  EXPECT_EQ(nothing->GetCount(), 0u);
  // An object that is no font object stands for no font.
  PdfRef<IPdfList> foreign(document->MatchFonts(name.Get(), name.Get()));
  // The text object passed as the font does not answer the font object id, so the call goes on as
  // if no font had been given and still finds runs for "abc".
  ASSERT_TRUE(foreign);
  EXPECT_GT(foreign->GetCount(), 0u);
}

TEST(MatchFonts, CursorsWalkBothWaysAndCompare) {
  WireLibrary();
  // The runs are built by hand and the list gets a null first argument, so the cursor rules are
  // tested without a document or fonts. One letter for each run makes the position readable from
  // the name.
  std::vector<FontMatchRun> runs(3);
  runs[0].text = CPdfiumWideString(L"a");
  runs[1].text = CPdfiumWideString(L"b");
  runs[2].text = CPdfiumWideString(L"c");
  PdfRef<CFontMatchList> list(new CFontMatchList(nullptr, runs));
  PdfRef<IPdfListIterator> forward(list->GetEnumerator());
  SetPdfLastError(0);
  EXPECT_EQ(forward->GetCurrent(), 0u);  // not started
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // Before the first entry there is nothing to step back to, and the failed step leaves the cursor
  // where it was: the next MoveNext reaches "a".
  EXPECT_FALSE(forward->MovePrevious());
  ASSERT_TRUE(forward->MoveNext());
  EXPECT_EQ(TakeWide(Current(forward.Get())->GetName()), L"a");
  EXPECT_FALSE(forward->MovePrevious());  // off the first: not started again
  EXPECT_EQ(forward->GetCurrent(), 0u);

  // A reverse cursor starts behind the last entry, so MovePrevious is the call that brings it to
  // "c" first.
  PdfRef<IPdfListIterator> backward(list->GetReverseEnumerator());
  std::wstring seen;
  while (backward->MovePrevious()) seen += TakeWide(Current(backward.Get())->GetName());
  EXPECT_EQ(seen, L"cba");

  // From the place before the first entry, two steps lead to "b". The clone starts there, moves on
  // to "c" alone, and SetPosition then brings `forward` to "c" as well.
  ASSERT_TRUE(forward->MoveNext());
  ASSERT_TRUE(forward->MoveNext());
  PdfRef<IPdfListIterator> clone(forward->Clone());
  EXPECT_TRUE(clone->IsSamePosition(forward.Get()));
  EXPECT_TRUE(clone->MoveNext());
  EXPECT_FALSE(clone->IsSamePosition(forward.Get()));
  EXPECT_TRUE(forward->SetPosition(clone.Get()));
  EXPECT_EQ(TakeWide(Current(forward.Get())->GetName()), L"c");
  EXPECT_FALSE(forward->MoveNext());
  EXPECT_FALSE(forward->MoveNext());  // stays at the end
  EXPECT_EQ(forward->GetCurrent(), 0u);

  // A cursor of another list, or of another kind, is not taken.
  PdfRef<CFontMatchList> other(new CFontMatchList(nullptr, runs));
  // This list holds equal runs, so the refusals below show that a position belongs to one list
  // object and not to its contents.
  PdfRef<IPdfListIterator> theirs(other->GetEnumerator());
  EXPECT_FALSE(forward->SetPosition(theirs.Get()));
  EXPECT_FALSE(forward->IsSamePosition(theirs.Get()));
  EXPECT_FALSE(forward->SetPosition(nullptr));

  // Objects handed out keep their runs after the list and cursors go.
  PdfRef<IPdfListIterator> last(list->GetEnumerator());
  ASSERT_TRUE(last->MoveNext());
  // From here on `kept` is the only one of these references still held on the first list's data;
  // its name has to outlive the list and the four cursors.
  PdfRef<IPdfFontMatch> kept = Current(last.Get());
  last.Reset();
  forward.Reset();
  backward.Reset();
  clone.Reset();
  list.Reset();
  EXPECT_EQ(TakeWide(kept->GetName()), L"a");
  // Releasing a name object leaves the entry usable.
  kept->GetName()->Release();
  EXPECT_EQ(TakeWide(kept->GetName()), L"a");
}

}  // namespace
