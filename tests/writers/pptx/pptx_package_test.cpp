// The presentation package: parts, content types, relationships and ids as
// the package lays them out, the stored master, layouts and theme, slides
// written and dropped in stream mode, and saves that report failed parts.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "api/held_bytes_stream.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_presentation_part.h"
#include "writers/pptx/pptx_slide_master_part.h"
#include "writers/pptx/pptx_slide_part.h"

namespace {

using namespace vantrel::testing;
using namespace pptx_test;

// Prefix of the relationship types, to which a short name such as "theme" is added. Where that
// name is a literal, the prefix is first wrapped in std::string, since two character arrays cannot
// be added.
constexpr char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// A package with the stored master, layouts and theme, as the writer
// opens one.
std::shared_ptr<CPptxPackage> TemplatedPackage(bool streamMode, bool option2) {
  // These checks are EXPECT because the ASSERT macros return without a value and so cannot be used
  // in a function that returns one.
  auto package = CreatePptxPackage(Wide(ScratchDir()));
  EXPECT_TRUE(package);
  EXPECT_TRUE(package->LoadTemplates());
  EXPECT_TRUE(package->LoadThemeTemplate());
  package->SetStreamMode(streamMode);
  package->SetOption2(option2);
  return package;
}

// Reads from the package's folder on disk, so a part still held in memory is not seen. The name
// has no leading slash, unlike the part names the package itself reports.
std::string PartText(const CPptxPackage& package, const std::string& name) {
  return ReadText(Narrow(package.GetFolder()) + "/" + name);
}

struct RelationshipRow {
  std::string id;
  std::string type;
  std::string target;
};

// Rows keep the order of the document, which callers rely on when they compare by index or take
// the last row as the newest.
std::vector<RelationshipRow> Relationships(const std::string& text) {
  ParsedXml xml(text);
  EXPECT_TRUE(xml.Ok()) << text;
  std::vector<RelationshipRow> rows;
  for (auto* node : xml.All("Relationships/Relationship")) {
    rows.push_back({Attr(node, "Id"), Attr(node, "Type"), Attr(node, "Target")});
  }
  return rows;
}

TEST(PptxPackage, PartsOfAPresentationWithoutSlides) {
  auto package = TemplatedPackage(true, true);
  ASSERT_TRUE(package->SaveParts());
  std::string folder = Narrow(package->GetFolder());

  std::vector<RelationshipRow> rels = Relationships(PartText(*package, "ppt/_rels/presentation.xml.rels"));
  // Ids follow the order in which the parts are related to the presentation. The master's rId4 is
  // checked again in the presentation part below, and the first slide added later follows rId5.
  std::vector<std::vector<std::string>> expected = {
      {"rId1", "viewProps", "viewProps.xml"},
      {"rId2", "presProps", "presProps.xml"},
      {"rId3", "tableStyles", "tableStyles.xml"},
      {"rId4", "slideMaster", "slideMasters/slideMaster1.xml"},
      {"rId5", "theme", "theme/theme1.xml"}};
  // Fatal on purpose: the loop indexes both lists by the same counter.
  ASSERT_EQ(rels.size(), expected.size());
  for (size_t i = 0; i < rels.size(); ++i) {
    EXPECT_EQ(rels[i].id, expected[i][0]);
    EXPECT_EQ(rels[i].type, kRelNs + expected[i][1]);
    EXPECT_EQ(rels[i].target, expected[i][2]);
  }
  std::vector<RelationshipRow> top = Relationships(PartText(*package, "_rels/.rels"));
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[2].target, "ppt/presentation.xml");
  EXPECT_EQ(top[2].type, std::string(kRelNs) + "officeDocument");

  ParsedXml presentation(PartText(*package, "ppt/presentation.xml"));
  EXPECT_TRUE(presentation.All("p:presentation/p:sldIdLst/p:sldId").empty());
  auto* master = presentation.First("p:presentation/p:sldMasterIdLst/p:sldMasterId");
  // This is 2 to the power 31, one more than a signed 32-bit integer can hold, so code handling
  // master ids needs a wider or unsigned type.
  EXPECT_EQ(Attr(master, "id"), "2147483648");
  EXPECT_EQ(Attr(master, "r:id"), "rId4");
  // Even a completed save does not create the slides folder when there are no slides.
  EXPECT_FALSE(PathExists(folder + "/ppt/slides"));

  // Defaults first, then the overrides in the order the parts registered.
  ParsedXml types(PartText(*package, "[Content_Types].xml"));
  // Walking the siblings, instead of querying each element name separately, keeps the order
  // between the two kinds of entry. An entry with no Extension is keyed by its PartName.
  std::vector<std::string> order;
  for (auto* node = types.First("Types")->first_node(); node; node = node->next_sibling()) {
    std::string key = Attr(node, "Extension").empty() ? Attr(node, "PartName") : Attr(node, "Extension");
    order.push_back(key + " " + Attr(node, "ContentType"));
  }
  std::vector<std::string> expectedTypes = {
      "rels application/vnd.openxmlformats-package.relationships+xml",
      "xml application/xml",
      "jpg image/jpeg",
      "/docProps/core.xml application/vnd.openxmlformats-package.core-properties+xml",
      "/docProps/app.xml application/vnd.openxmlformats-officedocument.extended-properties+xml",
      "/ppt/presentation.xml application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml",
      "/ppt/viewProps.xml application/vnd.openxmlformats-officedocument.presentationml.viewProps+xml",
      "/ppt/presProps.xml application/vnd.openxmlformats-officedocument.presentationml.presProps+xml",
      "/ppt/tableStyles.xml application/vnd.openxmlformats-officedocument.presentationml.tableStyles+xml",
      "/ppt/slideMasters/slideMaster1.xml application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml"};
  // The eleven layouts register after the master and before the theme, so their entries must fall
  // between those two.
  for (int k = 1; k <= 11; ++k) {
    expectedTypes.push_back("/ppt/slideLayouts/slideLayout" + std::to_string(k) +
                            ".xml application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml");
  }
  expectedTypes.push_back("/ppt/theme/theme1.xml application/vnd.openxmlformats-officedocument.theme+xml");
  EXPECT_EQ(order, expectedTypes);
}

TEST(PptxPackage, MasterAndLayoutRelationships) {
  auto package = TemplatedPackage(true, true);
  ASSERT_TRUE(package->SaveParts());
  std::vector<RelationshipRow> master = Relationships(PartText(*package, "ppt/slideMasters/_rels/slideMaster1.xml.rels"));
  // Eleven layouts plus the theme. Layout k is row k - 1 with id rId k, which leaves rId12 for the
  // theme.
  ASSERT_EQ(master.size(), 12u);
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(master[k - 1].id, "rId" + std::to_string(k));
    EXPECT_EQ(master[k - 1].target, "../slideLayouts/slideLayout" + std::to_string(k) + ".xml");
    // The link runs both ways: the master lists each layout, and each layout has a single
    // relationship back to the master.
    std::vector<RelationshipRow> layout = Relationships(
        PartText(*package, "ppt/slideLayouts/_rels/slideLayout" + std::to_string(k) + ".xml.rels"));
    ASSERT_EQ(layout.size(), 1u) << k;
    EXPECT_EQ(layout[0].id, "rId1");
    EXPECT_EQ(layout[0].target, "../slideMasters/slideMaster1.xml");
  }
  EXPECT_EQ(master[11].id, "rId12");
  EXPECT_EQ(master[11].type, std::string(kRelNs) + "theme");
  EXPECT_EQ(master[11].target, "../theme/theme1.xml");
  // The theme relates to nothing, so no relationship folder is made for it.
  EXPECT_FALSE(PathExists(Narrow(package->GetFolder()) + "/ppt/theme/_rels"));
}

TEST(PptxPackage, ThirdSlideHasItsNameIdAndRelationship) {
  auto package = TemplatedPackage(true, true);
  std::shared_ptr<CPptxSlidePart> third;
  // The pointer is overwritten on each pass and ends on the newest slide, the one stream mode has
  // not yet written.
  for (int i = 0; i < 3; ++i) third = package->AddSlide();
  ASSERT_TRUE(third);
  EXPECT_EQ(Narrow(third->GetFullPath()), "/ppt/slides/slide3.xml");
  ASSERT_TRUE(package->SaveParts());
  ParsedXml presentation(PartText(*package, "ppt/presentation.xml"));
  auto ids = presentation.All("p:presentation/p:sldIdLst/p:sldId");
  ASSERT_EQ(ids.size(), 3u);
  // Slide ids start at 256, so the third slide gets 256 + 2 = 258. Its relationship comes after
  // the five fixed ones: 5 + 3 = 8.
  EXPECT_EQ(Attr(ids[2], "id"), "258");
  EXPECT_EQ(Attr(ids[2], "r:id"), "rId8");
  auto rels = Relationships(PartText(*package, "ppt/_rels/presentation.xml.rels"));
  EXPECT_EQ(rels.back().target, "slides/slide3.xml");
}

// Which slides are files and which are held after four AddSlide calls,
// for the three combinations of the two flags, on one thread.
TEST(PptxPackage, StreamModeWritesEarlierSlides) {
  // One thread makes the file checks below repeatable: the earlier slides are on disk by the time
  // AddSlide returns, with no helper to wait for.
  setenv("VANTREL_THREADS", "1", 1);
  // filesAfterFour[n - 1] tells whether slide n is on disk before the save, and held is the number
  // of slides the package still keeps then. The stream flag decides whether earlier slides are
  // written early; option2 decides whether written slides are let go. With stream alone, three
  // files exist yet four slides are held.
  struct Case {
    bool stream;
    bool option2;
    std::vector<bool> filesAfterFour;
    size_t held;
  } cases[] = {
      {true, true, {true, true, true, false}, 1},
      {true, false, {true, true, true, false}, 4},
      {false, false, {false, false, false, false}, 4},
  };
  for (const Case& c : cases) {
    auto package = TemplatedPackage(c.stream, c.option2);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(package->AddSlide());
    std::string folder = Narrow(package->GetFolder());
    for (int n = 1; n <= 4; ++n) {
      std::string slide = folder + "/ppt/slides/slide" + std::to_string(n) + ".xml";
      EXPECT_EQ(PathExists(slide), c.filesAfterFour[n - 1]) << c.stream << c.option2 << " slide " << n;
      // A slide and its relationship file are written together, so one must not exist without the
      // other.
      EXPECT_EQ(PathExists(folder + "/ppt/slides/_rels/slide" + std::to_string(n) + ".xml.rels"),
                c.filesAfterFour[n - 1]);
    }
    EXPECT_EQ(package->GetSlides().size(), c.held);
    ASSERT_TRUE(package->SaveParts());
    EXPECT_TRUE(PathExists(folder + "/ppt/slides/slide4.xml"));
    // The save also writes the last slide. With option2 that one is dropped too, leaving none;
    // without it the four remain held.
    EXPECT_EQ(package->GetSlides().size(), c.option2 ? 0u : 4u);
  }
  // The variable belongs to the whole process, so it is cleared to keep it from affecting later
  // tests.
  unsetenv("VANTREL_THREADS");
}

// With several threads the slides before the newest are written on a
// helper thread: once a save returns they are the files of one thread.
TEST(PptxPackage, SlidesWrittenAheadAreTheFilesOfOneThread) {
  // Run 0 uses one thread and is the reference; run 1 uses four. Each list holds slide and
  // relationship text alternately, in slide order, so the two can be compared whole.
  std::vector<std::string> files[2];
  for (int run = 0; run < 2; ++run) {
    setenv("VANTREL_THREADS", run == 0 ? "1" : "4", 1);
    auto package = TemplatedPackage(true, true);
    for (int i = 0; i < 5; ++i) {
      auto slide = package->AddSlide();
      ASSERT_TRUE(slide);
    }
    // Files are read only after both saves have returned, since until then a helper thread may
    // still be writing a slide.
    ASSERT_TRUE(package->SaveMainPart());
    ASSERT_TRUE(package->SaveParts());
    for (int n = 1; n <= 5; ++n) {
      const std::string name = "ppt/slides/slide" + std::to_string(n) + ".xml";
      files[run].push_back(PartText(*package, name));
      files[run].push_back(PartText(*package, "ppt/slides/_rels/slide" + std::to_string(n) + ".xml.rels"));
      // Two runs that both read nothing would compare equal, so the relationship text just added
      // must not be empty.
      EXPECT_FALSE(files[run].back().empty()) << name;
    }
  }
  unsetenv("VANTREL_THREADS");
  EXPECT_EQ(files[1], files[0]);
}

// A part that cannot be written (a folder in its place) fails the save.
TEST(PptxPackage, SavesReportPartsThatCannotBeWritten) {
  // The cases cover a part of the presentation, one layout from the middle of the set, the theme,
  // and the content types, so a failure in any of these places has to reach the result of the
  // save.
  for (const char* blocked : {"ppt/presProps.xml", "ppt/slideLayouts/slideLayout7.xml", "ppt/theme/theme1.xml",
                              "[Content_Types].xml"}) {
    auto package = TemplatedPackage(true, true);
    std::string folder = Narrow(package->GetFolder());
    // The folder has to be made after the package and before the save. mkdir creates one level and
    // fails if the path exists, so this also shows that the parent folder is there and the part
    // has not been written yet.
    ASSERT_EQ(mkdir((folder + "/" + blocked).c_str(), 0700), 0) << blocked;
    EXPECT_FALSE(package->SaveParts()) << blocked;
  }
  // A slide that stream mode cannot write when the next one begins.
  auto package = TemplatedPackage(true, true);
  // The first call creates the slides folder but keeps slide 1 in memory, which leaves its path
  // free to be blocked.
  ASSERT_TRUE(package->AddSlide());
  std::string folder = Narrow(package->GetFolder());
  ASSERT_EQ(mkdir((folder + "/ppt/slides/slide1.xml").c_str(), 0700), 0);
  // This call triggers the write of slide 1, which fails, but it still returns a slide. The
  // failure is remembered and reported by SaveParts, so a caller must not take a successful
  // AddSlide as proof that the previous slide was written.
  ASSERT_TRUE(package->AddSlide());
  EXPECT_FALSE(package->SaveParts());
}

TEST(PptxPackage, MissingPartsFailTheSaveWithoutWriting) {
  auto package = TemplatedPackage(true, true);
  package->SetViewProps(nullptr);
  // The missing part is noticed before output begins; the absent content types file stands as the
  // sign of that.
  EXPECT_FALSE(package->SaveParts());
  EXPECT_FALSE(PathExists(Narrow(package->GetFolder()) + "/[Content_Types].xml"));
}

TEST(PptxPackage, TheGivenFolderIsKeptAndOnlyTheOwnSubfolderRemoved) {
  std::string parent = ScratchDir();
  // A file that was in the folder beforehand, to show that clean-up leaves the caller's content
  // alone.
  ASSERT_TRUE(WriteFileBytes(parent + "/keep.txt", "x", 1));
  std::string own;
  {
    auto package = CreatePptxPackage(Wide(parent));
    ASSERT_TRUE(package);
    // Copied out of the package because the path is needed after the package is gone. The inner
    // scope ends its life, and its destruction removes the folder.
    own = Narrow(package->GetFolder());
    // rfind with position 0 can match only at the start, so this is a prefix test: the package
    // works in a subfolder of the given folder.
    EXPECT_EQ(own.rfind(parent + "/", 0), 0u) << own;
    EXPECT_NE(own, parent);
  }
  EXPECT_FALSE(PathExists(own));
  EXPECT_TRUE(PathExists(parent + "/keep.txt"));
}

TEST(PptxPackage, ImagesAreNumberedThroughThePresentation) {
  auto package = TemplatedPackage(true, true);
  std::vector<std::string> names;
  for (int slide = 0; slide < 2; ++slide) {
    auto part = package->AddSlide();
    ASSERT_TRUE(part);
    for (int image = 0; image < 2; ++image) {
      std::wstring name, file;
      ASSERT_TRUE(part->ReserveImage(&name, &file));
      names.push_back(Narrow(name));
      // Two counts run side by side. The media number goes on from slide to slide, 1 to 4, while
      // the value CommitImage returns starts again at 1 on each slide.
      EXPECT_EQ(part->CommitImage(name), static_cast<uint64_t>(image + 1));
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"/ppt/media/image1.jpg", "/ppt/media/image2.jpg",
                                             "/ppt/media/image3.jpg", "/ppt/media/image4.jpg"}));
  // A reservation not committed gives its number to the next one.
  auto part = package->GetSlides().back();
  std::wstring first, second, file;
  ASSERT_TRUE(part->ReserveImage(&first, &file));
  ASSERT_TRUE(part->ReserveImage(&second, &file));
  EXPECT_EQ(first, second);
}

// Picture bytes in memory are held by the package as the next media
// parts, numbered with the pictures written as files; past the held
// budget they are refused, for the caller to write them as files.
TEST(PptxPackage, PicturesInMemoryAreHeldWithinTheirBudget) {
  auto package = TemplatedPackage(true, true);
  auto part = package->AddSlide();
  ASSERT_TRUE(part);
  CHeldBytesStream first(std::vector<uint8_t>{'J', 'P', 'G'});
  // The stream is emptied on success, so the caller must not use its bytes afterwards.
  EXPECT_EQ(part->HoldImage(first), 1u);
  EXPECT_EQ(first.GetSize(), 0) << "taken over";
  std::wstring name, file;
  ASSERT_TRUE(part->ReserveImage(&name, &file));
  // The held picture has already used number 1, although no image1.jpg exists on disk, so the next
  // file must be image2. Without a shared count, two pictures would get the same name.
  EXPECT_EQ(Narrow(name), "/ppt/media/image2.jpg");
  EXPECT_FALSE(PathExists(Narrow(package->GetFolder()) + "/ppt/media/image1.jpg"));
  EXPECT_EQ(package->GetHeldBytes(), 3u);

  auto large = std::make_shared<minizpp::HeldFile>();
  // This file alone is as large as the budget. With the three bytes already held, there is no room
  // left even for a picture of one byte.
  large->bytes.assign(COpcPackage::kMaxHeldBytes, 0);
  package->HoldFile(L"/ppt/media/large.bin", large);
  CHeldBytesStream beyond(std::vector<uint8_t>{'X'});
  // Zero means refused. The stream keeps its byte, so the caller can still write the picture to a
  // file.
  EXPECT_EQ(part->HoldImage(beyond), 0u);
  EXPECT_EQ(beyond.GetSize(), 1) << "left whole";
  package->DropHeldFile(L"/ppt/media/large.bin");
  // Dropping the large file gives back its share, and the refused byte was not counted: only the
  // three bytes of the first picture remain.
  EXPECT_EQ(package->GetHeldBytes(), 3u);
}

TEST(PptxPackage, LinksOfASlideAreSharedPerTarget) {
  auto package = TemplatedPackage(true, true);
  // A slide is built before the next one is added: in stream mode adding
  // the next one writes it.
  auto first = package->AddSlide();
  // Asked for before the second AddSlide, because the first slide's relationships go to disk at
  // that point.
  EXPECT_EQ(first->GetHyperlinkRelationshipId(L"http://example.com/"), 1u);
  auto second = package->AddSlide();
  uint64_t web = second->GetHyperlinkRelationshipId(L"http://example.com/");
  // Sharing stops at the slide: the same address starts again at 1 here, since each slide has its
  // own relationship file.
  EXPECT_EQ(web, 1u);
  EXPECT_EQ(second->GetHyperlinkRelationshipId(L"http://example.com/"), web);
  // Addresses are compared in full, so a longer path on the same host is a new target and takes
  // the next id.
  EXPECT_EQ(second->GetHyperlinkRelationshipId(L"http://example.com/x"), web + 1);
  // Jumps are shared in the same way, keyed by slide number: asking for slide 1 again returns the
  // same id, and slide 2 takes the next.
  uint64_t jump = second->GetSlideJumpRelationshipId(1);
  EXPECT_EQ(second->GetSlideJumpRelationshipId(1), jump);
  EXPECT_EQ(second->GetSlideJumpRelationshipId(2), jump + 1);
}

}  // namespace
