// The PowerPoint 97 file object on the stored blank presentation: the
// persist chain read and written back unchanged, slide lists and the
// persist directory rebuilt on saving, pictures in the store and the
// Pictures stream, failures reported; the outputs checked with olefile and
// LibreOffice.

#include "writers/office97/ppt/ppt_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "api/byte_vector_stream.h"
#include "tests/support/office_tools.h"
#include "tests/support/test_paths.h"
#include "tests/writers/office97/officeart/record_bytes.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"
#include "writers/office97/storage/storage_streams.h"

using namespace ppt97;
using namespace vantrel::testing;
using office97_test::Word;

namespace {

// SaveTo and the tests pass this mode when they create a file to write; storages opened for
// reading pass 12.
constexpr int32_t kOutputMode = 52;

// Reads the whole stream from its start, wherever its position was, and leaves it at the end. A
// null stream gives an empty vector, so a caller can't tell a missing stream from an empty one.
std::vector<uint8_t> StreamBytes(const std::shared_ptr<IBinaryStream>& stream) {
  if (!stream) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(stream->GetSize()));
  stream->Seek(0, kBinarySeekStart);
  stream->Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

// A new slide as the slide builder makes it: the model slide read from the
// template, its drawing renumbered to the next drawing id.
std::shared_ptr<SlideContainer> AddSlide(CPptFile& file) {
  // The slide is read from the file's own document stream, whose position other readers move too,
  // so the seek to the model slide must come right before the read.
  auto slide = std::make_shared<SlideContainer>();
  const auto& stream = file.GetDocumentStream();
  stream->Seek(file.GetTemplateSlideOffset(), kBinarySeekStart);
  ReadSlideContainer(*slide, stream);
  // Must be computed before the slide joins the list. With one master and no slides the id is 1 +
  // 0 + 1 = 2; the third slide gets 4.
  const uint32_t id = static_cast<uint32_t>(file.GetMasters().size() + file.GetSlides().size() + 1);
  officeart::CDgContainerData& dg = slide->drawing.drawing;
  SetRecordInstance(dg.drawingData.header, id);
  // A drawing's shape ids start at its id times 1024, so drawing 2 starts at 2048 and two drawings
  // don't share ids. Group members that are not shapes use up no id.
  uint32_t spid = id << 10;
  for (const auto& member : dg.groupShape.members)
    if (auto shape = officeart::GroupMemberAsShape(member)) shape->shapeProp.spid = spid++;
  // The drawing's separate shape takes the id after the group's last one. It is the highest in
  // use, which is what spidCur has to hold.
  dg.shape.shapeProp.spid = spid;
  dg.drawingData.spidCur = spid;
  // The file and the caller share the slide, so changes made through the returned pointer before
  // saving reach the output.
  file.GetSlides().push_back(slide);
  return slide;
}

// Holds the streams as raw bytes, so tests can check offsets without going through the reader
// under test. An empty `pictures` means that the stream is missing or has no bytes.
struct Saved {
  std::string path;
  std::vector<uint8_t> document;
  std::vector<uint8_t> pictures;
  std::vector<uint8_t> currentUser;
};

// Saves, then opens the same path again and copies its streams. A failed save is recorded without
// stopping, because a function that returns a value can't use ASSERT.
Saved SaveTo(CPptFile& file, const std::string& name) {
  Saved saved;
  saved.path = ScratchDir() + "/" + name;
  {
    // The block drops this reference to the output before the path is opened for reading below.
    auto output = office97::CreateCompoundStorage(0, saved.path, kOutputMode);
    EXPECT_TRUE(file.Save(output));
  }
  auto input = office97::CreateCompoundStorage(0, saved.path, 12);
  saved.document = StreamBytes(input->OpenStream("/PowerPoint Document"));
  saved.pictures = StreamBytes(input->OpenStream("/Pictures"));
  saved.currentUser = StreamBytes(input->OpenStream("/Current User"));
  return saved;
}

// The records of the saved file, read back through its own persist chain.
struct Reloaded {
  std::unique_ptr<CPptFile> file;
  // Looks at the first entry of the first user edit. front() needs both lists to be non-empty, so
  // tests assert IsLoaded() before calling this.
  const PersistDirectoryEntry& Entry() const { return file->GetUserEdits().front().persistDirectory.entries.front(); }
};

// The CPptFile constructor does the loading and nothing is checked here; the caller has to ask
// IsLoaded().
Reloaded Reload(const std::string& path) {
  return {std::make_unique<CPptFile>(office97::CreateCompoundStorage(0, path, 12))};
}

// office97_check.py's verdict on a file; a failed invariant fails the test.
std::string Check(const std::string& command, const std::string& path) {
  // The small bootstrap runs the script as __main__ with sys.argv shifted by one, so the script
  // sees the command and the path as its own arguments.
  auto result = RunDebianPython(
      "import runpy, sys\nscript = sys.argv[1]\nsys.argv = [script] + sys.argv[2:]\n"
      "runpy.run_path(script, run_name='__main__')\n",
      {SourcePath("tests/support/office97_check.py"), command, path});
  EXPECT_EQ(result.exitCode, 0) << command << ": " << result.output;
  return result.output;
}

}  // namespace

TEST(PptFile, ThePersistChainReadsTheTemplateAndWritesItBackUnchanged) {
  CPptFile file;
  ASSERT_TRUE(file.IsLoaded());
  const std::vector<uint8_t> stored = StreamBytes(file.GetDocumentStream());
  ASSERT_EQ(file.GetUserEdits().size(), 1u);
  ASSERT_EQ(file.GetMasters().size(), 1u);
  ASSERT_TRUE(SlideRecordAsMainMaster(file.GetMasters()[0]));
  const PersistDirectoryEntry& entry = file.GetUserEdits()[0].persistDirectory.entries.at(0);
  // Three persist objects in order: the document, the main master and the model slide.
  ASSERT_EQ(entry.offsets.size(), 3u);
  EXPECT_EQ(file.GetTemplateSlideOffset(), entry.offsets[2]);

  // Every record in persist order, then the directory and the user edit:
  // the stored stream byte for byte.
  auto out = std::make_shared<CByteVectorStream>(uint32_t{0});
  const Stream stream = out;
  WriteDocumentContainer(*file.GetDocument(), stream);
  // Comparing the position after each record shows which one has the wrong length, before the
  // comparison of the whole stream.
  EXPECT_EQ(out->Tell(), entry.offsets[1]);
  WriteSlideOrMaster(stream, file.GetMasters()[0]);
  EXPECT_EQ(out->Tell(), entry.offsets[2]);
  SlideContainer model;
  file.GetDocumentStream()->Seek(file.GetTemplateSlideOffset(), kBinarySeekStart);
  ReadSlideContainer(model, file.GetDocumentStream());
  WriteSlideContainer(model, stream);
  CPptFile::UserEdit edit = file.GetUserEdits()[0];
  WritePersistDirectoryAtom(edit.persistDirectory, stream);
  WriteUserEditAtom(edit.userEdit, stream);
  EXPECT_TRUE(out->WrittenBytes() == stored);
  auto user = std::make_shared<CByteVectorStream>(uint32_t{0});
  WriteCurrentUserAtom(*file.GetCurrentUser(), user);
  file.GetDocumentStream()->Seek(0, kBinarySeekStart);
  EXPECT_TRUE(file.GetCurrentUser()->unicodeUserName.empty());
  // 32 bytes is the atom without a Unicode name after it.
  EXPECT_EQ(user->WrittenBytes().size(), 32u);
}

TEST(PptFile, Cases) {
  // Three slides: slide ids 0x100 to 0x102 with persist ids 3 to 5, one
  // directory entry (5 << 20) | 1.
  CPptFile three;
  for (int i = 0; i < 3; ++i) AddSlide(three);
  const Saved saved = SaveTo(three, "three.ppt");
  Reloaded reloaded = Reload(saved.path);
  ASSERT_TRUE(reloaded.file->IsLoaded());
  // The upper 12 bits count the offsets and the lower 20 hold the first persist id: five objects
  // from id 1, namely the document, the master and three slides. Slide i is therefore at offsets[2
  // + i].
  EXPECT_EQ(reloaded.Entry().word, (5u << 20) | 1);
  ASSERT_EQ(reloaded.Entry().offsets.size(), 5u);
  // Each slide's entry is followed by its text boxes' texts (the model
  // slide's sample text here), each after a header of type "other".
  const auto& all = reloaded.file->GetDocument()->slideList.children;
  std::vector<TextRecordHolder> children;
  // Splits the list into persist atoms, kept in `children`, and text pairs. A header must be
  // followed by its characters, and the ++k below consumes both; the bound check before it keeps
  // that step inside the list.
  for (size_t k = 0; k < all.size(); ++k) {
    if (all[k]->recType == kRecTypeSlidePersistAtom) {
      children.push_back(all[k]);
      continue;
    }
    auto header = TextRecordAs<TextHeaderAtom>(all[k], kRecTypeTextHeaderAtom);
    ASSERT_NE(header, nullptr) << k;
    EXPECT_EQ(header->textType, 4u);
    ASSERT_LT(k + 1, all.size());
    auto chars = TextRecordAs<TextCharsAtom>(all[++k], kRecTypeTextCharsAtom);
    ASSERT_NE(chars, nullptr) << k;
    EXPECT_FALSE(chars->textChars.empty());
  }
  // Three slides, each with a persist atom, a text header and its characters: 3 * 3 = 9.
  EXPECT_EQ(all.size(), 9u);
  ASSERT_EQ(children.size(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    // The loop above kept only records whose recType is that of a slide persist atom, which is
    // what this cast relies on.
    const auto* atom = reinterpret_cast<const SlidePersistAtom*>(children[i].get());
    EXPECT_EQ(atom->rh.recType, kRecTypeSlidePersistAtom);
    EXPECT_EQ(atom->slideId, 0x100 + i);
    EXPECT_EQ(atom->persistIdRef, 3 + i);
    // Each persist offset is a slide's header.
    EXPECT_EQ(saved.document[reloaded.Entry().offsets[2 + i] + 2] | saved.document[reloaded.Entry().offsets[2 + i] + 3] << 8,
              kRecTypeSlide);
  }
  const auto& masterAtoms = reloaded.file->GetDocument()->masterList.persistAtoms;
  ASSERT_EQ(masterAtoms.size(), 1u);
  // The master comes right after the document, which has persist id 1.
  EXPECT_EQ(masterAtoms[0].persistIdRef, 2u);
  EXPECT_EQ(masterAtoms[0].slideId, 0x80000000u);
  // The user edit is the stream's last record and the current user names
  // it; the seed covers every persist id; spidMax is above every shape id.
  const UserEditAtom& edit = reloaded.file->GetUserEdits().front().userEdit;
  // The offset of the current edit sits at byte 16 of the current user, after the 8-byte header
  // and two 4-byte fields. The user edit atom takes 8 + 28 = 36 bytes, so it must start 36 bytes
  // before the end.
  EXPECT_EQ(Word(saved.currentUser, 16), saved.document.size() - 36);
  EXPECT_GE(edit.persistIdSeed, 5u);
  EXPECT_EQ(edit.offsetLastEdit, 0u);
  const officeart::CFdggData& fdgg = reloaded.file->GetDocument()->drawingGroup.OfficeArtDgg.drawingGroup;
  // The last slide has drawing id 4, so its four shapes hold ids 4096 to 4099, and spidMax must be
  // greater than 4099.
  EXPECT_GT(fdgg.spidMax, (4u << 10) + 3);
  // One drawing for the master and three for the slides, with one cluster entry for each.
  EXPECT_EQ(fdgg.cdgSaved, 4u);
  ASSERT_EQ(fdgg.rgidcl.size(), 4u);
  EXPECT_EQ(fdgg.rgidcl[3].dgid, 4u);
  EXPECT_EQ(fdgg.rgidcl[3].cspidCur, 4u);

  // The same 1000-byte JPEG twice: indices 1 and 2, foDelay 0 and 1025,
  // a Pictures stream of 2050 bytes.
  CPptFile pictures;
  // Filler bytes, not a decodable image; AddPicture is expected to store them as given.
  const std::vector<uint8_t> jpeg(1000, 0x5A);
  EXPECT_EQ(pictures.AddPicture(jpeg.data(), 1000), 1u);
  EXPECT_EQ(pictures.AddPicture(jpeg.data(), 1000), 2u);
  const auto& blocks = pictures.GetDocument()->drawingGroup.OfficeArtDgg.blipStore.fileBlocks;
  ASSERT_EQ(blocks.size(), 2u);
  auto first = std::dynamic_pointer_cast<officeart::CFbse>(blocks[0]);
  auto second = std::dynamic_pointer_cast<officeart::CFbse>(blocks[1]);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->foDelay, 0u);
  // A stored picture is an 8-byte header, a 16-byte identifier, one tag byte and the data: 8 + 16
  // + 1 + 1000 = 1025, where the second one starts.
  EXPECT_EQ(second->foDelay, 1025u);
  EXPECT_EQ(first->size, 1025u);
  // Equal bytes give equal identifiers, yet the pictures are not merged: each call adds its own
  // block.
  EXPECT_EQ(std::memcmp(first->rgbUid, second->rgbUid, 16), 0);
  AddSlide(pictures);
  const Saved withPictures = SaveTo(pictures, "pictures.ppt");
  ASSERT_EQ(withPictures.pictures.size(), 2050u);
  // Bytes 2 and 3 of a record header are its type, low byte first; 0xF01D is a JPEG picture.
  EXPECT_EQ(withPictures.pictures[2] | withPictures.pictures[3] << 8, 0xF01D);
  EXPECT_EQ(withPictures.pictures[1025 + 2] | withPictures.pictures[1025 + 3] << 8, 0xF01D);
  Reloaded reread = Reload(withPictures.path);
  ASSERT_TRUE(reread.file->IsLoaded());
  EXPECT_EQ(reread.file->GetDocument()->drawingGroup.OfficeArtDgg.blipStore.fileBlocks.size(), 2u);

  // SetSlideSize(100, 40000): 576 and 32256, given back to the caller.
  struct SizeCase {
    int32_t width, height, storedWidth, storedHeight;
  } sizes[] = {{100, 40000, 576, 32256}, {576, 32256, 576, 32256}, {5760, 4320, 5760, 4320}, {-5, 32257, 576, 32256}};
  // One object serves all cases, so each call must also replace the size left by the one before.
  CPptFile sized;
  for (SizeCase c : sizes) {
    // SetSlideSize takes references and writes the clamped values back, so the case's own numbers
    // are copied first. For {-5, 32257} they come back as 576 and 32256.
    int32_t width = c.width, height = c.height;
    sized.SetSlideSize(width, height);
    EXPECT_EQ(width, c.storedWidth);
    EXPECT_EQ(height, c.storedHeight);
    EXPECT_EQ(sized.GetDocument()->documentAtom.slideSize.x, c.storedWidth);
    EXPECT_EQ(sized.GetDocument()->documentAtom.slideSize.y, c.storedHeight);
  }
}

TEST(PptFile, NoSlidesNoPicturesAndFailures) {
  CPptFile empty;
  const Saved saved = SaveTo(empty, "empty.ppt");
  EXPECT_TRUE(saved.pictures.empty());
  Reloaded reloaded = Reload(saved.path);
  ASSERT_TRUE(reloaded.file->IsLoaded());
  // Just the document and the master; the template's model slide is not carried into the output.
  EXPECT_EQ(reloaded.Entry().offsets.size(), 2u);
  EXPECT_TRUE(reloaded.file->GetDocument()->slideList.children.empty());
  EXPECT_EQ(reloaded.file->GetUserEdits().front().userEdit.lastSlideIdRef, 0x100u);
  // The property sets reach the output unchanged.
  auto stored = office97::CreateCompoundStorage(0, SourcePath("writers/office97/ppt/templates/blank.ppt"), 12);
  auto output = office97::CreateCompoundStorage(0, saved.path, 12);
  // The second literal is split because a hex escape takes every hex digit that follows: the D of
  // "DocumentSummaryInformation" would become part of \x05.
  for (const char* path : {"/\x05SummaryInformation", "/\x05" "DocumentSummaryInformation"}) {
    const auto expected = StreamBytes(stored->OpenStream(path));
    // Without this, two missing streams would compare equal and the check would pass.
    EXPECT_FALSE(expected.empty()) << path;
    EXPECT_EQ(StreamBytes(output->OpenStream(path)), expected) << path;
  }

  // No output; an output that is not open; a presentation that does not
  // load: false, and nothing is written.
  EXPECT_FALSE(empty.Save(nullptr));
  const std::string missing = ScratchDir() + "/no/such/folder/out.ppt";
  EXPECT_FALSE(empty.Save(office97::CreateCompoundStorage(0, missing, kOutputMode)));
  const std::string notPpt = ScratchDir() + "/not-a-presentation.doc";
  // A valid compound file with no presentation streams, so the storage opens but the load fails.
  // The reset drops this reference before the path is opened again.
  auto wordOutput = office97::CreateCompoundStorage(0, notPpt, kOutputMode);
  ASSERT_TRUE(office97::CreateStreamAtPath(wordOutput, "/WordDocument"));
  wordOutput.reset();
  CPptFile unloaded(office97::CreateCompoundStorage(0, notPpt, 12));
  EXPECT_FALSE(unloaded.IsLoaded());
  EXPECT_EQ(unloaded.AddPicture(nullptr, 0), 0u);
  // 100 is below the minimum of 576, so a loaded file would change it. Getting 100 back shows that
  // an unloaded file leaves the caller's values alone.
  int32_t width = 100, height = 100;
  unloaded.SetSlideSize(width, height);
  EXPECT_EQ(width, 100);
  const std::string target = ScratchDir() + "/unloaded.ppt";
  auto unloadedOutput = office97::CreateCompoundStorage(0, target, kOutputMode);
  EXPECT_FALSE(unloaded.Save(unloadedOutput));
  // This output was open, so the refusal comes from the unloaded presentation, and it comes before
  // a Pictures stream is created.
  EXPECT_FALSE(unloadedOutput->OpenStream("/Pictures"));
}

TEST(HostilePptFile, DamagedPersistChainsLeaveTheFileUnloaded) {
  // The template with its current user pointing into the middle of a
  // record, past the end, at a user edit that names itself as the previous
  // one, or with a persist directory claiming 4095 offsets.
  const std::vector<uint8_t> file = ReadFileBytes(SourcePath("writers/office97/ppt/templates/blank.ppt"));
  CByteVectorStream source(file);
  auto storage = office97::CreateCompoundStorage(0, &source, 12);
  const std::vector<uint8_t> document = StreamBytes(storage->OpenStream("/PowerPoint Document"));
  const std::vector<uint8_t> user = StreamBytes(storage->OpenStream("/Current User"));
  const uint32_t editOffset = Word(user, 16);
  // In the user edit atom, byte 16 holds the offset of the previous edit and byte 20 that of the
  // persist directory, both counted from the start of its header.
  const uint32_t directoryOffset = Word(document, editOffset + 20);
  struct Damage {
    const char* name;
    std::vector<uint8_t> document, user;
  };
  std::vector<Damage> cases;
  // Copies the current user and replaces its edit offset, so the undamaged bytes stay available to
  // the other cases.
  auto withUserEdit = [&](uint32_t offset) {
    std::vector<uint8_t> u = user;
    std::memcpy(u.data() + 16, &offset, 4);
    return u;
  };
  cases.push_back({"middle", document, withUserEdit(editOffset - 3)});
  cases.push_back({"past the end", document, withUserEdit(0x7FFFFFF0)});
  std::vector<uint8_t> loop = document;
  // The edit now names itself as its predecessor; a walk along the chain that didn't notice would
  // never end.
  std::memcpy(loop.data() + editOffset + 16, &editOffset, 4);
  cases.push_back({"loop", loop, user});
  std::vector<uint8_t> counted = document;
  // 4095 is the largest count the 12-bit field can hold. The word comes right after the
  // directory's 8-byte header, and the stream lacks the bytes for that many offsets.
  const uint32_t claim = (4095u << 20) | 1;
  std::memcpy(counted.data() + directoryOffset + 8, &claim, 4);
  cases.push_back({"count", counted, user});
  // Cut just after the edit offset at bytes 16 to 19: the offset is still correct, but the rest of
  // the atom is gone.
  std::vector<uint8_t> truncatedUser(user.begin(), user.begin() + 20);
  cases.push_back({"short user", document, truncatedUser});
  for (const Damage& damage : cases) {
    const std::string path = ScratchDir() + "/damaged.ppt";
    {
      // Each case creates the file anew at the same path. Both streams are flushed and all handles
      // leave this block before the file is read.
      auto out = office97::CreateCompoundStorage(0, path, kOutputMode);
      auto d = office97::CreateStreamAtPath(out, "/PowerPoint Document");
      d->Write(damage.document.data(), static_cast<int64_t>(damage.document.size()));
      d->Flush();
      auto u = office97::CreateStreamAtPath(out, "/Current User");
      u->Write(damage.user.data(), static_cast<int64_t>(damage.user.size()));
      u->Flush();
    }
    // The constructor must report damage through IsLoaded(); an exception escaping from it would
    // fail the test.
    CPptFile damaged(office97::CreateCompoundStorage(0, path, 12));
    EXPECT_FALSE(damaged.IsLoaded()) << damage.name;
  }
}

TEST(PptFile, OlefileAndLibreOfficeReadTheOutput) {
  CPptFile file;
  for (int i = 0; i < 3; ++i) AddSlide(file);
  // A real image this time, because the checker reports its 8 by 8 pixels below.
  const std::vector<uint8_t> jpeg = ReadFileBytes(SourcePath("tests/writers/office97/ppt/fixtures/red-8x8.jpg"));
  ASSERT_FALSE(jpeg.empty());
  EXPECT_EQ(file.AddPicture(jpeg.data(), static_cast<uint32_t>(jpeg.size())), 1u);
  int32_t width = 5760, height = 4320;
  file.SetSlideSize(width, height);
  const Saved saved = SaveTo(file, "olefile.ppt");
  // raise_defects makes olefile raise an exception for structural defects of that level and above,
  // which shows up as a non-zero exit code.
  const auto listed = RunDebianPython(
      "import sys, olefile\n"
      "o = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
      "print(sorted('/'.join(e) for e in o.listdir()))\n",
      {saved.path});
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  EXPECT_EQ(listed.output,
            "['\\x05DocumentSummaryInformation', '\\x05SummaryInformation', 'Current User', 'Pictures', "
            "'PowerPoint Document']\n");
  const std::string checked = Check("ppt", saved.path);
  // Persist ids 1 to 5 are the document, the master and three slides, and the seed equals the
  // highest of them.
  EXPECT_NE(checked.find("persist 5 seed 5\n"), std::string::npos) << checked;
  EXPECT_NE(checked.find("picture 0 8 8\npictures 1\n"), std::string::npos) << checked;
  // Skipping here leaves out just the conversion; the checks above have already run and their
  // failures still count.
  if (!ToolAvailable("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  const std::string pdf = ConvertWithLibreOffice(saved.path);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 3);
}
