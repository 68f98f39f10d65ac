/*
 * Queries and edits a story whose text is held in parallel: in pieces, which carry byte positions
 * and field marks, and in character runs, paragraph runs and sections. The queries walk the pieces
 * in order, by byte or by character position. Initialize, Append and RemoveLastCharacter change
 * the lists together, and each calls NoteGroupsChanged first because LastCharacterGroupFull reuses
 * a size kept from an earlier ask.
 */
#include "writers/office97/doc/file/word_document_properties.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "api/logger.h"
#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/story_entry_helpers.h"

namespace doc97 {

// Positions are bytes: a character takes one in a compressed piece and two in an uncompressed one.
// For an uncompressed piece "abcd" at fc 100, the range 102 to 106 gives off 1 and remaining 2, so
// "bc" is appended and pos becomes 106. A range running past the pieces gives what was found.
WideText WordDocumentProperties::GetText(int32_t fcStart, int32_t fcEnd) const {
  WideText result;
  if (fcEnd <= fcStart) return result;
  int64_t pos = fcStart;
  for (const CTextPiece& piece : pieces) {
    const int64_t fc = piece.fc;
    if (pos < fc) {
      if (pos >= fcEnd) break;
      continue;
    }
    int64_t off = pos - fc;
    int64_t remaining = fcEnd - pos;
    if (!piece.fCompressed) {
      off /= 2;
      remaining /= 2;
    }
    const int64_t count = std::min(static_cast<int64_t>(piece.text.size()) - off, remaining);
    if (count <= 0) continue;
    result.append(piece.text, static_cast<size_t>(off), static_cast<size_t>(count));
    pos += piece.fCompressed ? count : count * 2;
    if (pos >= fcEnd) break;
  }
  return result;
}

// Character positions count through the pieces whatever their compression. With pieces of 3 and 4
// characters, the range 2 to 5 takes one character from the first and two from the second. Unlike
// GetText, it throws when the pieces end before cpEnd.
WideText WordDocumentProperties::GetTextByCp(int32_t cpStart, int32_t cpEnd) const {
  WideText result;
  if (cpStart >= cpEnd) return result;
  int64_t pos = cpStart;
  int64_t pieceStart = 0;
  for (const CTextPiece& piece : pieces) {
    const int64_t pieceEnd = pieceStart + static_cast<int64_t>(piece.text.size());
    if (pieceStart <= pos && pos <= pieceEnd) {
      const int64_t take = (pieceEnd > cpEnd ? cpEnd : pieceEnd) - pos;
      if (take > 0) {
        result.append(piece.text, static_cast<size_t>(pos - pieceStart), static_cast<size_t>(take));
        pos += take;
      }
      if (pos >= cpEnd) break;
    }
    pieceStart = pieceEnd;
  }
  if (pos != cpEnd) throw std::exception();
  return result;
}

// Returns the byte position behind the wanted text and sets pieceIndex to the piece where the
// match ends. With uncompressed pieces "ab" at 0 and "cdef" at 4, looking for "abcd" from 0
// consumes "ab", moves current to 4, finds "cd" and returns 8. Without a match pieceIndex keeps
// its value.
int32_t WordDocumentProperties::FindTextEndPos(int32_t pos, const WideText& wanted, int32_t& pieceIndex) const {
  // The part of the text still to find, viewed in place.
  std::u32string_view remaining = wanted;
  const int64_t n = static_cast<int64_t>(pieces.size());
  if (pieceIndex < 0 || pieceIndex >= n) return pos;
  int64_t current = pos;
  for (int64_t i = pieceIndex; i < n; ++i) {
    const CTextPiece& piece = pieces[static_cast<size_t>(i)];
    int64_t off = current - static_cast<int64_t>(piece.fc);
    if (off < 0) continue;
    if (!piece.fCompressed) off /= 2;
    if (off >= static_cast<int64_t>(piece.text.size())) continue;
    const size_t at = piece.text.find(remaining, static_cast<size_t>(off));
    if (at != WideText::npos) {
      if (remaining.empty() || piece.text[static_cast<size_t>(off)] != remaining[0]) {
        nsUtility::EmitLog(nsUtility::kLogWarning, "error in WordDocumentProperties::GetTextEndPos\n");
      }
      pieceIndex = static_cast<int32_t>(i);
      // Counted as if the match began at off, wherever it was found.
      const int64_t length = static_cast<int64_t>(remaining.size());
      return static_cast<int32_t>(current + (piece.fCompressed ? length : 2 * length));
    }
    const std::u32string_view tail = std::u32string_view(piece.text).substr(static_cast<size_t>(off));
    // A text spread over pieces must begin with this piece's whole tail before the search may go
    // on.
    if (remaining.size() < tail.size() || remaining.compare(0, tail.size(), tail) != 0) throw std::exception();
    remaining.remove_prefix(tail.size());
    const int64_t length = static_cast<int64_t>(tail.size());
    current += piece.fCompressed ? length : 2 * length;
  }
  return static_cast<int32_t>(current);
}

// Joins neighbours of equal compression in one pass. JoinPiece changes nothing when it refuses, so
// list[k] is still whole when it is moved on. A joined piece keeps the fc of its first part.
void WordDocumentProperties::MergePieces(TextPieces& list) {
  if (list.empty()) return;
  TextPieces merged;
  merged.reserve(list.size());
  merged.push_back(std::move(list.front()));
  for (size_t k = 1; k < list.size(); ++k) {
    if (!JoinPiece(merged.back(), list[k])) merged.push_back(std::move(list[k]));
  }
  list = std::move(merged);
}

void WordDocumentProperties::AppendPiece(TextPieces& list, const CTextPiece& piece) { list.push_back(piece); }

bool WordDocumentProperties::JoinPiece(CTextPiece& target, const CTextPiece& source) {
  if (target.fCompressed != source.fCompressed) return false;
  // Taken before the text grows, since the source's marks count from its own start: behind 5
  // characters, a mark from 1 to 3 becomes 6 to 8.
  const uint64_t base = target.text.size();
  target.text += source.text;
  for (const CFieldMark& mark : source.fieldMarks) target.fieldMarks.push_back({mark.start + base, mark.end + base, mark.kind});
  return true;
}

uint32_t WordDocumentProperties::AddTextLength(uint32_t cp, const WideText& added) {
  return cp + static_cast<uint32_t>(added.size());
}

uint64_t WordDocumentProperties::GetTextLength(const TextPieces& list) {
  uint64_t length = 0;
  for (const CTextPiece& piece : list) length += piece.text.size();
  return length;
}

// Without an anchor mark the result is the length of the whole text, one past the last character.
uint32_t WordDocumentProperties::GetFirstAnchorCp() const {
  uint32_t cp = 0;
  for (const CTextPiece& piece : pieces) {
    const size_t at = piece.text.find(kAnchorMark);
    if (at != WideText::npos) return cp + static_cast<uint32_t>(at);
    cp += static_cast<uint32_t>(piece.text.size());
  }
  return cp;
}

std::shared_ptr<CChpxRun> WordDocumentProperties::LastCharacterRun() const {
  if (characterGroups.empty() || !characterGroups.back() || characterGroups.back()->runs.empty()) return nullptr;
  return characterGroups.back()->runs.back();
}

std::shared_ptr<CPapxRun> WordDocumentProperties::LastParagraphRun() const {
  if (paragraphGroups.empty() || !paragraphGroups.back() || paragraphGroups.back()->runs.empty()) return nullptr;
  return paragraphGroups.back()->runs.back();
}

// Append empties the current run, and callers then get the last run, which is null when the last
// group is missing or has no runs.
std::shared_ptr<CChpxRun> WordDocumentProperties::GetCurrentCharacterRun() const {
  return currentCharacter ? currentCharacter : LastCharacterRun();
}

std::shared_ptr<CPapxRun> WordDocumentProperties::GetCurrentParagraphRun() const {
  return currentParagraph ? currentParagraph : LastParagraphRun();
}

std::shared_ptr<CTextSection> WordDocumentProperties::GetCurrentSection() const {
  if (currentSection) return currentSection;
  return sections.empty() ? nullptr : sections.back();
}

std::shared_ptr<CShapeAnchor> WordDocumentProperties::GetCurrentAnchor() const {
  if (currentAnchor) return currentAnchor;
  return shapeAnchors.empty() ? nullptr : shapeAnchors.back();
}

void WordDocumentProperties::SetCurrentEntries(const CEmitRequest& request) {
  currentCharacter = request.characterResult;
  currentParagraph = request.paragraphResult;
  currentSection = request.sectionResult;
  currentAnchor = request.anchorResult;
}

int32_t WordDocumentProperties::Initialize(const std::shared_ptr<WordDocumentProperties>& templ, const WideText& closing) {
  NoteGroupsChanged();
  // HasLastEntriesToEmitInto refuses a story whose text is not empty, so a closing text given here
  // rules out EmitAtEnd and EmitParagraphEndAtEnd.
  text = closing;
  pieces.clear();
  CTextPiece piece;
  piece.text = closing;
  pieces.push_back(std::move(piece));

  characterGroups.clear();
  auto run = std::make_shared<CChpxRun>();
  run->text = closing;
  auto characterGroup = std::make_shared<CChpxGroup>();
  characterGroup->runs.push_back(run);
  characterGroups.push_back(characterGroup);
  currentCharacter = run;

  paragraphGroups.clear();
  auto paragraph = std::make_shared<CPapxRun>();
  paragraph->text = closing;
  if (closing == WideText(1, kParagraphMark)) EnsureDyaLineSprm(*paragraph)->value = Lspd{144, 1};
  auto paragraphGroup = std::make_shared<CPapxGroup>();
  paragraphGroup->runs.push_back(paragraph);
  paragraphGroups.push_back(paragraphGroup);
  currentParagraph = paragraph;

  sections.clear();
  auto section = std::make_shared<CTextSection>();
  section->text = closing;
  sections.push_back(section);

  // A template gives the character sprms of its last run and the page setup of its last section;
  // its text and paragraph sprms are not taken over.
  if (!templ) {
    ApplyDefaultPageSetup(*section);
  } else {
    if (auto last = templ->LastCharacterRun()) CopyCharacterSprms(*last, *run);
    if (!templ->sections.empty() && templ->sections.back()) CopyPageSetupSprms(*templ->sections.back(), *section);
  }
  return 1;
}

namespace {

// Joins the source's first group to the target's last when their sizes together stay below a page,
// and appends the other groups as they are. Pointers are copied, not groups or runs, so both
// stories share these objects and a later edit of a run through one shows in the other.
template <typename Group>
void AppendRunGroups(std::vector<std::shared_ptr<Group>>& target, const std::vector<std::shared_ptr<Group>>& source,
                     uint32_t (*size)(const Group&)) {
  if (source.empty()) return;
  if (target.empty()) {
    target = source;
    return;
  }
  const auto& last = target.back();
  const auto& first = source.front();
  size_t from = 0;
  // Widened to 64 bits so that the sum of two 32-bit sizes cannot wrap.
  if (last && first && static_cast<uint64_t>(size(*last)) + size(*first) <= kFkpPageSize - 1) {
    last->runs.insert(last->runs.end(), first->runs.begin(), first->runs.end());
    from = 1;
  }
  target.insert(target.end(), source.begin() + static_cast<std::ptrdiff_t>(from), source.end());
}

}  // namespace

void AppendCharacterRunGroups(ChpxGroups& target, const ChpxGroups& source) {
  AppendRunGroups<CChpxGroup>(target, source, GetChpxFkpSize);
}

void AppendParagraphRunGroups(PapxGroups& target, const PapxGroups& source) {
  AppendRunGroups<CPapxGroup>(target, source, GetPapxFkpSize);
}

uint32_t WordDocumentProperties::Append(const WordDocumentProperties& other, bool newSection) {
  NoteGroupsChanged();
  AppendCharacterRunGroups(characterGroups, other.characterGroups);
  AppendParagraphRunGroups(paragraphGroups, other.paragraphGroups);
  for (const CTextPiece& piece : other.pieces) AppendPiece(pieces, piece);
  shapeAnchors.insert(shapeAnchors.end(), other.shapeAnchors.begin(), other.shapeAnchors.end());
  WideText appended;
  std::shared_ptr<CTextSection> otherLast = other.sections.empty() ? nullptr : other.sections.back();
  if (otherLast) appended = otherLast->text;
  // The last section takes the appended text unless it ends in the break mark or the caller asks
  // for a new section.
  const bool open = !newSection && !sections.empty() && sections.back() &&
                    !(!sections.back()->text.empty() && sections.back()->text.back() == kBreakMark);
  if (open) {
    AppendEntryText(*sections.back(), appended);
  } else if (otherLast) {
    // This is the other story's own section object, so whatever ResetSectionBreakKind changes in
    // it is seen there too, although other is const.
    sections.push_back(otherLast);
    ResetSectionBreakKind(*otherLast, true);
  }
  if (!shapeAnchors.empty() && shapeAnchors.back()) AppendEntryText(*shapeAnchors.back(), appended);
  currentParagraph.reset();
  currentCharacter.reset();
  currentSection.reset();
  currentAnchor.reset();
  return static_cast<uint32_t>(appended.size());
}

namespace {

// True only when this call took the last character, the sign for the caller to drop the entry. An
// entry that was already empty gives false and stays in its list.
template <typename Entry>
bool DropLastCharacter(Entry& entry) {
  if (entry.text.empty()) return false;
  entry.text.pop_back();
  return entry.text.empty();
}

}  // namespace

void WordDocumentProperties::RemoveLastCharacter() {
  NoteGroupsChanged();
  // The last character run loses one character, like the other lists; a
  // run holding more keeps the rest.
  if (!characterGroups.empty() && characterGroups.back()) {
    auto& runs = characterGroups.back()->runs;
    if (!runs.empty() && (!runs.back() || DropLastCharacter(*runs.back()))) {
      runs.pop_back();
      // A group left without runs goes too: LastCharacterRun looks only into the last group and
      // would give null while earlier groups still hold runs.
      if (runs.empty()) characterGroups.pop_back();
    }
  }
  if (!paragraphGroups.empty() && paragraphGroups.back()) {
    auto& runs = paragraphGroups.back()->runs;
    if (!runs.empty() && runs.back() && DropLastCharacter(*runs.back())) {
      runs.pop_back();
      if (runs.empty()) paragraphGroups.pop_back();
    }
  }
  if (!sections.empty() && sections.back() && DropLastCharacter(*sections.back())) sections.pop_back();
  if (!pieces.empty() && DropLastCharacter(pieces.back())) pieces.pop_back();
  // The result is ignored, so an anchor stays in the list even when its text runs empty.
  if (!shapeAnchors.empty() && shapeAnchors.back()) DropLastCharacter(*shapeAnchors.back());
}

}  // namespace doc97
