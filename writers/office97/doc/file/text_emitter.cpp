// WordDocumentProperties::EmitText: inserts a text in front of the
// request's closing text in the last section, the last paragraph and
// character runs, the pieces and the last shape anchor. Every change is
// recorded so that a failing step leaves the story as it was.

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/file/word_document_properties.h"

namespace doc97 {

namespace {

// Whether the run at `at` of the group holds the very list vector of a run
// in front of it whose list is self-equal (neither an inline picture): its
// CHPX is then that run's, and the run adds only its entry to the page.
bool SharesListInFront(const CChpxGroup& group, size_t at) {
  const CChpxRun& run = *group.runs[at];
  const SprmList* vector = run.sprms.Shared().get();
  if (!vector || run.runKind == kRunInlinePicture) return false;
  for (size_t k = at; k-- > 0;) {
    const CChpxRun* before = group.runs[k].get();
    if (!before || before->runKind == kRunInlinePicture || before->sprms.Shared().get() != vector) continue;
    return std::all_of(vector->begin(), vector->end(), [](const auto& sprm) { return sprm->EqualsItself(); });
  }
  return false;
}

class UndoLog {
 public:
  // An emission records up to about a dozen steps, in room taken over from
  // the emission before on this thread.
  UndoLog() {
    steps_ = std::move(Spare());
    steps_.clear();
    steps_.reserve(16);
  }
  ~UndoLog() {
    steps_.clear();
    Spare() = std::move(steps_);
  }
  UndoLog(const UndoLog&) = delete;
  UndoLog& operator=(const UndoLog&) = delete;
  void Add(std::function<void()> step) { steps_.push_back({std::move(step), nullptr, 0, 0}); }
  // The insertion of `count` characters at `offset` of `text`, undone by
  // erasing them (nothing to record for none). The text must stay where it
  // is until the steps recorded after it are undone.
  void AddInsertion(WideText& text, size_t offset, size_t count) {
    if (count > 0) steps_.push_back({{}, &text, offset, count});
  }
  void Rollback() {
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
      if (it->text) {
        it->text->erase(it->offset, it->count);
      } else {
        it->general();
      }
    }
    steps_.clear();
  }

 private:
  struct Step {
    std::function<void()> general;
    WideText* text;
    size_t offset;
    size_t count;
  };
  static std::vector<Step>& Spare() {
    thread_local std::vector<Step> spare;
    return spare;
  }
  std::vector<Step> steps_;
};

struct InsertionPoint {
  bool found = false;
  size_t index = 0;
  size_t offset = 0;
};

const WideText& TextOf(const CTextPiece& piece) { return piece.text; }
template <typename Entry>
const WideText& TextOf(const std::shared_ptr<Entry>& entry) {
  return entry->text;
}
bool IsEmptyEntry(const CTextPiece&) { return false; }
template <typename Entry>
bool IsEmptyEntry(const std::shared_ptr<Entry>& entry) {
  return !entry;
}

// The last occurrence of the context, which may be spread over the last
// entries: an entry lying wholly inside the context is cut off it.
template <typename List>
InsertionPoint FindInsertionPoint(const List& list, WideText context) {
  InsertionPoint point;
  if (list.empty()) return point;
  size_t k = list.size() - 1;
  for (;;) {
    if (IsEmptyEntry(list[k])) return point;
    const WideText& entryText = TextOf(list[k]);
    const size_t at = entryText.rfind(context);
    if (at != WideText::npos) return {true, k, at};
    const size_t cut = context.rfind(entryText);
    if (cut == WideText::npos) throw std::exception();
    context.resize(cut);
    if (k <= 1) {
      if (IsEmptyEntry(list[0])) return point;
      if (context.empty()) return {true, 0, 0};
      const size_t first = TextOf(list[0]).rfind(context);
      if (first == WideText::npos) throw std::exception();
      return {true, 0, first};
    }
    --k;
  }
}

void InheritFrom(const CPapxRun& source, CPapxRun& target, SprmFilter, CSprmPool*) {
  SprmList& list = target.sprms.Edit();
  list.insert(list.end(), source.sprms.begin(), source.sprms.end());
}
// The source's sprms (the same objects) but those `drop` refuses, in
// their order: what copying all and removing the refused ones gives. A
// new run given a pool takes the list the pool kept for the source's list
// and the filter, made once.
void InheritFrom(const CChpxRun& source, CChpxRun& target, SprmFilter drop, CSprmPool* pool) {
  if (!drop || &source == &target) {
    CopyCharacterSprms(source, target);
    return;
  }
  auto filtered = [&source, drop](SprmList& list) {
    list.reserve(list.size() + source.sprms.size());
    for (const auto& sprm : source.sprms) {
      if (!sprm || !drop(*sprm)) list.push_back(sprm);
    }
  };
  if (!pool || !target.sprms.empty()) {
    filtered(target.sprms.Edit());
    return;
  }
  const std::shared_ptr<SprmList>& from = source.sprms.Shared();
  const auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(drop));
  const CSprmPool::ListStep* step = &pool->StepPlace(from.get(), 0, key);
  if (!step->Is(from, 0, key)) {
    auto to = std::make_shared<SprmList>();
    filtered(*to);
    // Lists filtered from different vectors mostly hold the same objects:
    // the vector made last is taken again for the same objects, so that the
    // runs after them start from one vector.
    std::shared_ptr<SprmList>& last = pool->LastFiltered();
    if (last && last->size() == to->size() && std::equal(to->begin(), to->end(), last->begin())) {
      to = last;
    } else {
      last = to;
    }
    CSprmPool::ListStep& kept = pool->PlaceToKeep(from.get(), 0, key);
    CSprmPool::Keep(kept, from, 0, key, std::move(to));
    step = &kept;
  }
  target.sprms.Share(step->to);
}
// A split section's pages keep their setup when the new section's changes.
void InheritFrom(const CTextSection& source, CTextSection& target, SprmFilter, CSprmPool*) {
  ClonePageSetupSprms(source, target);
}

// Places the text into a run or section list at its insertion point and
// returns the entry that received it (empty when the list gets nothing).
template <typename Entry, typename Predicate>
std::shared_ptr<Entry> PlaceInList(std::vector<std::shared_ptr<Entry>>& list, const WideText& context,
                                   const WideText& added, bool split, bool inherit, const Predicate& predicate,
                                   bool isSection, UndoLog& undo, SprmFilter drop = nullptr,
                                   CSprmPool* pool = nullptr) {
  const InsertionPoint point = FindInsertionPoint(list, context);
  if (!point.found) return nullptr;
  size_t target = point.index;
  size_t offset = point.offset;
  if (split) {
    auto& at = list[point.index];
    if (point.offset == 0 && !isSection) {
      auto fresh = std::make_shared<Entry>();
      if (inherit) InheritFrom(*at, *fresh, drop, pool);
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(point.index), fresh);
      undo.Add([&list, index = point.index] { list.erase(list.begin() + static_cast<std::ptrdiff_t>(index)); });
    } else if (point.offset > 0) {
      if (isSection && at->text.size() >= 1 && point.offset == 1 && at->text[0] == kBreakMark) throw std::exception();
      auto fresh = std::make_shared<Entry>();
      fresh->text = at->text.substr(point.offset);
      if (inherit) InheritFrom(*at, *fresh, drop, pool);
      at->text.resize(point.offset);
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(point.index + 1), fresh);
      // Undone in reverse order, the list then holds the two entries at
      // their places again.
      undo.Add([&list, index = point.index] {
        list[index]->text += list[index + 1]->text;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index + 1));
      });
      target = point.index + 1;
    }
    if (!(isSection && point.offset == 0)) offset = 0;
  }
  if (predicate && target > 0 && predicate(list[target])) {
    --target;
    offset = list[target]->text.size();
  }
  auto& receiver = list[target];
  if (offset > receiver->text.size()) throw std::exception();
  // A new run started without text gets none (the offset was tested).
  if (!added.empty()) receiver->text.insert(offset, added);
  // The receiver is an entry of the list, held there until the later steps
  // are undone.
  undo.AddInsertion(receiver->text, offset, added.size());
  return receiver;
}

// Keeps the last group within one page: trailing runs move into one new
// group, the closing run taking its cell marks and an empty run with it.
template <typename Group, typename Size>
void FitLastGroup(std::vector<std::shared_ptr<Group>>& groups, const WideText& closing, const Size& size,
                  UndoLog& undo) {
  if (groups.empty() || !groups.back()) return;
  if (size(*groups.back()) < kFkpPageSize) return;
  auto last = groups.back();
  auto before = last->runs;
  auto fresh = std::make_shared<Group>();
  groups.push_back(fresh);
  undo.Add([&groups, last, before] {
    groups.pop_back();
    last->runs = before;
  });
  auto move = [&] {
    if (last->runs.empty()) return;
    fresh->runs.insert(fresh->runs.begin(), last->runs.back());
    last->runs.pop_back();
  };
  const WideText cell(1, kCellMark);
  while (!last->runs.empty() && size(*last) >= kFkpPageSize) {
    const WideText moved = last->runs.back() ? last->runs.back()->text : WideText();
    move();
    if (moved != closing) continue;
    if (closing == cell) {
      move();
    } else if (!last->runs.empty() && last->runs.back() && last->runs.back()->text == cell) {
      move();
      move();
    }
    if (!last->runs.empty() && last->runs.back() && last->runs.back()->text.empty()) move();
  }
}

void PlacePieces(TextPieces& pieces, const WideText& context, const WideText& added, uint8_t fCompressed,
                 bool newPiece, uint32_t fieldKind, UndoLog& undo) {
  if (pieces.empty()) return;
  const InsertionPoint point = FindInsertionPoint(pieces, context);
  size_t receiver = point.index;
  size_t offset = point.offset;
  CTextPiece& at = pieces[point.index];
  if ((!newPiece && at.fCompressed == fCompressed) || added.empty()) {
    // The offset lies inside the piece's text, so an empty text changes
    // nothing.
    if (!added.empty()) at.text.insert(point.offset, added);
    // No piece is inserted after this step, so the piece stays in place.
    undo.AddInsertion(at.text, point.offset, added.size());
  } else {
    CTextPiece fresh;
    fresh.fCompressed = fCompressed;
    fresh.text = added;
    if (point.offset > 0) {
      CTextPiece rest;
      rest.fCompressed = at.fCompressed;
      rest.text = at.text.substr(point.offset);
      at.text.resize(point.offset);
      pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(point.index + 1), std::move(rest));
      pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(point.index + 1), std::move(fresh));
      undo.Add([&pieces, index = point.index] {
        pieces[index].text += pieces[index + 2].text;
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(index + 1),
                     pieces.begin() + static_cast<std::ptrdiff_t>(index + 3));
      });
      receiver = point.index + 1;
    } else {
      pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(point.index), std::move(fresh));
      undo.Add([&pieces, index = point.index] { pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(index)); });
      receiver = point.index;
    }
    offset = 0;
  }
  if (fieldKind == 0) return;
  auto& marks = pieces[receiver].fieldMarks;
  const uint64_t length = added.size();
  if (!marks.empty() && marks.back().kind == fieldKind && marks.back().end == offset) {
    const uint64_t oldEnd = marks.back().end;
    marks.back().end = offset + length;
    undo.Add([&pieces, receiver, oldEnd] { pieces[receiver].fieldMarks.back().end = oldEnd; });
  } else {
    marks.push_back({offset, offset + length, fieldKind});
    undo.Add([&pieces, receiver] { pieces[receiver].fieldMarks.pop_back(); });
  }
}

// Room in `text` for `count` more characters, taken before the story
// changes (growing as appending would).
void MakeRoom(WideText& text, size_t count) {
  if (text.capacity() - text.size() < count) text.reserve(std::max(text.size() + count, 2 * text.capacity()));
}

}  // namespace

bool WordDocumentProperties::LastCharacterGroupFull() {
  const std::shared_ptr<CChpxGroup>& last = characterGroups.back();
  const CRunSprmList::EditMark listEdits = CRunSprmList::MarkEdits();
  if (chpxAsked_.Holds(last, listEdits, groupChanges_) && (chpxAsked_.counted || chpxAsked_.size < kFkpPageSize)) {
    return chpxAsked_.size >= kFkpPageSize;
  }
  size_t unchanged = 0;
  const bool onlyInserted = OnlyRunInsertedSince(chpxAsked_, listEdits);
  const std::shared_ptr<CChpxRun> inserted = std::move(insertedRun_.run);
  if (onlyInserted && chpxAsked_.group == last && chpxAsked_.runs + 1 == last->runs.size() &&
      insertedRun_.at < last->runs.size() && last->runs[insertedRun_.at] == inserted) {
    // The run adds its entry (4 bytes of FC, 1 of offset) and at most its
    // own list to what the group held at the last ask; only its entry when
    // it shares the list of a run counted then.
    const uint64_t entry = static_cast<uint64_t>(chpxAsked_.size) + 5;
    const uint64_t bound =
        SharesListInFront(*last, insertedRun_.at) ? entry : entry + GetGrpprlSize(inserted->sprms) + 1;
    const size_t first = chpxAsked_.counted ? insertedRun_.at : firstUncounted_;
    if (bound < kFkpPageSize) {
      firstUncounted_ = first;
      chpxAsked_.Keep(last, listEdits, groupChanges_, static_cast<uint32_t>(bound));
      chpxAsked_.counted = false;
      return false;
    }
    unchanged = first;
  }
  chpxAsked_.Keep(last, listEdits, groupChanges_, chpxFkpSizes_.GetSizeKnowing(*last, unchanged));
  chpxAsked_.counted = true;
  return chpxAsked_.size >= kFkpPageSize;
}

bool WordDocumentProperties::HasLastEntriesToEmitInto() const {
  if (!text.empty()) return false;
  if (sections.empty() || !sections.back()) return false;
  if (paragraphGroups.empty() || !paragraphGroups.back()) return false;
  const auto& paragraphs = paragraphGroups.back()->runs;
  if (paragraphs.empty() || !paragraphs.back()) return false;
  if (characterGroups.empty() || !characterGroups.back()) return false;
  const auto& characters = characterGroups.back()->runs;
  return !characters.empty() && characters.back();
}

bool WordDocumentProperties::EmitAtEnd(const WideText& added, uint32_t fieldKind, bool newRun, SprmFilter drop) {
  if (newRun && (!added.empty() || fieldKind != 0)) return false;
  if (!HasLastEntriesToEmitInto()) return false;
  auto& paragraphs = paragraphGroups.back()->runs;
  auto& characters = characterGroups.back()->runs;
  // Text goes to the end of the run in front of the last one (the last
  // one for a single run).
  const size_t receiver = !newRun && characters.size() > 1 ? characters.size() - 2 : characters.size() - 1;
  if (!characters[receiver]) return false;
  if (!pieces.empty() && !added.empty() && pieces.back().fCompressed != 0) return false;
  if (LastParagraphGroupSize() >= kFkpPageSize) return false;
  if (LastCharacterGroupFull()) return false;
  static const std::shared_ptr<CShapeAnchor> kNoAnchor;
  const std::shared_ptr<CShapeAnchor>& anchor = shapeAnchors.empty() ? kNoAnchor : shapeAnchors.back();

  // What may fail: the new run and room for the text.
  std::shared_ptr<CChpxRun> fresh;
  if (newRun) {
    fresh = std::make_shared<CChpxRun>();
    InheritFrom(*characters.back(), *fresh, drop, runSprms.get());
    if (characters.size() == characters.capacity()) characters.reserve(2 * characters.size());
  } else if (!added.empty()) {
    MakeRoom(sections.back()->text, added.size());
    MakeRoom(paragraphs.back()->text, added.size());
    MakeRoom(characters[receiver]->text, added.size());
    if (!pieces.empty()) MakeRoom(pieces.back().text, added.size());
    if (anchor) MakeRoom(anchor->text, added.size());
  }
  if (fieldKind != 0 && !pieces.empty()) {
    auto& marks = pieces.back().fieldMarks;
    if (marks.size() == marks.capacity()) marks.reserve(std::max<size_t>(4, 2 * marks.size()));
  }

  // The changes.
  if (newRun) {
    // A last run without text gets the new one in front of it.
    const bool inFront = characters.back()->text.empty();
    const size_t at = characters.size() - (inFront ? 1 : 0);
    characters.insert(characters.begin() + static_cast<std::ptrdiff_t>(at), fresh);
    NoteGroupsChanged();
    // The asks above saw the groups as they were in front of this run.
    insertedRun_.run = fresh;
    insertedRun_.at = at;
    insertedRun_.groupChanges = groupChanges_;
    currentCharacter = std::move(fresh);
  } else {
    sections.back()->text += added;
    paragraphs.back()->text += added;
    characters[receiver]->text += added;
    if (currentCharacter != characters[receiver]) currentCharacter = characters[receiver];
    if (!pieces.empty()) {
      CTextPiece& piece = pieces.back();
      const uint64_t offset = piece.text.size();
      piece.text += added;
      if (fieldKind != 0) {
        auto& marks = piece.fieldMarks;
        if (!marks.empty() && marks.back().kind == fieldKind && marks.back().end == offset) {
          marks.back().end = offset + added.size();
        } else {
          marks.push_back({offset, offset + added.size(), fieldKind});
        }
      }
    }
    if (anchor) anchor->text += added;
  }
  // Mostly the entries they already are.
  if (currentParagraph != paragraphs.back()) currentParagraph = paragraphs.back();
  if (currentSection != sections.back()) currentSection = sections.back();
  if (currentAnchor != anchor) currentAnchor = anchor;
  return true;
}

bool WordDocumentProperties::EmitParagraphEndAtEnd() {
  if (!HasLastEntriesToEmitInto()) return false;
  auto& paragraphs = paragraphGroups.back()->runs;
  auto& characters = characterGroups.back()->runs;
  if (!pieces.empty() && pieces.back().fCompressed != 0) return false;
  if (LastParagraphGroupSize() >= kFkpPageSize) return false;
  if (LastCharacterGroupFull()) return false;
  static const std::shared_ptr<CShapeAnchor> kNoAnchor;
  const std::shared_ptr<CShapeAnchor>& anchor = shapeAnchors.empty() ? kNoAnchor : shapeAnchors.back();
  const WideText mark(1, kParagraphMark);

  // What may fail: the new records with their properties, and room.
  auto paragraph = std::make_shared<CPapxRun>();
  InheritFrom(*paragraphs.back(), *paragraph, nullptr, nullptr);
  auto character = std::make_shared<CChpxRun>();
  InheritFrom(*characters.back(), *character, nullptr, runSprms.get());
  character->text = mark;
  if (paragraphs.size() == paragraphs.capacity()) paragraphs.reserve(2 * paragraphs.size());
  if (characters.size() == characters.capacity()) characters.reserve(2 * characters.size());
  // A last paragraph record with text takes the mark; one without gets the
  // new record, which takes it, in front of it.
  const bool paragraphInFront = paragraphs.back()->text.empty();
  if (paragraphInFront) {
    paragraph->text = mark;
  } else {
    MakeRoom(paragraphs.back()->text, 1);
  }
  MakeRoom(sections.back()->text, 1);
  if (!pieces.empty()) MakeRoom(pieces.back().text, 1);
  if (anchor) MakeRoom(anchor->text, 1);

  // The changes.
  sections.back()->text += mark;
  std::shared_ptr<CPapxRun> receiver;
  if (paragraphInFront) {
    paragraphs.insert(paragraphs.end() - 1, paragraph);
    receiver = std::move(paragraph);
  } else {
    paragraphs.back()->text += mark;
    receiver = paragraphs.back();
    paragraphs.push_back(std::move(paragraph));
  }
  const bool characterInFront = characters.back()->text.empty();
  characters.insert(characters.end() - (characterInFront ? 1 : 0), character);
  NoteGroupsChanged();
  if (!pieces.empty()) pieces.back().text += mark;
  if (anchor) anchor->text += mark;
  currentCharacter = std::move(character);
  currentParagraph = std::move(receiver);
  if (currentSection != sections.back()) currentSection = sections.back();
  if (currentAnchor != anchor) currentAnchor = anchor;
  return true;
}

bool WordDocumentProperties::EmitText(CEmitRequest& request, const WideText& added, uint8_t fCompressed,
                                      uint32_t fieldKind) {
  // The caller may go on to change the new runs (their kinds), and the
  // sizes asked in here are not kept.
  NoteGroupsChanged();
  UndoLog undo;
  const auto sectionBefore = request.sectionResult;
  const auto paragraphBefore = request.paragraphResult;
  const auto characterBefore = request.characterResult;
  const auto anchorBefore = request.anchorResult;
  try {
    request.sectionResult = PlaceInList(sections, request.closingText, added, request.splitSection,
                                        request.inheritSection, request.sectionPredicate, true, undo);
    FitLastGroup<CPapxGroup>(
        paragraphGroups, text, [this](const CPapxGroup& group) { return papxFkpSizes_.GetSize(group); }, undo);
    request.paragraphResult = nullptr;
    if (!paragraphGroups.empty() && paragraphGroups.back()) {
      request.paragraphResult = PlaceInList(paragraphGroups.back()->runs, request.closingText, added,
                                            request.splitParagraph, request.inheritParagraph,
                                            request.paragraphPredicate, false, undo);
    }
    FitLastGroup<CChpxGroup>(
        characterGroups, text, [this](const CChpxGroup& group) { return chpxFkpSizes_.GetSize(group); }, undo);
    request.characterResult = nullptr;
    if (!characterGroups.empty() && characterGroups.back()) {
      request.characterResult = PlaceInList(characterGroups.back()->runs, request.closingText, added,
                                            request.splitCharacter, request.inheritCharacter,
                                            request.characterPredicate, false, undo,
                                            request.dropInheritedCharacter, runSprms.get());
    }
    PlacePieces(pieces, request.closingText, added, fCompressed, request.newPiece, fieldKind, undo);
    if (request.newAnchor) {
      shapeAnchors.push_back(std::make_shared<CShapeAnchor>());
      undo.Add([this] { shapeAnchors.pop_back(); });
    }
    if (!shapeAnchors.empty() && shapeAnchors.back()) {
      auto anchor = shapeAnchors.back();
      const size_t end = anchor->text.size();
      if (!added.empty()) AppendEntryText(*anchor, added);
      undo.AddInsertion(anchor->text, end, added.size());
      request.anchorResult = anchor;
    }
    return true;
  } catch (const std::exception&) {
    undo.Rollback();
    request.sectionResult = sectionBefore;
    request.paragraphResult = paragraphBefore;
    request.characterResult = characterBefore;
    request.anchorResult = anchorBefore;
    return false;
  }
}

}  // namespace doc97
