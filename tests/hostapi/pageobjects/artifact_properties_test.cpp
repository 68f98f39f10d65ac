// Artefact property lists through the public marks and the content
// builder: a stamp's "Artifact" properties read and changed, marks added
// with them, and the BDC operators with their property lists that the
// regenerated content holds (qpdf's uncompressed copy).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_artifact_properties.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_error_code.h"
#include "api/std_wide_string.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pageobj_test::ListOf;
using pageobj_test::Loaded;
using pageobj_test::LoadBytes;
using pageobj_test::Objects;
using pageobj_test::OnePage;

std::string Text(IPdfByteString* text) {
  PdfRef<IPdfByteString> held(text);
  return ReadByteArgument(text);
}

PdfRef<IPdfByteString> Bytes(const char* text) { return PdfRef<IPdfByteString>(NewByteStringFromCString(text)); }

// The document saved under `name` in the scratch folder, as qpdf's
// uncompressed rewrite reads.
std::string SavedAsQdf(IPdfDocument* document, const std::string& name) {
  return pageobj_test::SavedAsQdf(document, vantrel::testing::ScratchDir() + "/" + name + ".pdf");
}

// Each BDC's operands (from the end of the line or operator before it),
// in content order, for the sequences tagged `tag`.
std::vector<std::string> MarkOpenings(const std::string& qdf, const std::string& tag) {
  std::vector<std::string> found;
  size_t previous = 0;
  for (size_t at = qdf.find("BDC"); at != std::string::npos; previous = at + 3, at = qdf.find("BDC", at + 1)) {
    const size_t line = qdf.rfind('\n', at);
    const size_t start = line != std::string::npos && line + 1 > previous ? line + 1 : previous;
    std::string opening = qdf.substr(start, at - start);
    opening.erase(0, opening.find_first_not_of(' '));
    if (opening.compare(0, tag.size(), tag) == 0) found.push_back(opening);
  }
  return found;
}

PdfRef<IPdfArtifactProperties> ArtifactOf(IPdfArtifactMarks* marks) {
  PdfRef<IPdfByteString> tag = Bytes("Artifact");
  // The "Artifact" tag hands out the artefact-properties interface.
  return PdfRef<IPdfArtifactProperties>(static_cast<IPdfArtifactProperties*>(marks->GetMarkProperties(tag.Get())));
}

TEST(ArtifactProperties, StampPropertiesReadChangedAndAddedAsMarks) {
  Loaded doc = LoadBytes(OnePage(""));
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfContentBuilder> builder(page->GetContentBuilder());
  ASSERT_TRUE(builder);
  ASSERT_TRUE(builder->BeginWatermarkArtifact());
  ASSERT_TRUE(builder->FillRect(50, 50, 100, 100));
  ASSERT_TRUE(builder->EndMarkedContent());
  ASSERT_TRUE(builder->FillRect(250, 50, 100, 100));

  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  ASSERT_EQ(objects.size(), 2u);
  PdfRef<IPdfArtifactMarks> stamp(objects[0]->GetArtifactMarks());
  PdfRef<IPdfArtifactMarks> plain(objects[1]->GetArtifactMarks());

  PdfRef<IPdfArtifactProperties> properties = ArtifactOf(stamp.Get());
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->IsArtifactProperties(), 1);
  EXPECT_EQ(Text(properties->GetType()), "Pagination");
  EXPECT_EQ(Text(properties->GetSubtype()), "Watermark");
  const PdfRect absent = properties->GetBound();
  EXPECT_EQ(absent.right, 0.0f);
  const PdfRect bound{50, 150, 50, 150};
  EXPECT_TRUE(properties->SetBound(bound));
  const PdfRect back = properties->GetBound();
  EXPECT_EQ(back.left, 50.0f);
  EXPECT_EQ(back.right, 150.0f);
  EXPECT_EQ(back.bottom, 50.0f);
  EXPECT_EQ(back.top, 150.0f);
  EXPECT_EQ(properties->Lookup("BBox", kPdfLengthToNul, nullptr), kPdfValueArray);
  SetPdfLastError(0);
  EXPECT_EQ(properties->GetAttached(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotImplemented);

  // A plain object gets a copy of the stamp's list as a mark of its own;
  // the stamp's list then becomes a header's, the copy stays a watermark.
  EXPECT_EQ(plain->GetMarkCount(), 0xFFFFFFFFu);
  PdfRef<IPdfByteString> tag = Bytes("Artifact");
  ASSERT_TRUE(plain->AddMark(tag.Get(), properties.Get()));
  PdfRef<IPdfByteString> header = Bytes("Header");
  ASSERT_TRUE(properties->SetSubtype(header.Get()));
  EXPECT_EQ(plain->GetMarkCount(), 1u);
  EXPECT_TRUE(stamp->IsHeader());
  EXPECT_TRUE(plain->IsWatermark());
  EXPECT_FALSE(plain->IsHeader());
  PdfRef<IPdfArtifactProperties> copied = ArtifactOf(plain.Get());
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->GetBound().right, 150.0f);
  // Another tag hands out a plain dictionary; an absent tag nothing.
  PdfRef<IPdfByteString> span = Bytes("Span");
  ASSERT_TRUE(plain->AddMark(span.Get(), properties.Get()));
  PdfRef<IPdfDictionary> spanProperties(plain->GetMarkProperties(span.Get()));
  ASSERT_TRUE(spanProperties);
  EXPECT_EQ(spanProperties->Lookup("Subtype", kPdfLengthToNul, nullptr), kPdfValueName);
  PdfRef<IPdfByteString> missing = Bytes("Missing");
  SetPdfLastError(PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(plain->GetMarkProperties(missing.Get()), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_EQ(plain->GetMarkProperties(nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  EXPECT_FALSE(plain->AddMark(tag.Get(), nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  copied = PdfRef<IPdfArtifactProperties>();
  spanProperties = PdfRef<IPdfDictionary>();
  properties = PdfRef<IPdfArtifactProperties>();
  stamp = PdfRef<IPdfArtifactMarks>();
  plain = PdfRef<IPdfArtifactMarks>();
  objects.clear();

  ASSERT_TRUE(page->GenerateContent());
  const std::string qdf = SavedAsQdf(doc.document.Get(), "artifact-properties-marks");
  const std::vector<std::string> openings = MarkOpenings(qdf, "/Artifact");
  ASSERT_EQ(openings.size(), 2u) << qdf;
  // The stamp's list was changed in place, the added mark carries the copy
  // taken before its Subtype changed; both hold the bound.
  EXPECT_NE(openings[0].find("/Subtype /Header"), std::string::npos) << openings[0];
  EXPECT_NE(openings[1].find("/Subtype /Watermark"), std::string::npos) << openings[1];
  for (const std::string& opening : openings) {
    EXPECT_NE(opening.find("/Type /Pagination"), std::string::npos) << opening;
    EXPECT_NE(opening.find("/BBox [50 50 150 150]"), std::string::npos) << opening;
  }
  EXPECT_NE(qdf.find("/Span <</Type /Pagination /Subtype /Header"), std::string::npos);
}

// A page whose marked sequence names an indirect property list in its
// Properties resources.
std::string PageWithPropertiesResource() {
  const std::string content = "/Artifact /P0 BDC 0 0 10 10 re f EMC";
  return model_test::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Contents 4 0 R "
                                  "/Resources << /Properties << /P0 5 0 R >> >> >>",
                                  "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                      "\nendstream",
                                  "<< /Type /Pagination /Subtype /Footer /BBox [0 0 10 10] >>",
                              })
      .bytes;
}

TEST(ArtifactProperties, BuilderOpensSequencesWithPropertyLists) {
  Loaded doc = LoadBytes(PageWithPropertiesResource());
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfContentBuilder> builder(page->GetContentBuilder());
  ASSERT_TRUE(builder);
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  ASSERT_EQ(objects.size(), 1u);
  PdfRef<IPdfArtifactMarks> marks(objects[0]->GetArtifactMarks());
  ASSERT_TRUE(marks->IsFooter());
  PdfRef<IPdfArtifactProperties> indirect = ArtifactOf(marks.Get());
  ASSERT_TRUE(indirect);
  EXPECT_EQ(Text(indirect->GetSubtype()), "Footer");
  EXPECT_EQ(indirect->GetBound().top, 10.0f);

  PdfRef<IPdfByteString> tag = Bytes("Artifact");
  // The file's indirect list: named in the resources.
  ASSERT_TRUE(builder->BeginMarkedContentWithProperties(tag.Get(), indirect.Get()));
  ASSERT_TRUE(builder->FillRect(100, 100, 10, 10));
  ASSERT_TRUE(builder->EndMarkedContent());
  // A list held by a mark (a direct dictionary): written inline.
  ASSERT_TRUE(builder->BeginWatermarkArtifact());
  ASSERT_TRUE(builder->FillRect(200, 200, 10, 10));
  ASSERT_TRUE(builder->EndMarkedContent());
  objects = Objects(list.Get());
  ASSERT_EQ(objects.size(), 3u);
  PdfRef<IPdfArtifactMarks> stampMarks(objects[2]->GetArtifactMarks());
  PdfRef<IPdfArtifactProperties> inline_ = ArtifactOf(stampMarks.Get());
  ASSERT_TRUE(inline_);
  ASSERT_TRUE(builder->BeginMarkedContentWithProperties(tag.Get(), inline_.Get()));
  ASSERT_TRUE(builder->FillRect(300, 300, 10, 10));
  ASSERT_TRUE(builder->EndMarkedContent());
  // Not an artefact-properties object: nothing is opened.
  ASSERT_TRUE(builder->BeginMarkedContentWithProperties(tag.Get(), tag.Get()));
  ASSERT_TRUE(builder->FillRect(350, 350, 10, 10));
  objects = Objects(list.Get());
  ASSERT_EQ(objects.size(), 5u);
  PdfRef<IPdfArtifactMarks> last(objects[4]->GetArtifactMarks());
  EXPECT_EQ(last->GetMarkCount(), 0xFFFFFFFFu);
  PdfRef<IPdfArtifactMarks> added(objects[1]->GetArtifactMarks());
  EXPECT_TRUE(added->IsFooter());
  last = PdfRef<IPdfArtifactMarks>();
  added = PdfRef<IPdfArtifactMarks>();
  inline_ = PdfRef<IPdfArtifactProperties>();
  stampMarks = PdfRef<IPdfArtifactMarks>();
  indirect = PdfRef<IPdfArtifactProperties>();
  marks = PdfRef<IPdfArtifactMarks>();
  objects.clear();

  ASSERT_TRUE(page->GenerateContent());
  const std::string qdf = SavedAsQdf(doc.document.Get(), "artifact-properties-builder");
  const std::vector<std::string> openings = MarkOpenings(qdf, "/Artifact");
  ASSERT_EQ(openings.size(), 3u) << qdf;
  // The file's own sequence and the builder's indirect one name the same
  // Properties resource; the two inline ones carry equal watermark lists,
  // so the second fill stays in the first one's sequence.
  int named = 0;
  int inlined = 0;
  for (const std::string& opening : openings) {
    if (opening.find("<<") == std::string::npos) {
      ++named;
      EXPECT_NE(opening.find("/Artifact /"), std::string::npos) << opening;
    } else {
      ++inlined;
      EXPECT_NE(opening.find("/Subtype /Watermark"), std::string::npos) << opening;
    }
  }
  EXPECT_EQ(named, 2);
  EXPECT_EQ(inlined, 1);
  EXPECT_NE(qdf.find("/Artifact /P0 BDC"), std::string::npos);
  const size_t watermark = qdf.find("/Subtype /Watermark>> BDC");
  ASSERT_NE(watermark, std::string::npos);
  const size_t end = qdf.find("EMC", watermark);
  EXPECT_NE(qdf.substr(watermark, end - watermark).find("300 300 10 10 re"), std::string::npos);
  EXPECT_NE(qdf.find("/Subtype /Footer"), std::string::npos);
  EXPECT_NE(qdf.find("/Properties"), std::string::npos);
}

}  // namespace
