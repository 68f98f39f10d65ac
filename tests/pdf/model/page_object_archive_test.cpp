// The page-object archive: state records and their sharing, page objects
// written and read back (into the same or another document), the records
// the format cannot carry, and damaged or hostile buffers.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/page_object_archive.h"
#include "pdf/model/page_object_archive_reader.h"
#include "pdf/model/page_object_archive_writer.h"
#include "pdf/model/page_object_ref.h"
#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/support/raster_compare.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::LoadPage;
using model_test::OnePagePdf;

// The record of `object`; empty when it cannot be written.
std::vector<uint8_t> Record(CPdfiumPageObject* object) {
  // Serialize returns null when it fails. The empty vector stands in for that, so callers test for
  // emptiness and never dereference a null buffer.
  auto buffer = CPageObjectRef(object).Serialize();
  return buffer ? *buffer : std::vector<uint8_t>();
}

// The object a record reads back as, for `holder`; null when it does not.
std::unique_ptr<CPdfiumPageObject> ReadBack(CPdfiumPageObjects* holder, const std::vector<uint8_t>& record) {
  // The archive starts with a holder and no object, the reading setup; Load then has to succeed
  // before there is an object to take.
  CPageObjectArchive archive(holder, nullptr);
  if (!archive.Load(record.data(), record.size())) return nullptr;
  // Ownership passes to the caller, so the object outlives the local archive.
  return archive.TakeObject();
}

// Lays out the expected bytes of a record: each word becomes four bytes, lowest byte first,
// whatever the byte order of the machine. Words({1, 0}) gives 01 00 00 00 00 00 00 00.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> bytes;
  for (uint32_t w : words) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(w >> shift));
  }
  return bytes;
}

// The match may start at any byte offset, not just on a word boundary. That matters because the
// tag at the head of a record is 11 characters long, which leaves the fields after it unaligned.
// An empty needle would always be found.
bool Contains(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// One writer takes both states, as it has to remember the first to be able to shorten the second.
TEST(PageObjectArchive, SameSharedStateAgainTakesEightBytes) {
  auto loaded = LoadPage(OnePagePdf("2 w 0 0 m 1 1 l S 0 0 m 2 2 l S"));
  auto objects = loaded->Objects();
  // The rest of the test depends on this: no line operator stands between the two strokes, so both
  // paths carry the same state.
  ASSERT_EQ(objects[0]->graphState, objects[1]->graphState);
  CPageObjectArchiveWriter writer;
  writer.WriteGraphState(objects[0]->graphState);
  // The size after the first write is also the offset at which the second record starts.
  const size_t first = writer.GetBuffer().size();
  writer.WriteGraphState(objects[1]->graphState);
  const std::vector<uint8_t> second(writer.GetBuffer().begin() + static_cast<long>(first), writer.GetBuffer().end());
  // Present is 1 and changed is 0, and no fields follow.
  EXPECT_EQ(second, Words({1, 0}));
  // present, changed, width, cap, join, miter limit, phase, no dashes.
  EXPECT_EQ(first, 8u * 4);
  // Read back, the unchanged record stands for the state read first.
  CPdfiumObjectList list;
  // A single reader goes through both records in order. The second holds no fields, so it can only
  // be understood after the first has been read.
  CPageObjectArchiveReader reader(&list, writer.GetBuffer().data(), writer.GetBuffer().size());
  CPdfiumGraphState a, b;
  ASSERT_TRUE(reader.ReadGraphState(&a));
  ASSERT_TRUE(reader.ReadGraphState(&b));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetLineWidth(), 2.0f);
}

// The content paints one path and one text object. The q and Q pair keeps the clip, the graphics
// state and the dash on the path, so the loop compares an object with many states set against one
// that has few of them.
TEST(PageObjectArchive, ObjectsRoundTripWithTheirStates) {
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>"
      " /ExtGState << /A << /ca 0.5 /BM /Multiply >> >> >>";
  // For the path: a rectangular clip, half fill alpha with Multiply, a blue fill, a 3-point line
  // with cap style 1, dashes of 4 and 2 from phase 1, and a closed triangle both filled and
  // stroked.
  auto loaded = LoadPage(OnePagePdf(
      "q 10 10 200 200 re W n /A gs 0 0 1 rg 3 w 1 J [4 2] 1 d 20 20 m 80 90 l 50 10 l h B Q "
      "BT /F1 14 Tf 2 Tc 1 0 0 1 30 40 Tm [(Hel) -250 (lo)] TJ ET",
      resources));
  auto objects = loaded->Objects();
  ASSERT_EQ(objects.size(), 2u);
  for (CPdfiumPageObject* original : objects) {
    // Reading into the page the objects came from keeps everything in one document, which the font
    // comparison at the end needs.
    auto back = ReadBack(loaded->Platform(), Record(original));
    ASSERT_TRUE(back) << static_cast<int>(original->GetKind());
    EXPECT_EQ(back->GetKind(), original->GetKind());
    EXPECT_EQ(back->GetBBox(), original->GetBBox());
    EXPECT_EQ(back->clipPath.GetPathCount(), original->clipPath.GetPathCount());
    EXPECT_EQ(back->colorState.GetFillRGB(), original->colorState.GetFillRGB());
    EXPECT_EQ(back->generalState.GetFillAlpha(), original->generalState.GetFillAlpha());
    EXPECT_EQ(back->generalState.GetBlendType(), original->generalState.GetBlendType());
  }
  // The loop covers what both kinds of object share; the checks from here on apply to a path or to
  // a text object alone.
  auto path = ReadBack(loaded->Platform(), Record(objects[0]));
  ASSERT_TRUE(path);
  EXPECT_EQ(path->graphState.GetDashArray(), (std::vector<float>{4, 2}));
  EXPECT_EQ(path->graphState.GetLineCap(), PdfiumLineCap::kRound);
  // Both sides are dereferenced, so the points are compared and not the addresses of two separate
  // paths.
  EXPECT_EQ(*path->AsPath()->path.GetObject(), *objects[0]->AsPath()->path.GetObject());
  EXPECT_TRUE(path->AsPath()->stroke);
  auto text = ReadBack(loaded->Platform(), Record(objects[1]));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->AsText()->GetCharCodes(), objects[1]->AsText()->GetCharCodes());
  EXPECT_EQ(text->AsText()->GetCharPositions(), objects[1]->AsText()->GetCharPositions());
  // The text comes back with the very font the page already uses, not with a second one made from
  // the record.
  EXPECT_EQ(text->textState.GetFont(), objects[1]->textState.GetFont());
  EXPECT_EQ(text->textState.GetCharSpace(), 2.0f);
}

TEST(PageObjectArchive, TextOfOneOrNoCharacter) {
  auto loaded = LoadPage(OnePagePdf("BT /F1 10 Tf 5 6 Td (a) Tj ET", model_test::kHelveticaResources));
  CPdfiumTextObject* text = loaded->Objects()[0]->AsText();
  // This record has to be made before ClearItems, because both records come from the same text
  // object.
  const std::vector<uint8_t> one = Record(text);
  auto back = ReadBack(loaded->Platform(), one);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->AsText()->GetCharCodes(), std::vector<uint32_t>{'a'});
  text->ClearItems();
  const std::vector<uint8_t> none = Record(text);
  // One code and no position: four bytes more than no character.
  EXPECT_EQ(one.size(), none.size() + 4);
  // A text object without characters is still a valid record, and its position survives although
  // there is no character left to place.
  auto empty = ReadBack(loaded->Platform(), none);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->AsText()->CountItems(), 0u);
  EXPECT_EQ(empty->AsText()->GetPos(), CPdfiumPoint(5, 6));
}

TEST(PageObjectArchive, ClipKeepsAnEmptyPathSlot) {
  auto loaded = LoadPage(OnePagePdf("0 0 50 50 re W n 0 0 1 1 re f"));
  CPdfiumPageObject* object = loaded->Objects()[0];
  // Slot 0 is the rectangle set by W; this adds slot 1, which holds a path without any data.
  object->clipPath.GetWritable()->paths.push_back({CPdfiumPath(), PdfiumFillMode::kWinding});
  auto back = ReadBack(loaded->Platform(), Record(object));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->clipPath.GetPathCount(), 2u);
  EXPECT_FALSE(back->clipPath.GetPath(1).HasRef());
  // The slot is kept so that the count stays 2, but its fill mode is not: it went in as kWinding
  // and comes back as kNone.
  EXPECT_EQ(back->clipPath.GetClipType(1), PdfiumFillMode::kNone);
}

// Pins the byte layout of a device colour, so a change to the format shows up here even when
// writer and reader still agree with each other.
TEST(PageObjectArchive, DeviceRgbFillIsWrittenByFamilyAndComponents) {
  auto loaded = LoadPage(OnePagePdf("1 0 0 rg 0 0 1 1 re f"));
  const std::vector<uint8_t> record = Record(loaded->Objects()[0]);
  std::vector<uint8_t> fill = Words({1, 1, 2, 0, 3});
  for (float v : {1.0f, 0.0f, 0.0f}) {
    uint32_t bits;
    // Copies the bit pattern of the float without converting its value: 1.0f becomes 0x3F800000,
    // stored as 00 00 80 3F.
    std::memcpy(&bits, &v, 4);
    const auto word = Words({bits});
    fill.insert(fill.end(), word.begin(), word.end());
  }
  // The run is searched for instead of read at a fixed offset, so the test does not depend on the
  // size of what precedes the colour.
  EXPECT_TRUE(Contains(record, fill));
}

TEST(PageObjectArchive, RecordsTheFormatCannotCarryFail) {
  // Sixteen components.
  std::string names, values;
  // Builds the names /C0 to /C15 and sixteen operands of 0.5, one for each colorant, as scn needs
  // in a DeviceN space.
  for (int i = 0; i < 16; ++i) {
    names += " /C" + std::to_string(i);
    values += "0.5 ";
  }
  auto wide = LoadPage(OnePagePdf("/CS0 cs " + values + "scn 0 0 1 1 re f",
                                  "<< /ColorSpace << /CS0 [/DeviceN [" + names +
                                      "] /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>] >> >>"));
  // Shows that the page was parsed with all sixteen components, so the failure that follows
  // belongs to the writer and not to the loading.
  ASSERT_EQ(wide->Objects()[0]->colorState.GetFillColor()->CountComponents(), 16u);
  EXPECT_EQ(CPageObjectRef(wide->Objects()[0]).Serialize(), nullptr);
  // A pattern colour whose pattern is gone.
  auto loaded = LoadPage(OnePagePdf("0 0 1 1 re f"));
  // The stock pattern space on its own gives a colour of the pattern family with no pattern
  // attached.
  CPdfiumColor pattern(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kPattern));
  loaded->Objects()[0]->colorState.SetFillColor(pattern);
  EXPECT_EQ(CPageObjectRef(loaded->Objects()[0]).Serialize(), nullptr);
  EXPECT_EQ(CPageObjectRef(nullptr).Serialize(), nullptr);
}

TEST(PageObjectArchive, ForeignTagReadsAsNoObject) {
  auto loaded = LoadPage(OnePagePdf("0 0 1 1 re f"));
  std::vector<uint8_t> record = Record(loaded->Objects()[0]);
  // Record returns an empty vector on failure, and the write to index 4 would then be out of
  // bounds.
  ASSERT_FALSE(record.empty());
  // Index 4 is the first letter of the tag, since a four-byte word stands before it. The length is
  // left as it was, so only the text of the tag is wrong.
  record[4] = 'X';  // "PageObjData" becomes "XageObjData"
  EXPECT_EQ(ReadBack(loaded->Platform(), record), nullptr);
  CPageObjectArchive noHolder(nullptr, nullptr);
  EXPECT_FALSE(noHolder.Load(record.data(), record.size()));
}

TEST(PageObjectArchive, ImageComesBackWithoutOptionalContent) {
  // The objects given as the third argument are numbered from 5, which is why the resources name
  // the image as 5 0 R. Its dictionary has an OC entry and its data is a single gray byte.
  auto loaded = LoadPage(OnePagePdf(
      "q 10 0 0 10 0 0 cm /Im1 Do Q", "<< /XObject << /Im1 5 0 R >> >>",
      {"<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8"
       " /OC << /Type /OCG /Name (Layer) >> /Length 1 >>\nstream\n\x80\nendstream"}));
  auto back = ReadBack(loaded->Platform(), Record(loaded->Objects()[0]));
  ASSERT_TRUE(back);
  CPdfiumImage* image = back->AsImage()->GetImage();
  ASSERT_TRUE(image);
  // Only the optional content entry is dropped; the image itself still has its width.
  EXPECT_FALSE(image->GetDict()->KeyExist("OC"));
  EXPECT_EQ(image->GetPixelWidth(), 1u);
}

// Every object of page 1 of `name` written, read into a blank page of a new
// document of the same size, regenerated and saved; the saved page renders
// like the source page.
class ArchiveCopy : public ::testing::TestWithParam<const char*> {};

TEST_P(ArchiveCopy, ObjectsCopiedToAnotherDocumentRenderLikeTheSource) {
  const std::string source = vantrel::testing::CorpusPath(GetParam());
  auto from = model_test::LoadCorpusPage(GetParam());
  ASSERT_TRUE(from->Platform());
  // The blank page takes the media box of the source, as the two renderings can be compared only
  // when they have the same size.
  const CPdfiumRect box = from->page->GetMediaBox();
  char mediaBox[128];
  std::snprintf(mediaBox, sizeof mediaBox, "[%g %g %g %g]", box.left, box.bottom, box.right, box.top);
  const std::string blank = model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                  std::string("<< /Type /Page /Parent 2 0 R /MediaBox ") + mediaBox +
                                                      " >>"})
                                .bytes;
  auto to = LoadPage(blank);
  ASSERT_TRUE(to->Platform());
  CloneNumberMap writeMap, readMap;
  for (CPdfiumPageObject* object : from->Objects()) {
    std::vector<uint8_t> record;
    ASSERT_TRUE(CPageObjectArchive(nullptr, object).Save(&record, &writeMap));
    // A fresh archive is made for each object, so every record is loaded by itself.
    CPageObjectArchive archive(to->Platform(), nullptr);
    ASSERT_TRUE(archive.Load(record.data(), record.size()));
    // The page takes ownership. Adding at the tail keeps the source order, which is the paint
    // order: later objects cover earlier ones.
    to->Platform()->AddTail(archive.TakeObject());
  }
  // The added objects exist only in memory until the content stream is generated from them, so
  // this has to come before the save; otherwise the file would hold the blank page.
  ASSERT_TRUE(CPageContentGenerator(to->Platform(), false).GenerateContent());
  CPdfiumMemoryFileWrite output;
  CPdfiumCreator creator(to->document->GetPdfDocument());
  ASSERT_TRUE(creator.Start(&output, 0));
  // The result has to be 0 before the bytes in the output are used.
  ASSERT_EQ(creator.Continue(nullptr), 0);
  const std::string saved = vantrel::testing::ScratchDir() + "/copy.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(saved, output.GetBytes().data(), output.GetBytes().size()));
  // At 72 dots per inch one point becomes one pixel.
  const auto before = vantrel::testing::PdftoppmPage(source, 1, 72);
  const auto after = vantrel::testing::PdftoppmPage(saved, 1, 72);
  ASSERT_EQ(before.width, after.width);
  // Both orders are held to the same limits, so the outcome does not hang on which image is taken
  // as the reference. At least 95 percent must lie within the tolerance of the comparison.
  for (const auto& c : {vantrel::testing::CompareImages(after, before), vantrel::testing::CompareImages(before, after)}) {
    EXPECT_GE(c.withinShare, 0.95);
    EXPECT_LE(c.meanDifference, 8);
  }
}

// GoogleTest allows only letters, digits and underscores in a parameter name, so the file names,
// with their hyphens and dots, go through ParamName.
INSTANTIATE_TEST_SUITE_P(Corpus, ArchiveCopy, ::testing::Values("rl-graphics.pdf", "rl-images.pdf", "rl-truetype.pdf"),
                         [](const auto& info) { return model_test::ParamName(info.param); });

// Flips and truncations per record: VANTREL_MUTANTS ("flips,truncations")
// when set, as the sanitizer runs ask for more.
std::pair<int, int> MutantCounts(int flips, int truncations) {
  // The arguments act as defaults, and sscanf overwrites only the numbers it can parse. With
  // defaults of 40 and 20, "100" gives 100 and 20, "100,50" gives both, and text without a leading
  // number changes nothing.
  if (const char* env = std::getenv("VANTREL_MUTANTS")) std::sscanf(env, "%d,%d", &flips, &truncations);
  return {flips, truncations};
}

// Damaged records: every truncation and byte flip reads as an object or as
// nothing, without a crash, a hang or a huge allocation.
TEST(PageObjectArchiveMutation, DamagedRecordsEndCleanly) {
  auto loaded = model_test::LoadCorpusPage("rl-graphics.pdf");
  std::vector<std::vector<uint8_t>> records;
  for (CPdfiumPageObject* object : loaded->Objects()) {
    std::vector<uint8_t> record = Record(object);
    // Objects the format cannot carry give an empty record and are passed over; at most eight
    // records are collected, which bounds the run time.
    if (!record.empty()) records.push_back(std::move(record));
    if (records.size() >= 8) break;
  }
  ASSERT_FALSE(records.empty());
  int readBack = 0;
  const auto [flips, truncations] = MutantCounts(40, 20);
  for (size_t r = 0; r < records.size(); ++r) {
    for (const auto& mutant : vantrel::testing::MakeMutants(records[r], static_cast<uint32_t>(r), flips, truncations)) {
      // Names the mutant in the message of any failure raised while it is being read.
      SCOPED_TRACE(mutant.description);
      // Adds 1 for each mutant that still reads as an object. That is no failure, since a flipped
      // byte may only change a coordinate or a colour, so the count is reported and not checked.
      readBack += ReadBack(loaded->Platform(), mutant.bytes) != nullptr;
    }
  }
  RecordProperty("readBack", readBack);
}

TEST(PageObjectArchiveHostile, HugeCountsFailWithoutAllocating) {
  auto loaded = LoadPage(OnePagePdf("0 0 50 50 re W n 0 0 m 1 1 l S"));
  const std::vector<uint8_t> record = Record(loaded->Objects()[0]);
  // The clip record's path count follows the tag (4 + 11 bytes), the box
  // (16) and the kind (4) and its present and changed words (8).
  const size_t pathCount = 15 + 16 + 4 + 8;
  ASSERT_GT(record.size(), pathCount + 8);
  // The single W clip makes the count 1. This check fails first if the layout ahead of the count
  // ever changes, before the loop damages the wrong bytes.
  ASSERT_EQ(record[pathCount], 1);
  // The largest signed value, then all bits set, which is -1 when read as signed, then 1048576,
  // which looks plausible but is far more than so short a record can hold.
  for (uint32_t hostile : {0x7FFFFFFFu, 0xFFFFFFFFu, 1u << 20}) {
    for (size_t at : {pathCount, pathCount + 4, pathCount + 8}) {
      // Starts from the intact record each time, so exactly one word is damaged in each of the
      // nine cases.
      std::vector<uint8_t> bad = record;
      // Writes the word lowest byte first, as the format stores it: 1 << 20 becomes 00 00 10 00.
      for (int k = 0; k < 4; ++k) bad[at + k] = static_cast<uint8_t>(hostile >> (8 * k));
      EXPECT_EQ(ReadBack(loaded->Platform(), bad), nullptr) << hostile << " at " << at;
    }
  }
}

}  // namespace
