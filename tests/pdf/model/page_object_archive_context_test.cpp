// Archives of several page objects: objects and states shared between the
// records written once, a failed record leaving the archive as it was,
// adoption making the records that follow stand on their own, archives
// written apart and joined, and damaged sequences.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/page_object_archive.h"
#include "pdf/model/page_object_archive_read_context.h"
#include "pdf/model/page_object_archive_write_context.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/support/mutation.h"

namespace {

using model_test::LoadPage;
using model_test::OnePagePdf;

// Fonts as indirect objects, as producers write them: an archive carries
// them by number after their first record.
constexpr const char* kTwoFonts = "<< /Font << /F1 5 0 R /F2 6 0 R >> >>";

std::string TwoFontPage(const std::string& content) {
  return OnePagePdf(content, kTwoFonts,
                    {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
                     "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>"});
}

std::vector<std::unique_ptr<CPdfiumPageObject>> ReadAll(CPageObjectArchiveReadContext* context) {
  std::vector<std::unique_ptr<CPdfiumPageObject>> objects;
  while (auto object = context->Read()) objects.push_back(std::move(object));
  return objects;
}

std::string FontName(const CPdfiumPageObject& object) {
  const CPdfiumFont* font = object.textState.GetFont();
  return font ? std::string(font->GetBaseFontName().AsView()) : std::string();
}

TEST(PageObjectArchiveContext, SharedFontAndStateAreWrittenOnce) {
  auto from = LoadPage(TwoFontPage("BT /F1 10 Tf 5 6 Td (a) Tj 0 20 Td (b) Tj ET 2 w 0 0 m 1 1 l S 0 0 m 2 2 l S"));
  auto objects = from->Objects();
  ASSERT_EQ(objects.size(), 4u);
  CPageObjectArchiveWriteContext context;
  ASSERT_TRUE(context.Write(objects[0]));
  const size_t first = context.GetBuffer().size();
  ASSERT_TRUE(context.Write(objects[1]));
  const size_t second = context.GetBuffer().size() - first;
  // Alone, each record carries the font dictionary and the text state.
  std::vector<uint8_t> alone;
  ASSERT_TRUE(CPageObjectArchive(nullptr, objects[1]).Save(&alone));
  EXPECT_EQ(alone.size(), first);
  EXPECT_LT(second + 40, first);
  // The second path shares the first one's line state: present, unchanged.
  ASSERT_EQ(objects[2]->graphState, objects[3]->graphState);
  ASSERT_TRUE(context.Write(objects[2]));
  const size_t third = context.GetBuffer().size();
  ASSERT_TRUE(context.Write(objects[3]));
  std::vector<uint8_t> fourthAlone;
  ASSERT_TRUE(CPageObjectArchive(nullptr, objects[3]).Save(&fourthAlone));
  // Alone it writes its line state's six words of fields (no dashes); in
  // the sequence it does not, nor its other shared states.
  EXPECT_GE(fourthAlone.size() - (context.GetBuffer().size() - third), 6u * 4);

  auto to = LoadPage(OnePagePdf(""));
  const std::vector<uint8_t> bytes = context.TakeBuffer();
  CPageObjectArchiveReadContext reader(to->Platform(), bytes.data(), bytes.size());
  auto back = ReadAll(&reader);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(back[3]->graphState.GetLineWidth(), 2.0f);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(FontName(*back[i]), "Helvetica");
    EXPECT_EQ(back[i]->AsText()->GetCharCodes(), objects[i]->AsText()->GetCharCodes());
    EXPECT_EQ(back[i]->AsText()->GetPos(), objects[i]->AsText()->GetPos());
  }
  EXPECT_EQ(back[0]->textState.GetFont(), back[1]->textState.GetFont());
  // One font entry in the receiving page's resources.
  const CPdfiumDictionary* fonts = to->Platform()->GetResources()->GetDictFor("Font");
  ASSERT_TRUE(fonts);
  EXPECT_EQ(fonts->GetCount(), 1u);
}

TEST(PageObjectArchiveContext, ObjectsThatSharedStatesShareThemReadBackAndWriteTheSameBytes) {
  // Two text objects of one text state and colour state, read back: their text
  // state (with the font) and colour state stay shared, so the archive of
  // the objects read is the archive they were read from.
  auto from = LoadPage(TwoFontPage("BT 1 0 0 rg /F1 10 Tf 5 6 Td (a) Tj (b) Tj ET"));
  auto objects = from->Objects();
  ASSERT_EQ(objects.size(), 2u);
  // Shared as a content parser shares the states of one text state.
  objects[1]->textState = objects[0]->textState;
  objects[1]->colorState = objects[0]->colorState;
  CPageObjectArchiveWriteContext first;
  ASSERT_TRUE(first.Write(objects[0]));
  ASSERT_TRUE(first.Write(objects[1]));
  auto to = LoadPage(OnePagePdf(""));
  const std::vector<uint8_t> bytes = first.GetBuffer();
  CPageObjectArchiveReadContext reader(to->Platform(), bytes.data(), bytes.size());
  auto back = ReadAll(&reader);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0]->textState, back[1]->textState);
  EXPECT_EQ(back[0]->colorState, back[1]->colorState);
  EXPECT_EQ(back[1]->colorState.GetFillRGB(), objects[1]->colorState.GetFillRGB());
  CPageObjectArchiveWriteContext again;
  ASSERT_TRUE(again.Write(back[0].get()));
  ASSERT_TRUE(again.Write(back[1].get()));
  EXPECT_TRUE(again.GetBuffer() == bytes);
}

TEST(PageObjectArchiveContext, FailedRecordLeavesBytesAndMemoriesAsTheyWere) {
  // The second and third paths share a 5-point line; the second cannot be
  // written (a pattern colour whose pattern is gone) after its line state
  // was. The third must then write the line state in full.
  auto from = LoadPage(OnePagePdf("1 w 0 0 m 1 1 l S 5 w 0 0 m 2 2 l S 0 0 m 3 3 l S"));
  auto objects = from->Objects();
  ASSERT_EQ(objects.size(), 3u);
  ASSERT_EQ(objects[1]->graphState, objects[2]->graphState);
  objects[1]->colorState.SetFillColor(CPdfiumColor(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kPattern)));
  CPageObjectArchiveWriteContext context;
  ASSERT_TRUE(context.Write(objects[0]));
  const std::vector<uint8_t> afterFirst = context.GetBuffer();
  EXPECT_FALSE(context.Write(objects[1]));
  EXPECT_EQ(context.GetBuffer(), afterFirst);
  EXPECT_FALSE(context.Write(nullptr));
  ASSERT_TRUE(context.Write(objects[2]));

  auto to = LoadPage(OnePagePdf(""));
  const std::vector<uint8_t> bytes = context.TakeBuffer();
  CPageObjectArchiveReadContext reader(to->Platform(), bytes.data(), bytes.size());
  auto back = ReadAll(&reader);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0]->graphState.GetLineWidth(), 1.0f);
  EXPECT_EQ(back[1]->graphState.GetLineWidth(), 5.0f);
}

TEST(PageObjectArchiveContext, AdoptionMakesTheFollowingRecordsStandAlone) {
  auto from = LoadPage(TwoFontPage("BT /F1 10 Tf 5 6 Td (a) Tj 0 20 Td (b) Tj ET"));
  auto objects = from->Objects();
  auto to = LoadPage(OnePagePdf(""));
  for (bool adopt : {false, true}) {
    SCOPED_TRACE(adopt ? "adopted" : "not adopted");
    CPageObjectArchiveWriteContext context;
    ASSERT_TRUE(context.Write(objects[0]));
    const size_t first = context.GetBuffer().size();
    if (adopt) {
      EXPECT_GT(context.AdoptWrittenObjects(), 0u);
      EXPECT_GT(context.GetKeptObjects().GetLoadedCount(), 0u);
      EXPECT_EQ(context.GetObjectList()->GetLoadedCount(), 0u);
    }
    ASSERT_TRUE(context.Write(objects[1]));
    const std::vector<uint8_t>& bytes = context.GetBuffer();
    // The second record read on its own: it needs the font the first one
    // carried unless the writer adopted in between.
    CPageObjectArchive alone(to->Platform(), nullptr);
    const bool loaded = alone.Load(bytes.data() + first, bytes.size() - first);
    EXPECT_EQ(loaded, adopt);
    if (loaded) {
      EXPECT_EQ(FontName(*alone.GetObject()), "Helvetica");
    }
    // The whole archive reads back with the reader adopting where the
    // writer did.
    CPageObjectArchiveReadContext reader(to->Platform(), bytes.data(), bytes.size());
    auto one = reader.Read();
    ASSERT_TRUE(one);
    if (adopt) {
      EXPECT_GT(reader.AdoptReadObjects(), 0u);
    }
    auto two = reader.Read();
    ASSERT_TRUE(two);
    EXPECT_EQ(FontName(*two), "Helvetica");
    EXPECT_EQ(reader.Read(), nullptr);
  }
}

TEST(PageObjectArchiveContext, ArchivesWrittenApartAndJoinedReadWithAdoption) {
  auto from = LoadPage(TwoFontPage("BT /F1 10 Tf 5 6 Td (a) Tj /F2 10 Tf 0 20 Td (b) Tj ET"));
  auto objects = from->Objects();
  ASSERT_EQ(objects.size(), 2u);
  // Each archive numbers its copies from 1: the same numbers stand for
  // Helvetica in the first and Courier in the second.
  std::vector<uint8_t> joined;
  ASSERT_TRUE(CPageObjectArchive(nullptr, objects[0]).Save(&joined));
  const size_t first = joined.size();
  ASSERT_TRUE(CPageObjectArchive(nullptr, objects[1]).Save(&joined));
  ASSERT_GT(joined.size(), first);
  auto to = LoadPage(OnePagePdf(""));
  CPageObjectArchiveReadContext reader(to->Platform(), joined.data(), joined.size());
  auto one = reader.Read();
  ASSERT_TRUE(one);
  EXPECT_EQ(FontName(*one), "Helvetica");
  reader.AdoptReadObjects();
  EXPECT_EQ(reader.GetObjectList()->GetLoadedCount(), 0u);
  EXPECT_GT(reader.GetKeptObjects().GetLoadedCount(), 0u);
  auto two = reader.Read();
  ASSERT_TRUE(two);
  EXPECT_EQ(FontName(*two), "Courier");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(PageObjectArchiveContext, ReadingStopsAtTheFirstBadRecord) {
  auto from = LoadPage(OnePagePdf("0 0 m 1 1 l S 0 0 m 2 2 l S"));
  CPageObjectArchiveWriteContext context;
  for (CPdfiumPageObject* object : from->Objects()) ASSERT_TRUE(context.Write(object));
  std::vector<uint8_t> bytes = context.TakeBuffer();
  bytes[4] = 'X';  // the first record's tag
  auto to = LoadPage(OnePagePdf(""));
  CPageObjectArchiveReadContext reader(to->Platform(), bytes.data(), bytes.size());
  EXPECT_EQ(reader.Read(), nullptr);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.Read(), nullptr);
  // No holder, no data.
  CPageObjectArchiveReadContext noHolder(nullptr, bytes.data(), bytes.size());
  EXPECT_EQ(noHolder.Read(), nullptr);
  CPageObjectArchiveReadContext noData(to->Platform(), nullptr, 100);
  EXPECT_TRUE(noData.AtEnd());
  EXPECT_EQ(noData.Read(), nullptr);
}

std::pair<int, int> MutantCounts(int flips, int truncations) {
  if (const char* env = std::getenv("VANTREL_MUTANTS")) std::sscanf(env, "%d,%d", &flips, &truncations);
  return {flips, truncations};
}

// A damaged archive of several records reads as some objects and stops,
// without a crash, a hang or a huge allocation.
TEST(PageObjectArchiveContextMutation, DamagedSequencesEndCleanly) {
  auto from = model_test::LoadCorpusPage("rl-graphics.pdf");
  CPageObjectArchiveWriteContext context;
  size_t written = 0;
  for (CPdfiumPageObject* object : from->Objects()) {
    written += context.Write(object);
    if (written == 6) context.AdoptWrittenObjects();
    if (written >= 12) break;
  }
  ASSERT_GE(written, 2u);
  const std::vector<uint8_t> archive = context.TakeBuffer();
  auto to = LoadPage(OnePagePdf(""));
  {
    CPageObjectArchiveReadContext reader(to->Platform(), archive.data(), archive.size());
    size_t read = 0;
    while (auto object = reader.Read()) {
      if (++read == 6) reader.AdoptReadObjects();
    }
    EXPECT_EQ(read, written);
  }
  const auto [flips, truncations] = MutantCounts(40, 20);
  size_t readBack = 0;
  for (const auto& mutant : vantrel::testing::MakeMutants(archive, 7, flips, truncations)) {
    SCOPED_TRACE(mutant.description);
    CPageObjectArchiveReadContext reader(to->Platform(), mutant.bytes.data(), mutant.bytes.size());
    size_t read = 0;
    while (auto object = reader.Read()) {
      if (++read == 6) reader.AdoptReadObjects();
      ASSERT_LE(read, written);
    }
    readBack += read;
  }
  RecordProperty("readBack", static_cast<int>(readBack));
}

}  // namespace
