#pragma once

// WordDocumentProperties: one Word story (the main text, a table cell, the
// text boxes): its pieces, run groups by FKP page, sections, drawn-object
// anchors, the four current entries and the closing text in front of which
// every new text goes. Always held through a shared pointer.
//
// CP counts characters over the pieces in order; FC is a byte offset in
// WordDocument (one byte per character in an 8-bit piece, two in a 16-bit
// one). Failures are plain std::exception without a message.

#include <cstdint>
#include <cstring>
#include <memory>

#include "api/binary_stream.h"
#include "writers/office97/doc/file/chpx_fkp_size_cache.h"
#include "writers/office97/doc/file/papx_fkp_size_cache.h"
#include "writers/office97/doc/file/emit_request.h"
#include "writers/office97/doc/file/sprm_pool.h"
#include "writers/office97/doc/file/story_entries.h"

namespace doc97 {

class WordDocumentProperties {
 public:
  explicit WordDocumentProperties(std::weak_ptr<void> owner = {}) : owner(std::move(owner)) {}

  std::weak_ptr<void> owner;
  ChpxGroups characterGroups;
  PapxGroups paragraphGroups;
  std::vector<std::shared_ptr<CTextSection>> sections;
  std::vector<std::shared_ptr<CShapeAnchor>> shapeAnchors;
  TextPieces pieces;
  std::shared_ptr<CPapxRun> currentParagraph;
  std::shared_ptr<CChpxRun> currentCharacter;
  std::shared_ptr<CTextSection> currentSection;
  std::shared_ptr<CShapeAnchor> currentAnchor;
  WideText text;
  // The shared objects of the fixed run sprms the emitting operations set,
  // and of the run properties the page builder sets.
  std::shared_ptr<CSprmPool> runSprms = std::make_shared<CSprmPool>();

  // --- Positions ---
  // The characters whose FCs lie in [fcStart, fcEnd); never fails.
  WideText GetText(int32_t fcStart, int32_t fcEnd) const;
  // The characters with CPs in [cpStart, cpEnd); throws when the pieces do
  // not cover the range.
  WideText GetTextByCp(int32_t cpStart, int32_t cpEnd) const;
  // The FC behind `text` starting at FC `pos`, searched from piece
  // `pieceIndex`, which is left at the piece where the text ends. A first
  // character that differs from the piece's character at pos is logged
  // and the result still counts from pos; a text the pieces do not hold
  // throws.
  int32_t GetTextEndPos(int32_t pos, const WideText& text, int32_t& pieceIndex) const {
    // Mostly the text lies whole in the piece at pieceIndex, from pos on.
    if (pieceIndex >= 0 && static_cast<size_t>(pieceIndex) < pieces.size() && !text.empty()) {
      const CTextPiece& piece = pieces[static_cast<size_t>(pieceIndex)];
      int64_t off = static_cast<int64_t>(pos) - static_cast<int64_t>(piece.fc);
      if (off >= 0 && !piece.fCompressed) off /= 2;
      if (off >= 0 && off < static_cast<int64_t>(piece.text.size()) &&
          text.size() <= piece.text.size() - static_cast<size_t>(off) &&
          std::memcmp(piece.text.data() + off, text.data(), text.size() * sizeof(char32_t)) == 0) {
        const int64_t length = static_cast<int64_t>(text.size());
        return static_cast<int32_t>(pos + (piece.fCompressed ? length : 2 * length));
      }
    }
    return FindTextEndPos(pos, text, pieceIndex);
  }
  static void MergePieces(TextPieces& pieces);
  static void AppendPiece(TextPieces& pieces, const CTextPiece& piece);
  static bool JoinPiece(CTextPiece& target, const CTextPiece& source);
  static uint32_t AddTextLength(uint32_t cp, const WideText& text);
  static uint64_t GetTextLength(const TextPieces& pieces);
  // The CP of the first U+0008, or the story's length without one.
  uint32_t GetFirstAnchorCp() const;

  // --- Current entries (empty when the lists are) ---
  std::shared_ptr<CChpxRun> GetCurrentCharacterRun() const;
  std::shared_ptr<CPapxRun> GetCurrentParagraphRun() const;
  std::shared_ptr<CTextSection> GetCurrentSection() const;
  std::shared_ptr<CShapeAnchor> GetCurrentAnchor() const;
  void SetCurrentEntries(const CEmitRequest& request);
  // The last run of the last group, or empty.
  std::shared_ptr<CChpxRun> LastCharacterRun() const;
  std::shared_ptr<CPapxRun> LastParagraphRun() const;

  // --- The emitter ---
  // Inserts `text` in front of the request's closing text in every list.
  // On failure (false) the story is left as it was before the call.
  bool EmitText(CEmitRequest& request, const WideText& text, uint8_t fCompressed, uint32_t fieldKind);

  // --- Whole stories ---
  // One piece, run, paragraph and section holding `closing`; the page setup
  // from the template's last section, or the defaults without a template.
  int32_t Initialize(const std::shared_ptr<WordDocumentProperties>& templ, const WideText& closing);
  // Appends another (finished) story; returns the length of its last
  // section's text. Its section continues this story's last one unless
  // that one ends with a break or `newSection` is set.
  uint32_t Append(const WordDocumentProperties& other, bool newSection = false);
  void RemoveLastCharacter();

  // --- Emitting operations; each returns whether the text was placed. On
  // failure nothing changed and the current entries stay as they were. ---
  // A new, empty character run in front of the closing text, with the
  // properties of the run it splits from but those `dropInherited`
  // refuses.
  bool StartCharacterRun(bool expandRowEnd, SprmFilter dropInherited = nullptr);
  // A new, empty paragraph run after the last one, without a character:
  // the next text starts a paragraph record of its own (a plain one, as
  // after a paragraph mark) while the paragraph before keeps its own.
  bool StartParagraphRun();
  bool AppendText(const WideText& text, bool expandRowEnd, uint32_t fieldKind);
  bool AppendParagraphEnd(bool expandRowEnd);
  bool AppendShapeAnchor(bool expandRowEnd);
  bool AppendFieldBegin(bool expandRowEnd);
  bool AppendFieldEnd(bool expandRowEnd);
  bool AppendCellEnd();
  bool AppendRowEnd();
  // U+000C: a page break, or with newSection the end of the section.
  bool AppendBreak(bool newSection);
  bool AppendColumnBreak();

  // --- Fitting the groups into 512-byte pages at save ---
  // Splits every group that is too large; a lone paragraph run too large
  // for a page has its properties moved to `data` as a PapxInHuge record.
  // Groups left without runs are dropped. Throws when a group cannot fit.
  static void SplitParagraphGroups(PapxGroups& groups, const std::shared_ptr<IBinaryStream>& data);
  static void SplitCharacterGroups(ChpxGroups& groups);
  // Forgets what the emitter keeps of the last groups' sizes (the save
  // sets picture locations inside run sprms).
  void ForgetFkpSizes() {
    chpxFkpSizes_.Clear();
    papxFkpSizes_.Clear();
    NoteGroupsChanged();
  }
  // To be called by code that changes the groups other than through the
  // story's operations and run-list edits (runs added, removed or
  // replaced, a run's kind or huge list): the last sizes asked are then
  // counted again.
  void NoteGroupsChanged() {
    ++groupChanges_;
  }

 private:
  // GetTextEndPos where the text does not lie whole at pos in the piece at
  // pieceIndex: searched piece by piece.
  int32_t FindTextEndPos(int32_t pos, const WideText& text, int32_t& pieceIndex) const;
  CEmitRequest MakeRequest(bool expandRowEnd) const;
  // A cell mark in paragraph and character runs of its own; with
  // `closingText` (a row end) the request closes with that text.
  bool AppendCellMark(const WideText* closingText);
  // What EmitText and SetCurrentEntries make of the emissions made most in
  // a story without closing text (the main story), where every list takes
  // the text at its last entry: `text` (AppendText's, into the character
  // run in front of the last), or with newRun a new empty character run
  // split off the last one (StartCharacterRun's, inheriting what `drop`
  // lets through). Made in place: the size asks and allocations come before
  // the first change, so nothing needs undoing. False, with the story
  // unchanged, where the emitter is needed: a list without a last entry, a
  // last group at a page's size, text for a piece of the other width.
  bool EmitAtEnd(const WideText& text, uint32_t fieldKind, bool newRun, SprmFilter drop);
  // What EmitText and SetCurrentEntries make of AppendParagraphEnd's
  // request in such a story: the mark ends the last paragraph record (or,
  // when that one holds no text yet, a record split off in front of it
  // with its properties), and goes into a new character run split off the
  // last one. False, with the story unchanged, where the emitter is needed.
  bool EmitParagraphEndAtEnd();
  // Whether the story has no closing text and every list the two above
  // place into has a last entry.
  bool HasLastEntriesToEmitInto() const;
  // What AppendParagraphEnd does once the mark is placed: the closing
  // record's own properties, and the mark run's fixed sprms.
  void FinishParagraphEnd();
  void SetParagraphEndRunSprms();

  // The sizes of the last groups as the two in-place emissions asked
  // them: the size again while the last group is the same object with as
  // many runs, no run list was edited anywhere since (the lists' edit
  // marks) and the story's groups did not change otherwise
  // (groupChanges_, moved on by every operation that adds, removes or
  // replaces runs or changes a run's kind).
  template <typename Group>
  struct CAskedSize {
    std::shared_ptr<Group> group;
    size_t runs = 0;
    CRunSprmList::EditMark listEdits;
    uint64_t groupChanges = 0;
    uint32_t size = 0;
    // Whether `size` was counted rather than bounded.
    bool counted = true;
    bool Holds(const std::shared_ptr<Group>& last, const CRunSprmList::EditMark& edits, uint64_t changes) const {
      return group == last && runs == last->runs.size() && listEdits == edits && groupChanges == changes;
    }
    void Keep(const std::shared_ptr<Group>& last, const CRunSprmList::EditMark& edits, uint64_t changes,
              uint32_t counted) {
      if (group != last) group = last;
      runs = last->runs.size();
      listEdits = edits;
      groupChanges = changes;
      size = counted;
    }
  };
  // The run the in-place emission put in front of the closing run right
  // after both sizes were asked, with the story's group changes once it
  // was in: while that is the only change of the groups and every
  // run-list edit since an ask was one of the new run's, the paragraph
  // group holds what it held then and the character runs in front of the
  // new one are the ones counted then.
  struct CInsertedRun {
    std::shared_ptr<CChpxRun> run;
    size_t at = 0;
    uint64_t groupChanges = 0;
  };
  // Whether, since `asked` was kept, the groups changed by the inserted
  // run alone and every run-list edit was one of the new run's (which
  // was made after the ask).
  template <typename Group>
  bool OnlyRunInsertedSince(const CAskedSize<Group>& asked, const CRunSprmList::EditMark& listEdits) const {
    const CInsertedRun& inserted = insertedRun_;
    return inserted.run && groupChanges_ == inserted.groupChanges && asked.groupChanges + 1 == inserted.groupChanges &&
           asked.listEdits.FollowedBy(listEdits, inserted.run->sprms.Edits());
  }
  uint32_t LastParagraphGroupSize() {
    const std::shared_ptr<CPapxGroup>& last = paragraphGroups.back();
    const CRunSprmList::EditMark listEdits = CRunSprmList::MarkEdits();
    if (papxAsked_.Holds(last, listEdits, groupChanges_)) return papxAsked_.size;
    const bool unchanged = OnlyRunInsertedSince(papxAsked_, listEdits) && papxAsked_.group == last &&
                           papxAsked_.runs == last->runs.size();
    papxAsked_.Keep(last, listEdits, groupChanges_, unchanged ? papxAsked_.size : papxFkpSizes_.GetSize(*last));
    return papxAsked_.size;
  }
  // Whether the last character group is at a page's size. Below a page,
  // the answer may come from a bound rather than a count: while runs are
  // only added by the in-place emission (and edited while they are the
  // new run), each adds at most its own list and its entry to what the
  // group held, so the sizes are counted only once that bound reaches a
  // page.
  bool LastCharacterGroupFull();
  uint64_t groupChanges_ = 0;
  CAskedSize<CChpxGroup> chpxAsked_;
  CAskedSize<CPapxGroup> papxAsked_;
  CInsertedRun insertedRun_;
  // While the character size kept is a bound: where the first run added
  // since the last count went (the runs in front of it are the ones
  // counted then).
  size_t firstUncounted_ = 0;

  // The size of the last character group, asked after every emission.
  CChpxFkpSizeCache chpxFkpSizes_;
  // The size of the last paragraph group, asked after every emission.
  CPapxFkpSizeCache papxFkpSizes_;
};

using StoryPtr = std::shared_ptr<WordDocumentProperties>;

// Appends the source groups (the same objects); the target's last group
// takes the runs of the source's first when both fit one page together.
void AppendCharacterRunGroups(ChpxGroups& target, const ChpxGroups& source);
void AppendParagraphRunGroups(PapxGroups& target, const PapxGroups& source);

}  // namespace doc97
