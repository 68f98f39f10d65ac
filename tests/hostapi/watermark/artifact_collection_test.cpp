// The document's element collections over the manager, as a host reaches
// them (IPdfDocument slots 18 to 20 and 22): state errors, contents of the
// wrong kind, add / remove / replace / clear steps whose Undo gives the
// page contents back and whose Redo gives the same change again, and the
// list and cursor over what Load found on a document the manager stamped.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_artifact_collection.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/pdf_list.h"
#include "hostapi/watermark/watermark_element.h"
#include "hostapi/watermark/watermark_manager.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/hostapi/watermark/options/option_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace options_test;
using pageobj_test::Loaded;
using pageobj_test::LoadCorpus;

PdfRef<IPdfWatermarkSettings> Mark(Creator& creator, const std::wstring& word) {
  PdfRef<IPdfLiteralTextPiece> piece(creator->CreateLiteralTextPiece());
  piece->SetText(Wide(word).Get());
  PdfRef<IPdfWatermarkTextSource> source(creator->CreateTextSource());
  source->SetText(piece.Get());
  source->SetFontName(Wide(L"Helvetica").Get());
  source->SetFontSize(48);
  PdfRef<IPdfWatermarkSettings> settings(creator->CreateWatermarkSettings());
  settings->SetSource(source.Get());
  settings->SetRotation(45);
  settings->SetPageRange(-1, -1, true, true);
  return settings;
}

PdfRef<IPdfArtifactCollection> Collection(IPdfUnknown* made) {
  return PdfRef<IPdfArtifactCollection>(static_cast<IPdfArtifactCollection*>(made));
}

// The saved document as poppler reads its text and draws its first page,
// its page content streams decoded by qpdf (in page order) and the whole
// decoded file.
struct SavedForm {
  std::string text;
  std::string pixels;
  std::string contents;
  std::string decoded;
  bool Shows(const std::string& word) const { return decoded.find("(" + word + ")") != std::string::npos; }
  size_t Marks() const {
    const std::regex mark("/Subtype /Watermark>> BDC");
    return static_cast<size_t>(
        std::distance(std::sregex_iterator(contents.begin(), contents.end(), mark), std::sregex_iterator()));
  }
};

SavedForm Saved(IPdfDocument* document, const std::string& name) {
  const std::string folder = vantrel::testing::FreshScratchFolder("artifact_collection_" + name);
  const std::string path = folder + "/saved.pdf";
  std::ofstream(path, std::ios::binary) << pageobj_test::Saved(document);
  SavedForm out;
  out.text = vantrel::testing::RunToolUncached({"pdftotext", "-layout", path, "-"}).output;
  out.pixels = vantrel::testing::RunToolUncached({"pdftoppm", "-r", "36", "-f", "1", "-l", "1", "-gray", path}).output;
  const std::string qdf = path + ".qdf";
  vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", path, qdf});
  std::ifstream in(qdf, std::ios::binary);
  out.decoded.assign(std::istreambuf_iterator<char>(in), {});
  const std::regex page(R"(%% Contents for page \d+\n(?:%% Original object ID: [^\n]*\n)?\d+ 0 obj\n<<[^\n]*\n(?:[^\n]*\n)*?stream\n([\s\S]*?)endstream)");
  for (auto it = std::sregex_iterator(out.decoded.begin(), out.decoded.end(), page); it != std::sregex_iterator();
       ++it) {
    out.contents += (*it)[1];
  }
  return out;
}

TEST(ArtifactCollection, FreshCollectionFailsUntilLoaded) {
  Loaded doc = LoadCorpus("lo-report.pdf");
  PdfRef<IPdfArtifactCollection> marks = Collection(doc.document->GetWatermarks());
  ASSERT_TRUE(marks);
  EXPECT_EQ(marks->GetCount(), 0u);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_FALSE(PdfRef<IPdfArtifactContent>(marks->GetItem(0)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  ASSERT_TRUE(marks->Load(nullptr));
  EXPECT_EQ(marks->GetCount(), 0u);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_FALSE(PdfRef<IPdfArtifactContent>(marks->GetItem(0)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(ArtifactCollection, WrongKindAndUnknownContentGiveNoStep) {
  Creator creator;
  Loaded doc = LoadCorpus("lo-report.pdf");
  PdfRef<IPdfArtifactCollection> backgrounds = Collection(doc.document->GetBackgrounds());
  PdfRef<IPdfArtifactCollection> marks = Collection(doc.document->GetWatermarks());
  ASSERT_TRUE(backgrounds && marks);
  PdfRef<IPdfHeaderFooterContent> footer(creator->CreateHeaderFooterContent());
  EXPECT_FALSE(PdfRef<IPdfEditStep>(backgrounds->Add(footer.Get())));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(PdfRef<IPdfEditStep>(backgrounds->Add(nullptr)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  ASSERT_TRUE(marks->Load(nullptr));
  PdfRef<IPdfWatermarkSettings> mark = Mark(creator, L"DRAFT");
  EXPECT_FALSE(PdfRef<IPdfEditStep>(marks->Remove(mark.Get())));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(PdfRef<IPdfEditStep>(marks->Replace(nullptr, nullptr)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
}

// Removal rewrites a page's content stream, so the bytes after a removal
// are compared with those after another removal of the same stamp, and
// the bytes after a placement with those after another placement.
TEST(ArtifactCollection, AddStepChangesPagesOnlyOnRedoAndUndoGivesThemBack) {
  Creator creator;
  Loaded doc = LoadCorpus("lo-report.pdf");
  const SavedForm original = Saved(doc.document.Get(), "original");
  PdfRef<IPdfArtifactCollection> marks = Collection(doc.document->GetWatermarks());
  ASSERT_TRUE(marks && marks->Load(nullptr));
  PdfRef<IPdfWatermarkSettings> mark = Mark(creator, L"DRAFT");
  PdfRef<IPdfEditStep> add(marks->Add(mark.Get()));
  ASSERT_TRUE(add);
  EXPECT_EQ(Saved(doc.document.Get(), "unapplied").contents, original.contents);
  EXPECT_EQ(marks->GetCount(), 0u);

  ASSERT_TRUE(add->Redo(nullptr));
  const SavedForm stamped = Saved(doc.document.Get(), "stamped");
  EXPECT_EQ(stamped.Marks(), 3u);
  EXPECT_TRUE(stamped.Shows("DRAFT"));
  EXPECT_EQ(marks->GetCount(), 1u);
  ASSERT_FALSE(original.pixels.empty());
  EXPECT_NE(stamped.pixels, original.pixels);

  // The remove step's Redo and Undo, then the add step's Undo and Redo.
  PdfRef<IPdfEditStep> remove(marks->Remove(mark.Get()));
  ASSERT_TRUE(remove);
  ASSERT_TRUE(remove->Redo(nullptr));
  const SavedForm removed = Saved(doc.document.Get(), "removed");
  EXPECT_EQ(removed.text, original.text);
  EXPECT_EQ(removed.Marks(), 0u);
  EXPECT_EQ(marks->GetCount(), 0u);
  ASSERT_TRUE(remove->Undo(nullptr));
  const SavedForm putBack = Saved(doc.document.Get(), "put_back");
  EXPECT_EQ(putBack.Marks(), 3u);
  EXPECT_TRUE(putBack.Shows("DRAFT"));

  ASSERT_TRUE(add->Undo(nullptr));
  const SavedForm undone = Saved(doc.document.Get(), "undone");
  EXPECT_EQ(undone.contents, removed.contents);
  EXPECT_EQ(undone.text, original.text);
  EXPECT_EQ(undone.pixels, original.pixels);
  EXPECT_EQ(marks->GetCount(), 0u);
  ASSERT_TRUE(add->Redo(nullptr));
  const SavedForm redone = Saved(doc.document.Get(), "redone");
  EXPECT_EQ(redone.contents, putBack.contents);
  EXPECT_EQ(redone.pixels, stamped.pixels);
  EXPECT_EQ(redone.Marks(), 3u);
}

// lo-report stamped by the manager itself, saved and loaded again: the
// collection finds the stamp; the cursors walk the items both ways; the
// clear and replace steps undo to the same list and pages.
TEST(ArtifactCollection, FindsTheManagersStampAndClearsAndReplacesIt) {
  Creator creator;
  std::string stampedBytes;
  {
    Loaded doc = LoadCorpus("lo-report.pdf");
    PdfRef<CWatermarkElement> element(CWatermarkElement::Create(doc.document.Get()));
    PdfRef<CWatermarkManager> manager(CWatermarkManager::Create());
    ASSERT_TRUE(element && manager && manager->SetElement(element.Get()));
    ASSERT_TRUE(manager->ApplyContent(Mark(creator, L"SECRET").Get(), nullptr));
    stampedBytes = pageobj_test::Saved(doc.document.Get());
  }
  Loaded doc = pageobj_test::LoadBytes(stampedBytes);
    PdfRef<IPdfArtifactCollection> marks = Collection(doc.document->GetWatermarks());
  ASSERT_TRUE(marks && marks->Load(nullptr));
  ASSERT_EQ(marks->GetCount(), 1u);
  PdfRef<IPdfArtifactContent> found(marks->GetItem(0));
  ASSERT_TRUE(found);
  EXPECT_FALSE(PdfRef<IPdfArtifactContent>(marks->GetItem(1)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A second Load does not empty the list first and finds nothing new.
  ASSERT_TRUE(marks->Load(nullptr));
  EXPECT_EQ(marks->GetCount(), 1u);

  // The found item in a host list of interfaces, walked forward and back.
  found->AddRef();
  PdfRef<IPdfList> list(new CPdfList<PdfListFlavour::kOwnedInterfaces>({PdfListItem(found.Get())}));
  PdfRef<IPdfListIterator> back(list->GetReverseEnumerator());
  ASSERT_TRUE(back && back->MovePrevious());
  PdfRef<IPdfArtifactContent> current(PdfListObject<IPdfArtifactContent>(back->GetCurrent()));
  EXPECT_EQ(current.Get(), found.Get());
  EXPECT_FALSE(back->MovePrevious());
  EXPECT_TRUE(back->MoveNext());
  PdfRef<IPdfListIterator> copy(back->Clone());
  EXPECT_TRUE(copy && copy->IsSamePosition(back.Get()));

  PdfRef<IPdfEditStep> clear(marks->RemoveAll());
  ASSERT_TRUE(clear && clear->Redo(nullptr));
  EXPECT_EQ(marks->GetCount(), 0u);
  const SavedForm cleared = Saved(doc.document.Get(), "cleared");
  EXPECT_EQ(cleared.Marks(), 0u);
  ASSERT_TRUE(clear->Undo(nullptr));
  ASSERT_EQ(marks->GetCount(), 1u);
  EXPECT_EQ(PdfRef<IPdfArtifactContent>(marks->GetItem(0)).Get(), found.Get());
  const SavedForm restored = Saved(doc.document.Get(), "restored");
  EXPECT_EQ(restored.Marks(), 3u);
  EXPECT_TRUE(restored.Shows("SECRET"));

  PdfRef<IPdfWatermarkSettings> draft = Mark(creator, L"DRAFT");
  PdfRef<IPdfEditStep> replace(marks->Replace(draft.Get(), list.Get()));
  ASSERT_TRUE(replace && replace->Redo(nullptr));
  const SavedForm replaced = Saved(doc.document.Get(), "replaced");
  EXPECT_EQ(replaced.Marks(), 3u);
  EXPECT_TRUE(replaced.Shows("DRAFT"));
  ASSERT_EQ(marks->GetCount(), 1u);
  EXPECT_EQ(PdfRef<IPdfArtifactContent>(marks->GetItem(0)).Get(), static_cast<IPdfArtifactContent*>(draft.Get()));
  ASSERT_TRUE(replace->Undo(nullptr));
  ASSERT_EQ(marks->GetCount(), 1u);
  EXPECT_EQ(PdfRef<IPdfArtifactContent>(marks->GetItem(0)).Get(), found.Get());
  const SavedForm unreplaced = Saved(doc.document.Get(), "unreplaced");
  EXPECT_EQ(unreplaced.contents, restored.contents);
  EXPECT_TRUE(unreplaced.Shows("SECRET"));
}

// Values lists hand items out unchanged; a cursor that steps back past the
// first item starts again from the first with MoveNext.
TEST(ArtifactCollection, ValueListCursorWalksBothWays) {
  PdfRef<IPdfList> values(new CPdfList<PdfListFlavour::kValues>({7, 8, 9}));
  PdfRef<IPdfListIterator> it(values->GetReverseEnumerator());
  std::vector<uint64_t> backwards;
  while (it->MovePrevious()) backwards.push_back(it->GetCurrent());
  EXPECT_EQ(backwards, (std::vector<uint64_t>{9, 8, 7}));
  ASSERT_TRUE(it->MoveNext());
  EXPECT_EQ(it->GetCurrent(), 7u);
  PdfRef<IPdfList> other(new CPdfList<PdfListFlavour::kOwnedInterfaces>({}));
  PdfRef<IPdfListIterator> foreign(other->GetEnumerator());
  EXPECT_FALSE(it->IsSamePosition(foreign.Get()));
  EXPECT_FALSE(it->SetPosition(foreign.Get()));
}

}  // namespace
