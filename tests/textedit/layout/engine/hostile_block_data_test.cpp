// Damaged block, paragraphs and paragraph bytes made from real pages: every
// truncation of small real strings, seeded mutants of every string,
// negative lengths, huge counts in a few bytes and bad character indices.
// Each read fails leaving the page's objects, the model and the caller's
// group as they were, or succeeds with what is sound, and then undoes to
// the page's content.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/page_object_archive_writer.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/support/mutation.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/engine/block_serialization.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/paragraph_record.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

// Turns real blocks and paragraphs into bytes, damages those bytes or builds bad ones by hand, and
// feeds them to the model's paste and read calls. A Scene builds one corpus page and records its
// generated content and its counts. Its Check runs one read inside a new undo group, compares the
// page with that record, and reverts the group before it returns. Since the page is back at its
// start after a passing Check, one Scene can serve a long loop of inputs. The parameterised tests
// cut and mutate real bytes from three pages, while the later tests spoil single fields or whole
// records on one page.
std::vector<CBaseBlock*> AllBlocks(CTextEditPage* model) {
  std::vector<CBaseBlock*> blocks;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) blocks.push_back(block.get());
  }
  return blocks;
}

size_t CountParagraphs(CTextEditPage* model) {
  size_t n = 0;
  for (CBaseBlock* block : AllBlocks(model)) n += block->paragraphs.size();
  return n;
}

// A corpus page with its model, and what a read must leave as it was.
struct Scene {
  textedit_test::BuiltPage page;
  // The generated page content, compared as a whole after a revert, so it also shows changes that
  // leave the counts alone.
  std::string content;
  size_t objects = 0;
  size_t paragraphs = 0;
  size_t blocks = 0;

  explicit Scene(const char* file) : page(textedit_test::BuildCorpusPage(file, 0)) { Snapshot(); }
  // Runs once, from the constructor, before any read. Check compares with these values and does
  // not renew them, so anything an earlier read left behind shows up as a failure in a later one
  // too.
  void Snapshot() {
    content = textedit_test::Generate(page.loaded->Platform());
    objects = page.loaded->Platform()->GetCount();
    paragraphs = CountParagraphs(page.model.get());
    blocks = AllBlocks(page.model.get()).size();
  }
  CTextEditPage* Model() { return page.model.get(); }

  // Runs `read` with a caller's group holding one command of its own;
  // checks what a failed read must keep, or undoes a successful one.
  // Answers whether the read succeeded.
  bool Check(const std::function<bool(CUndoGroup*)>& read, const std::string& what) {
    // The group is new for each call, so the Revert below undoes the probe's change and whatever
    // the read added, and nothing from earlier calls. The page needs at least one block, and its
    // first block at least one paragraph, for the probe to exist.
    CUndoGroup group;
    // The caller's own earlier change: a paragraph spacing value.
    CEditParagraph* probe = AllBlocks(Model()).front()->paragraphs.front().get();
    const float spacing = probe->spaceBefore;
    // Only the spacing before changes, as offsetToNext is passed back as it was. This gives the
    // group a command that the read did not make.
    probe->SetSpacing(&group, spacing + 1.0f, probe->offsetToNext);
    // Counted after the probe's change, so a failed read has to leave the group at exactly this
    // size: its own commands gone and the caller's still there.
    const size_t before = group.GetCount();
    const bool ok = read(&group);
    if (!ok) {
      // These checks come before Revert on purpose. A failed read must clean up by itself, and
      // reverting first would hide objects, paragraphs or commands it left behind. The probe still
      // holding its raised value shows that the cleanup stopped short of the caller's own change.
      EXPECT_EQ(group.GetCount(), before) << what;
      EXPECT_EQ(page.loaded->Platform()->GetCount(), objects) << what;
      EXPECT_EQ(CountParagraphs(Model()), paragraphs) << what;
      EXPECT_EQ(AllBlocks(Model()).size(), blocks) << what;
      EXPECT_EQ(probe->spaceBefore, spacing + 1.0f) << what;
    }
    // Runs after success and failure alike. After a failure it undoes just the probe's change;
    // after a success it must also take out all that the read put in, which the object count and
    // the content then confirm.
    EXPECT_EQ(group.Revert(), 1) << what;
    EXPECT_EQ(probe->spaceBefore, spacing) << what;
    EXPECT_EQ(page.loaded->Platform()->GetCount(), objects) << what;
    EXPECT_EQ(textedit_test::Generate(page.loaded->Platform()), content) << what;
    // The result is handed back rather than judged here, because a mutant may rightly read while a
    // hand-made bad case may not.
    return ok;
  }
};

// The smallest block of the page with text.
CBaseBlock* SmallestBlock(CTextEditPage* model, std::vector<uint8_t>* bytes) {
  CBaseBlock* best = nullptr;
  for (CBaseBlock* block : AllBlocks(model)) {
    std::vector<uint8_t> b;
    // A block is passed over if it can't be written, has no paragraphs, or has no line in its
    // first paragraph. Callers rely on this when they use paragraphs[0] without checking.
    if (!WriteBlockData(block, &b) || block->paragraphs.empty() || block->paragraphs[0]->lines.empty()) continue;
    // Testing best first means that whatever the caller's vector held at the start is not
    // compared. The strict comparison keeps the earlier of two blocks of equal size.
    if (!best || b.size() < bytes->size()) {
      best = block;
      *bytes = std::move(b);
    }
  }
  // Null when no block qualifies, and then the caller's bytes are untouched.
  return best;
}

// Every truncation of `bytes` at the given stride, and seeded mutants.
std::vector<vantrel::testing::Mutant> Damaged(const std::vector<uint8_t>& bytes, size_t stride, uint32_t seed) {
  std::vector<vantrel::testing::Mutant> out;
  // Starts with the empty input and stops short of the full length: 10 bytes at stride 4 give
  // lengths 0, 4 and 8. The stride must be at least 1, or the loop would not end.
  for (size_t n = 0; n < bytes.size(); n += stride) {
    out.push_back({std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)),
                   "truncate to " + std::to_string(n)});
  }
  int flips = 0, truncations = 0;
  // Mutants are added after the plain truncations. The fixed seed lets a failure be repeated, and
  // the tests use different seeds so that they don't share one set of damage.
  vantrel::testing::MutantCounts(60, 10, &flips, &truncations);
  for (auto& m : vantrel::testing::MakeMutants(bytes, seed, flips, truncations)) out.push_back(std::move(m));
  return out;
}

// Every truncation of the smallest block of each page fails; mutants fail
// or read what is sound.
class HostileBlockBytes : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileBlockBytes, TruncatedAndMutatedBlocksFailCleanlyOrReadSoundly) {
  Scene scene(GetParam());
  ASSERT_TRUE(scene.Model());
  std::vector<uint8_t> bytes;
  CBaseBlock* block = SmallestBlock(scene.Model(), &bytes);
  ASSERT_TRUE(block);
  // Up to 4000 bytes, each length is tried. Above that the step grows with the size to bound the
  // run time: 9000 bytes give a step of 6 and 1500 truncations. The division can't give 0, since
  // it is reached only above 4000.
  const size_t stride = bytes.size() > 4000 ? bytes.size() / 1500 : 1;
  for (const auto& m : Damaged(bytes, stride, 66)) {
    // Searching backwards from position 0 makes this a test of the prefix alone, matching the
    // description that Damaged gives its truncations.
    const bool truncated = m.description.rfind("truncate", 0) == 0;
    const bool ok = scene.Check(
        [&](CUndoGroup* group) { return scene.Model()->PasteBlock(m.bytes.data(), m.bytes.size(), group) != nullptr; },
        m.description);
    // A cut input is required to fail only if the block has no line patterns, because a list of
    // patterns may end early, after a whole record, and still read. Other mutants may change a
    // byte that stays valid, so they are held only to the checks inside Check.
    if (truncated && m.bytes.size() < bytes.size() && block->linePatterns.empty()) {
      EXPECT_FALSE(ok) << m.description;
    }
  }
  // Read into the block it came from.
  for (const auto& m : Damaged(bytes, stride * 4, 67)) {
    scene.Check([&](CUndoGroup* group) { return ReadBlockData(block, m.bytes.data(), m.bytes.size(), group); },
                m.description);
  }
}

TEST_P(HostileBlockBytes, TruncatedAndMutatedParagraphBlobsFailCleanlyOrReadSoundly) {
  Scene scene(GetParam());
  ASSERT_TRUE(scene.Model());
  std::vector<uint8_t> blockBytes;
  CBaseBlock* block = SmallestBlock(scene.Model(), &blockBytes);
  ASSERT_TRUE(block);
  std::vector<uint8_t> bytes;
  // Index 0 is valid and has a line, because SmallestBlock accepts no other block.
  ASSERT_TRUE(CopyParagraphByStream(block->paragraphs[0].get(), &bytes));
  const size_t stride = bytes.size() > 4000 ? bytes.size() / 1500 : 1;
  for (const auto& m : Damaged(bytes, stride, 68)) {
    const bool truncated = m.description.rfind("truncate", 0) == 0;
    const bool ok = scene.Check(
        [&](CUndoGroup* group) {
          return scene.Model()->PasteParagraph(m.bytes.data(), m.bytes.size(), group) != nullptr;
        },
        m.description);
    // Only the optional private part may be cut off.
    if (truncated && m.bytes.size() + 4 + 20 + 24 < bytes.size()) {
      // The margin is 48 bytes, the same length that the last test cuts off and still reads. For a
      // blob of 1000 bytes, lengths up to 951 must fail, while 952 and above may go either way.
      EXPECT_FALSE(ok) << m.description;
    }
  }
}

TEST_P(HostileBlockBytes, TruncatedAndMutatedParagraphRunsFailCleanlyOrReadSoundly) {
  Scene scene(GetParam());
  ASSERT_TRUE(scene.Model());
  std::vector<uint8_t> blockBytes;
  CBaseBlock* block = SmallestBlock(scene.Model(), &blockBytes);
  ASSERT_TRUE(block);
  // The two positions span the whole block, from the start of the first paragraph to the end of
  // the last. The block has at least one paragraph, so the last index is not negative.
  CPagePosition a;
  a.SetBlock(block, 0);
  a.MoveToBlockStart();
  CPagePosition b;
  b.SetBlock(block, static_cast<int32_t>(block->paragraphs.size()) - 1);
  b.MoveToBlockEnd();
  std::vector<uint8_t> bytes;
  CUndoGroup unused;
  ASSERT_TRUE(WriteParagraphsData(block, a, b, &bytes, &unused));
  // Writing takes an undo group as well, so this makes sure that copying changed nothing.
  // Otherwise the content checks in the loop would blame the reads for it.
  EXPECT_EQ(textedit_test::Generate(scene.page.loaded->Platform()), scene.content);
  // A coarser step than in the other tests: 9000 bytes give a step of 15 and 600 truncations.
  const size_t stride = bytes.size() > 4000 ? bytes.size() / 600 : 1;
  for (const auto& m : Damaged(bytes, stride, 69)) {
    scene.Check(
        [&](CUndoGroup* group) {
          // The caret is passed by address, so a new one is set for each read. A position from an
          // earlier read could point at content that has since been reverted.
          CPagePosition caret;
          caret.SetBlock(block, 0);
          caret.MoveToBlockStart();
          return ReadParagraphsData(block, &caret, m.bytes.data(), m.bytes.size(), group);
        },
        m.description);
  }
}

// The three parameterised tests each run once per page, which makes nine runs.
INSTANTIATE_TEST_SUITE_P(Corpus, HostileBlockBytes,
                         ::testing::Values("rl-text-lists.pdf", "lo-report.pdf", "lo-cjk.pdf"));

// Builds bytes with the archive writer.
struct Bytes {
  // Each adding method returns the object itself, so that a whole input can be written as one
  // chain in the order of its fields.
  CPageObjectArchiveWriter w;
  Bytes& Tag(const char* tag) {
    w.WriteByteString(tag);
    return *this;
  }
  Bytes& Int(int32_t v) {
    w.WriteInt(v);
    return *this;
  }
  Bytes& Float(float v) {
    w.WriteFloat(v);
    return *this;
  }
  Bytes& Raw(const std::vector<uint8_t>& v) {
    // Writes the bytes alone. The cases put a length in front with Int, which lets that length
    // disagree with the data.
    w.WriteRaw(v.data(), v.size());
    return *this;
  }
  // The reference points into the writer and dies with it. The cases below chain on temporaries,
  // so each result has to be copied into a vector of its own within the same statement.
  const std::vector<uint8_t>& Get() const { return w.GetBuffer(); }
};

// Everything that comes before the paragraph count in block data. The zero-length case below reads
// with this head, which shows that the failing cases fail on what follows it. The order of the six
// floats is part of the format.
Bytes BlockHead(const CDirectionVectors& v) {
  Bytes b;
  b.Tag("CBaseLineDirection");
  for (float f : {v.xAxis.x, v.xAxis.y, v.advance.x, v.advance.y, v.yAxis.x, v.yAxis.y}) b.Float(f);
  b.Tag("CBaseBlock");
  return b;
}

// A plain test under the same suite name. It runs once, while the parameterised ones run under the
// Corpus prefix.
TEST(HostileBlockBytes, NegativeAndHugeCountsAndLengthsFail) {
  Scene scene("lo-report.pdf");
  ASSERT_TRUE(scene.Model());
  std::vector<uint8_t> blockBytes;
  CBaseBlock* block = SmallestBlock(scene.Model(), &blockBytes);
  ASSERT_TRUE(block);
  std::vector<uint8_t> paragraph;
  // A real paragraph blob, so that a case can be sound up to the one field it spoils.
  ASSERT_TRUE(CopyParagraphByStream(block->paragraphs[0].get(), &paragraph));
  const CDirectionVectors v = block->owner->vectors;
  // Each case breaks one thing. The huge counts are followed by just a few integers, so a reader
  // has to hold a count against the bytes left rather than trust it for a loop or an allocation. A
  // length one past the blob's size checks the exact boundary.
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"negative paragraph count", BlockHead(v).Int(-1).Get()},
      {"2^31-1 paragraphs", BlockHead(v).Int(0x7FFFFFFF).Int(0).Int(0).Int(0).Int(0).Get()},
      {"negative paragraph length", BlockHead(v).Int(1).Int(-5).Raw(paragraph).Get()},
      {"zero paragraph length", BlockHead(v).Int(1).Int(0).Raw(paragraph).Get()},
      {"length past the end", BlockHead(v).Int(1).Int(static_cast<int32_t>(paragraph.size()) + 1).Raw(paragraph).Get()},
      {"fewer paragraphs than counted",
       BlockHead(v).Int(2).Int(static_cast<int32_t>(paragraph.size())).Raw(paragraph).Get()},
      {"negative line-pattern count", BlockHead(v)
                                          .Int(1)
                                          .Int(static_cast<int32_t>(paragraph.size()))
                                          .Raw(paragraph)
                                          .Tag("CBaseLinePattern")
                                          .Int(-1)
                                          .Get()},
      {"2^31-1 line patterns", BlockHead(v)
                                   .Int(1)
                                   .Int(static_cast<int32_t>(paragraph.size()))
                                   .Raw(paragraph)
                                   .Tag("CBaseLinePattern")
                                   .Int(0x7FFFFFFF)
                                   .Int(1000)
                                   .Int(2)
                                   .Int(3)
                                   .Int(4)
                                   .Get()},
      {"negative line-pattern length", BlockHead(v)
                                           .Int(1)
                                           .Int(static_cast<int32_t>(paragraph.size()))
                                           .Raw(paragraph)
                                           .Tag("CBaseLinePattern")
                                           .Int(1)
                                           .Int(-1)
                                           .Get()},
      {"line-pattern record cut short", BlockHead(v)
                                            .Int(1)
                                            .Int(static_cast<int32_t>(paragraph.size()))
                                            .Raw(paragraph)
                                            .Tag("CBaseLinePattern")
                                            .Int(1)
                                            .Int(100)
                                            .Int(0)
                                            .Get()},
      {"two bytes where a length should be",
       [&] {
         auto b = BlockHead(v)
                      .Int(1)
                      .Int(static_cast<int32_t>(paragraph.size()))
                      .Raw(paragraph)
                      .Tag("CBaseLinePattern")
                      .Int(2)
                      .Get();
         // Adds two of the four bytes that a length takes, so the input ends inside a field and
         // not between two records.
         b.push_back(1);
         b.push_back(2);
         return b;
       }()},
      {"wrong line-pattern tag", BlockHead(v)
                                     .Int(1)
                                     .Int(static_cast<int32_t>(paragraph.size()))
                                     .Raw(paragraph)
                                     .Tag("CBaseLineXattern")
                                     .Int(0)
                                     .Get()},
  };
  for (const auto& entry : cases) {
    const std::string& what = entry.first;
    const std::vector<uint8_t>& bytes = entry.second;
    EXPECT_FALSE(scene.Check(
        [&](CUndoGroup* group) { return scene.Model()->PasteBlock(bytes.data(), bytes.size(), group) != nullptr; },
        what))
        << what;
  }
  // A line-pattern record of length 0 is skipped; ending right after the
  // records taken reads.
  const auto skipped = BlockHead(v)
                           .Int(1)
                           .Int(static_cast<int32_t>(paragraph.size()))
                           .Raw(paragraph)
                           .Tag("CBaseLinePattern")
                           .Int(3)
                           .Int(0)
                           .Int(0)
                           .Get();
  // Three records are counted but only two lengths follow, and the read still succeeds. A
  // paragraph count that is too high fails instead, as the cases above show.
  EXPECT_TRUE(scene.Check(
      [&](CUndoGroup* group) { return scene.Model()->PasteBlock(skipped.data(), skipped.size(), group) != nullptr; },
      "zero-length records"));

  // The paragraphs form.
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> runs = {
      {"no paragraphs", Bytes().Tag("ParagraphsData").Int(0).Get()},
      {"negative paragraphs", Bytes().Tag("ParagraphsData").Int(-3).Get()},
      {"2^31-1 paragraphs", Bytes().Tag("ParagraphsData").Int(0x7FFFFFFF).Int(1).Int(2).Int(3).Get()},
      {"short data",
       Bytes().Tag("ParagraphsData").Int(2).Int(static_cast<int32_t>(paragraph.size())).Raw(paragraph).Get()},
      {"negative length", Bytes().Tag("ParagraphsData").Int(1).Int(-1).Raw(paragraph).Get()},
  };
  // A run of no paragraphs is refused as well, rather than counted as a success that adds nothing.
  for (const auto& entry : runs) {
    const std::string& what = entry.first;
    const std::vector<uint8_t>& bytes = entry.second;
    EXPECT_FALSE(scene.Check(
        [&](CUndoGroup* group) {
          CPagePosition caret;
          caret.SetBlock(block, 0);
          caret.MoveToBlockStart();
          return ReadParagraphsData(block, &caret, bytes.data(), bytes.size(), group);
        },
        what))
        << what;
  }
}

// A paragraph blob of `lines` declared lines holding the lines of `source`
// (its objects and line records re-written).
std::vector<uint8_t> ParagraphBlob(const CParagraphRecord& record, int32_t declaredLines) {
  std::vector<uint8_t> full;
  EXPECT_TRUE(record.Write(&full));
  // Find the "Paragraph" tag and its count, and patch the count.
  const char tag[] = "\x09\x00\x00\x00Paragraph";
  // Thirteen bytes are the tag's 4-byte length and its nine letters, and four more hold the count.
  // Adding to i, rather than subtracting from the size, keeps a short buffer from wrapping round
  // to a huge limit.
  for (size_t i = 0; i + 13 + 4 <= full.size(); ++i) {
    // The length is compared along with the letters, so a longer string that merely begins with
    // the same word does not match.
    if (std::memcmp(full.data() + i, tag, 13) == 0) {
      // Only the count changes; the line records after it stay as written. That is how a blob can
      // declare more lines than it holds.
      std::memcpy(full.data() + i + 13, &declaredLines, 4);
      break;
    }
  }
  return full;
}

TEST(HostileParagraphBlob, ThreeLinesDeclaredWithTwoHeldFails) {
  Scene scene("lo-report.pdf");
  ASSERT_TRUE(scene.Model());
  // A paragraph with two lines or more, cut to two line records.
  CEditParagraph* source = nullptr;
  for (CBaseBlock* block : AllBlocks(scene.Model())) {
    for (const auto& p : block->paragraphs) {
      if (p->lines.size() >= 2 && !source) source = p.get();
    }
  }
  ASSERT_TRUE(source);
  CParagraphRecord record;
  record.FromParagraph(source);
  // Both blobs come from this one trimmed record and differ only in the declared count. The first
  // reading well shows that the failure of the second is due to the count alone.
  record.lines.resize(2);
  const std::vector<uint8_t> two = ParagraphBlob(record, 2);
  const std::vector<uint8_t> three = ParagraphBlob(record, 3);
  EXPECT_TRUE(scene.Check(
      [&](CUndoGroup* group) { return scene.Model()->PasteParagraph(two.data(), two.size(), group) != nullptr; },
      "two lines"));
  EXPECT_FALSE(scene.Check(
      [&](CUndoGroup* group) { return scene.Model()->PasteParagraph(three.data(), three.size(), group) != nullptr; },
      "three lines declared"));
}

TEST(HostileParagraphBlob, ItemsOutsideTheirObjectAreDropped) {
  Scene scene("lo-report.pdf");
  ASSERT_TRUE(scene.Model());
  CEditParagraph* source = nullptr;
  for (CBaseBlock* block : AllBlocks(scene.Model())) {
    for (const auto& p : block->paragraphs) {
      if (!p->lines.empty() && p->lines[0]->items.size() >= 3 && !source) source = p.get();
    }
  }
  ASSERT_TRUE(source);
  CParagraphRecord record;
  record.FromParagraph(source);
  ASSERT_FALSE(record.objects.empty());
  auto& words = record.lines[0].words;
  // Word 0: an index past the objects; word 1 (when a word): a character
  // range past its object's characters; the first item of the last word
  // keeps its own.
  size_t good = 0;
  // Counted before any bad item is added, as the number of segments that the pasted line must end
  // up with.
  for (const auto& word : words) good += word.items.size();
  // A copy of a sound item, where there is one, so that the object index set next is what makes it
  // bad. With 8 objects the index becomes 13, while the valid ones are 0 to 7.
  words[0].items.push_back(words[0].items.empty() ? CParagraphRecord::CWordItem() : words[0].items[0]);
  words[0].items.back().objectIndex = static_cast<int32_t>(record.objects.size()) + 5;
  CParagraphRecord::CWordItem far;
  // The object exists, as asserted above, so only the character range is out of bounds.
  far.objectIndex = 0;
  far.first = 1000000;
  far.last = 1000001;
  words[0].items.push_back(far);
  CParagraphRecord::CWordItem negative;
  negative.objectIndex = 0;
  negative.first = -7;
  words[0].items.push_back(negative);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(record.Write(&bytes));
  CEditParagraph* pasted = nullptr;
  EXPECT_TRUE(scene.Check(
      [&](CUndoGroup* group) {
        // The pasted paragraph has to be examined in here, because Check reverts the paste before
        // it returns.
        pasted = scene.Model()->PasteParagraph(bytes.data(), bytes.size(), group);
        if (!pasted) return false;
        size_t segments = 0;
        for (const auto& item : pasted->lines[0]->items) segments += item->Segments().size();
        // Equality works both ways: a bad item that was kept would raise the sum, and a good one
        // lost with it would lower it.
        EXPECT_EQ(segments + 0, good);
        EXPECT_EQ(textedit_test::ParagraphText(*pasted), textedit_test::ParagraphText(*source));
        return true;
      },
      "bad indices"));
}

TEST(HostileParagraphBlob, AParagraphWithoutLinesTravelsByItsValues) {
  Scene scene("lo-report.pdf");
  ASSERT_TRUE(scene.Model());
  CEditParagraph empty;
  empty.layoutKind = 3;
  empty.spaceBefore = 1.5f;
  empty.leftIndent = 7.0f;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(CopyParagraphByStream(&empty, &bytes));
  // Uses a group of its own instead of Check, so that the pasted paragraphs can be examined before
  // they are undone.
  CUndoGroup group;
  CEditParagraph* pasted = scene.Model()->PasteParagraph(bytes.data(), bytes.size(), &group);
  ASSERT_TRUE(pasted);
  EXPECT_TRUE(pasted->lines.empty());
  EXPECT_EQ(pasted->layoutKind, 3u);
  EXPECT_EQ(pasted->spaceBefore, 1.5f);
  EXPECT_EQ(pasted->leftIndent, 7.0f);
  // The private part is optional.
  const size_t privateBytes = 4 + 20 + 4 + 20;
  const std::vector<uint8_t> cut(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(privateBytes));
  CEditParagraph* bare = scene.Model()->PasteParagraph(cut.data(), cut.size(), &group);
  ASSERT_TRUE(bare);
  // The kind and the left indent travel in the part that was cut off, so they read as 0 here,
  // where the full blob gave 3 and 7.
  EXPECT_EQ(bare->layoutKind, 0u);
  EXPECT_EQ(bare->leftIndent, 0.0f);
  // Both pastes went into the same group, so a single revert has to remove the two paragraphs
  // together.
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(CountParagraphs(scene.Model()), scene.paragraphs);
}

}  // namespace
}  // namespace textedit
