// The public document over host streams: load results and their last
// errors, page counts against qpdf, document information against pdfinfo,
// the private ids, Close and the stream references, the trailer, named
// pages and the image-only test.

#include "hostapi/document/pdf_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/utf8_conversion.h"
#include "api/public/pdf_ref.h"
#include "api/std_wide_string.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/public_strings.h"
#include "tests/support/test_paths.h"
#include "hostapi/base/private_ids.h"

namespace {

using vantrel::testing::TakeBytes;
using vantrel::testing::TakeWide;

using model_test::MemoryHostStream;
using vantrel::testing::CorpusPath;
using vantrel::testing::ReadFileBytes;

// Each call makes a separate stream whose only reference is the one returned. The tests that
// compare RefCount with 1 rely on this.
PdfRef<MemoryHostStream> CorpusStream(const std::string& name) {
  return PdfRef<MemoryHostStream>(new MemoryHostStream(ReadFileBytes(CorpusPath(name))));
}

PdfRef<IPdfDocument> NewDocument() { return PdfRef<IPdfDocument>(NewPdfDocument()); }

// Decides by file name alone: "enc-aes-128.pdf" needs a password, while an "enc-" name containing
// "owneronly" opens with the empty one. New corpus files have to follow this naming.
bool IsEncryptedWithUserPassword(const std::string& name) {
  return name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos;
}

// The result of Load and the last error are separate answers and are compared separately.
struct LoadCase {
  uint32_t result;
  uint32_t lastError;
};

// Just three damaged files are beyond repair; other "dmg-" files are expected to load. A missing
// password shows in the result only and leaves kSuccess as the last error, since it is a question
// to the host and not a failure.
LoadCase ExpectedLoad(const std::string& name) {
  if (name == "dmg-empty.pdf" || name == "dmg-not-a-pdf.pdf" || name == "dmg-truncated.pdf")
    return {kPdfLoadDamaged, PdfErrorCode::kFormatError};
  if (IsEncryptedWithUserPassword(name)) return {kPdfLoadPasswordRequired, PdfErrorCode::kSuccess};
  return {kPdfLoadSuccess, PdfErrorCode::kSuccess};
}

TEST(PdfDocument, CorpusLoadResultsAndPageCountsMatchQpdf) {
  // Runs over whatever the corpus holds, so a new file is covered at once and must fit the rules
  // that the helpers above read from its name.
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    SCOPED_TRACE(name);
    auto document = NewDocument();
    auto stream = CorpusStream(name);
    // Set before the load so that kSuccess must have been written by Load itself and cannot be
    // left over from an earlier call.
    SetPdfLastError(0x1234);
    LoadCase expected = ExpectedLoad(name);
    EXPECT_EQ(document->Load(stream.Get(), "", 0), expected.result);
    EXPECT_EQ(GetPdfLastError(), expected.lastError);
    if (name.rfind("enc-", 0) == 0) {
      // Every encrypted file refuses a wrong password and opens with either
      // of the right ones.
      for (const char* password : {"wrong", "user", "owner"}) {
        SCOPED_TRACE(password);
        auto again = NewDocument();
        // The -owneronly files have an empty user password, so "user" is
        // as wrong as "wrong" there.
        const std::string given = password;
        // "owner" opens every encrypted file. "user" on an -owneronly file gives false here,
        // because IsEncryptedWithUserPassword is false for it, and so kPdfLoadPasswordRequired is
        // expected.
        const bool right = given == "owner" || (given == "user" && IsEncryptedWithUserPassword(name));
        EXPECT_EQ(again->Load(stream.Get(), password, kPdfLengthToNul),
                  right ? kPdfLoadSuccess : kPdfLoadPasswordRequired);
        EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
      }
    }
    if (expected.result == kPdfLoadPasswordRequired) {
      // The same stream with the right password, nothing closed between.
      EXPECT_EQ(document->Load(stream.Get(), "user", 4), kPdfLoadSuccess);
    }
    PdfRef<IPdfPages> pages(document->GetPages());
    if (expected.result == kPdfLoadDamaged) {
      EXPECT_FALSE(pages);
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
      // Without pages there is nothing to compare, so the repair flag and page count are left to
      // files that load.
      continue;
    }
    ASSERT_TRUE(pages);
    // A damaged file that loads was rebuilt on the way; an intact one not.
    EXPECT_EQ(document->WasRepaired(), name.rfind("dmg-", 0) == 0);
    int qpdf = model_test::QpdfPageCount(CorpusPath(name), IsEncryptedWithUserPassword(name) ? "user" : "");
    // A negative count means qpdf gave none for this file, and then there is no reference to
    // compare with.
    if (qpdf >= 0) {
      EXPECT_EQ(pages->GetCount(), qpdf);
    }
  }
}

TEST(PdfDocument, RefusedArgumentsAndStates) {
  auto document = NewDocument();
  auto stream = CorpusStream("rl-tables.pdf");
  // A null password is refused even with length 0; having no password is said with an empty
  // string.
  EXPECT_EQ(document->Load(stream.Get(), nullptr, 0), kPdfLoadFailed);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(document->Load(nullptr, "", 0), kPdfLoadFailed);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(document->GetInfo());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);

  ASSERT_EQ(document->Load(stream.Get(), "", kPdfLengthToNul), kPdfLoadSuccess);
  // The document took its own reference, so the host may release the stream after a load.
  EXPECT_GT(stream->RefCount(), 1);
  auto other = CorpusStream("rl-images.pdf");
  // A loaded document must be closed before it takes another file. The refusal has to leave the
  // new stream's count as it was, or the host would leak it.
  EXPECT_EQ(document->Load(other.Get(), "", 0), kPdfLoadFailed);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  EXPECT_EQ(other->RefCount(), 1) << "a refused load keeps no reference";
  // The getter returns the very stream the host passed in, with a reference the caller owns. It is
  // released below so that the count after Close can drop to 1.
  PdfRef<IPdfStream> source(document->GetSourceStream());
  EXPECT_EQ(source.Get(), stream.Get());
  source.Reset();

  EXPECT_TRUE(document->Close());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_EQ(stream->RefCount(), 1) << "Close lets go of the source stream";
  EXPECT_FALSE(document->GetPages());
  // Closed documents load again.
  EXPECT_EQ(document->Load(other.Get(), "", 0), kPdfLoadSuccess);
}

TEST(PdfDocument, SecurityResultsAreTheDocumentsCodes) {
  // The engine's password result becomes 4, its unsupported handler 3.
  auto document = NewDocument();
  auto stream = CorpusStream("enc-aes-256.pdf");
  EXPECT_EQ(document->Load(stream.Get(), "wrong", 5), kPdfLoadPasswordRequired);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);

  // A minimal file whose trailer names the public-key security handler. No contents need to be
  // encrypted, since the load has to stop at the handler's name.
  model_test::PdfParts parts;
  parts.bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>"};
  parts.trailer = "/Root 1 0 R /Encrypt << /Filter /Adobe.PubSec /V 4 >> /ID [<01> <01>]";
  PdfRef<MemoryHostStream> pubsec(new MemoryHostStream(model_test::BuildPdf(parts).bytes));
  auto second = NewDocument();
  // Unlike a missing password, an unsupported handler is also reported in the last error, because
  // the host can do nothing about it.
  EXPECT_EQ(second->Load(pubsec.Get(), "", 0), kPdfLoadUnsupportedSecurity);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
}

TEST(PdfDocument, PrivateIdsHandOutTheEngineAndPlatformDocuments) {
  auto document = NewDocument();
  // The variable starts out pointing at itself, so a null afterwards shows that the query wrote to
  // it.
  void* out = &out;
  // The id is known even with nothing loaded, so the query succeeds and gives null; callers must
  // check the pointer and not the return value alone.
  EXPECT_TRUE(document->QueryInterface(kPdfPlatformDocumentId, &out));
  EXPECT_EQ(out, nullptr) << "nothing loaded";
  auto stream = CorpusStream("lo-report.pdf");
  ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->GetPageCount(), 3);
  EXPECT_TRUE(document->QueryInterface(kPdfPlatformDocumentId, &out));
  // Both private ways lead to the same platform document: the query gives the very pointer that
  // the engine wrapper holds.
  EXPECT_EQ(out, engine->GetPdfDocument());
  // A null out pointer is accepted for a known id, whereas an unknown id is refused even with a
  // valid one.
  EXPECT_TRUE(document->QueryInterface(kPdfEngineDocumentId, nullptr));
  EXPECT_FALSE(document->QueryInterface(PdfInterfaceId{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, &out));
  EXPECT_EQ(GetEngineDocumentWrapper(nullptr), nullptr);
}

// Slot 26 hands the lists to the engine's walk of the catalog's Outlines,
// Names, OpenAction and AA: "Chapter 1" pointed at page object 6. The
// refusals change nothing, and no answer touches the last error.
TEST(PdfDocument, RedirectReferencesRenumbersWhatTheOutlineReaches) {
  auto document = NewDocument();
  const uint32_t oldNumbers[] = {6};
  const uint32_t newNumbers[] = {40};
  // Set again after the load, which writes the last error itself; the check at the end covers all
  // calls from there on.
  const uint32_t kSentinel = 0x12345678;
  SetPdfLastError(kSentinel);
  EXPECT_FALSE(document->RedirectReferences(oldNumbers, 1, newNumbers, 1)) << "nothing loaded";
  auto stream = CorpusStream("rl-links-outline.pdf");
  ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  CPdfiumDocument* pdf = GetEngineDocumentWrapper(document.Get())->GetPdfDocument();
  // Fetches the outline item from the engine by object number on each call, so it shows the
  // destination as it stands at that moment.
  auto dest = [pdf](uint32_t number) {
    return model_test::ObjectText(pdf->GetOrParseIndirectObject(number)->GetDict()->GetObjectFor("Dest"));
  };
  SetPdfLastError(kSentinel);
  EXPECT_FALSE(document->RedirectReferences(nullptr, 1, newNumbers, 1));
  EXPECT_FALSE(document->RedirectReferences(oldNumbers, 1, nullptr, 1));
  // The two lists are parallel, old number against new, so differing counts are refused; the next
  // check shows that nothing was renumbered on the way.
  EXPECT_FALSE(document->RedirectReferences(oldNumbers, 1, newNumbers, 0));
  EXPECT_EQ(dest(22), "[6 0 R /Fit]");
  // Mapping 6 to 6 is accepted as a success although nothing changes, so true does not mean that a
  // reference was altered.
  EXPECT_TRUE(document->RedirectReferences(oldNumbers, 1, oldNumbers, 1)) << "equal lists";
  EXPECT_TRUE(document->RedirectReferences(oldNumbers, 1, newNumbers, 1));
  EXPECT_EQ(dest(22), "[40 0 R /Fit]");
  // The destination of item 23 is page object 9, which is not in the list and so keeps its number.
  EXPECT_EQ(dest(23), "[9 0 R /Fit]");
  EXPECT_EQ(GetPdfLastError(), kSentinel);
}

TEST(PdfDocument, InformationMatchesPdfinfoAndAbsentEntriesAreEmpty) {
  for (const char* name : {"lo-report.pdf", "tex-article.pdf", "gs-pdfa2.pdf"}) {
    SCOPED_TRACE(name);
    auto document = NewDocument();
    auto stream = CorpusStream(name);
    ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
    PdfRef<IPdfDocumentInfo> info(document->GetInfo());
    ASSERT_TRUE(info);
    auto fields = model_test::PdfinfoFields(CorpusPath(name), "", true);
    // The getters return wide text and pdfinfo prints UTF-8, so the text is converted before the
    // comparison.
    auto utf8 = [](const std::wstring& text) {
      std::string out;
      WideToUtf8(text.data(), text.size(), &out);
      return out;
    };
    EXPECT_EQ(utf8(TakeWide(info->GetTitle())), fields["Title"]);
    EXPECT_EQ(utf8(TakeWide(info->GetAuthor())), fields["Author"]);
    EXPECT_EQ(utf8(TakeWide(info->GetCreator())), fields["Creator"]);
    EXPECT_EQ(utf8(TakeWide(info->GetProducer())), fields["Producer"]);
    // The date is compared as raw PDF text, without any conversion on either side.
    EXPECT_EQ(TakeBytes(info->GetCreationDate()), fields["CreationDate"]);
    // For the keywords only presence is compared, not their text.
    EXPECT_EQ(TakeWide(info->GetKeywords()).empty(), fields["Keywords"].empty());
  }
}

TEST(PdfDocument, TrailerIsTheParsersDictionary) {
  auto document = NewDocument();
  EXPECT_FALSE(document->GetTrailer());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  const std::string path = CorpusPath("qpdf-uncompressed.pdf");
  auto stream = CorpusStream("qpdf-uncompressed.pdf");
  ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  PdfRef<IPdfDictionary> trailer(document->GetTrailer());
  ASSERT_TRUE(trailer);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // qpdf prints the trailer as "<< /Root 1 0 R /Size 17 ... >>".
  const std::string qpdf = vantrel::testing::RunTool({"qpdf", "--show-object=trailer", path}).output;
  const size_t size = qpdf.find("/Size ");
  ASSERT_NE(size, std::string::npos) << qpdf;
  PdfValue value{};
  ASSERT_EQ(trailer->Lookup("Size", kPdfLengthToNul, &value), kPdfValueInteger);
  // Skips the 6 characters of "/Size " and lets stoi stop at the first character that is no digit,
  // so "/Size 17 /ID" gives 17.
  EXPECT_EQ(value.payload.integer, std::stoi(qpdf.substr(size + 6)));
  ASSERT_EQ(trailer->Lookup("Root", kPdfLengthToNul, &value), kPdfValueDictionary);
  // The reference that Lookup hands out is taken over here and released with the scope. The same
  // value is then filled again for the next lookup.
  PdfRef<IPdfDictionary> root(value.payload.dictionary);
  ASSERT_EQ(root->Lookup("Type", kPdfLengthToNul, &value), kPdfValueName);
  EXPECT_EQ(TakeBytes(value.payload.string), "Catalog");
  // A view: what one object stores, the next one reads.
  PdfValuePayload flag{};
  flag.boolean = true;
  ASSERT_TRUE(trailer->Set("Marked", kPdfLengthToNul, kPdfValueBoolean, flag));
  PdfRef<IPdfDictionary> again(document->GetTrailer());
  EXPECT_EQ(again->Lookup("Marked", kPdfLengthToNul, &value), kPdfValueBoolean);
  // Both views are given up before Close. The dictionary from GetNamedPages is different: the next
  // test keeps using it after the document is closed.
  trailer.Reset();
  again.Reset();
  EXPECT_TRUE(document->Close());
}

TEST(PdfDocument, NamedPagesGiveThePageIndexOfEachName) {
  auto document = NewDocument();
  EXPECT_FALSE(document->GetNamedPages());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  // The bodies become objects 1 to 5 in order, so 3 and 4 are the pages with index 0 and 1, and 5
  // is the name tree that the catalog points at.
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R /Names << /Pages 5 0 R >> >>",
                                     "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                     "<< /Names [(cover) 4 0 R (first) 3 0 R (nothing) 1 0 R] >>"};
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(model_test::BuildPdf(bodies).bytes));
  ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  PdfRef<IPdfDictionary> named(document->GetNamedPages());
  ASSERT_TRUE(named);
  // Three names are stored but only two come back: "nothing" points at object 1, the catalog,
  // which is no page and so has no index.
  EXPECT_EQ(named->GetCount(), 2);
  PdfValue value{};
  // "cover" points at object 4, the second entry of Kids, hence index 1; "first" points at object
  // 3, hence 0. The order of the names plays no part.
  ASSERT_EQ(named->Lookup("cover", kPdfLengthToNul, &value), kPdfValueInteger);
  EXPECT_EQ(value.payload.integer, 1);
  ASSERT_EQ(named->Lookup("first", kPdfLengthToNul, &value), kPdfValueInteger);
  EXPECT_EQ(value.payload.integer, 0);
  // The dictionary belongs to the object: it outlives the document.
  EXPECT_TRUE(document->Close());
  EXPECT_EQ(named->Lookup("cover", kPdfLengthToNul, &value), kPdfValueInteger);

  // A document without a Pages tree gives an empty dictionary.
  auto plain = CorpusStream("rl-tables.pdf");
  ASSERT_EQ(document->Load(plain.Get(), "", 0), kPdfLoadSuccess);
  PdfRef<IPdfDictionary> none(document->GetNamedPages());
  // An absent name tree gives an empty object and not null, which is kept for the case of no
  // loaded document.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->IsEmpty());
}

// A scan is image-only; a text file and an empty new document are not.
TEST(PdfDocument, ImageOnlyOnScansAndText) {
  // rl-images.pdf is the counterexample among these: a file that holds images is not image-only
  // for that reason.
  const struct {
    const char* name;
    bool imageOnly;
  } cases[] = {{"scan-jpeg.pdf", true}, {"scan-ccitt-g4.pdf", true}, {"rl-text-lists.pdf", false},
               {"rl-images.pdf", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = NewDocument();
    auto stream = CorpusStream(c.name);
    ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
    SetPdfLastError(0x1234);
    EXPECT_EQ(document->IsImageOnly(), c.imageOnly);
    EXPECT_EQ(GetPdfLastError(), 0x1234u);
  }
  // A page image with a stamp in a marked form: only the library's
  // artefact subtypes leave the page image-only.
  const std::string image = "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                            "/BitsPerComponent 8 /Length 1 >>\nstream\n\x80\nendstream";
  const std::string form = "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 11 >>\nstream\n"
                           "0 0 5 5 re f\nendstream";
  // The numbers 5 and 6 must match the order in which image and form are passed to OnePagePdf
  // below; swapping the two there would make /Im1 name the form.
  const std::string resources = "<< /XObject << /Im1 5 0 R /Fm1 6 0 R >> >>";
  const struct {
    const char* subtype;
    bool imageOnly;
  } marks[] = {{"Watermark", true}, {"Header", true}, {"BatesN", true}, {"Stamp", false}, {"Watermarks", false}};
  // "Watermarks" differs from an accepted subtype by one letter, so the comparison must cover the
  // whole name and not just its beginning.
  for (const auto& mark : marks) {
    SCOPED_TRACE(mark.subtype);
    // Scales the one-pixel image to the full 612 by 792 page, then draws the form inside marked
    // content tagged Artifact. Only the subtype changes between runs, so it alone decides the
    // answer.
    const std::string content = "q 612 0 0 792 0 0 cm /Im1 Do Q /Artifact << /Subtype /" +
                                std::string(mark.subtype) + " >> BDC /Fm1 Do EMC";
    PdfRef<MemoryHostStream> stream(
        new MemoryHostStream(model_test::OnePagePdf(content, resources, {image, form})));
    auto document = NewDocument();
    ASSERT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
    EXPECT_EQ(document->IsImageOnly(), mark.imageOnly);
  }

  auto empty = NewDocument();
  // Without a loaded document the answer is a plain false; a new document without any image must
  // not pass as image-only either.
  EXPECT_FALSE(empty->IsImageOnly());
  ASSERT_TRUE(empty->CreateNew());
  EXPECT_FALSE(empty->IsImageOnly());
}

}  // namespace
