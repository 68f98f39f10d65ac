// The text operations of the Word file object and its font table: each
// hands the change to the main or text-box story and, once the story took
// it, raises ccpText or ccpTxbx by the characters placed.

#include <algorithm>
#include <string_view>

#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"

namespace doc97 {

namespace {

// One element per UTF-16 unit of the file: characters above U+FFFF become
// surrogate pairs, values past U+10FFFF the replacement character.
WideText ToUnits(const std::u32string& text) {
  WideText units;
  units.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x10FFFF) c = 0xFFFD;
    if (c > 0xFFFF) {
      const char32_t v = c - 0x10000;
      units.push_back(0xD800 + (v >> 10));
      units.push_back(0xDC00 + (v & 0x3FF));
    } else {
      units.push_back(c);
    }
  }
  return units;
}

// Makes the file the story's owner (kept as it is when it already is).
void TakeOwnership(WordDocumentProperties& story, const std::weak_ptr<CWordFile>& self) {
  if (!story.owner.owner_before(self) && !self.owner_before(story.owner) && !story.owner.expired()) return;
  story.owner = self.lock();
}

std::shared_ptr<CDocShapeEntry> CurrentTextBox(const std::vector<std::shared_ptr<CDocShapeEntry>>& boxes) {
  return boxes.empty() ? nullptr : boxes.back();
}

}  // namespace

bool CWordFile::AppendText(const std::u32string& text, bool inTextBox, bool expandRowEnd, uint32_t fieldKind) {
  // A text without characters above U+FFFF is its own units.
  const bool ownUnits = std::all_of(text.begin(), text.end(), [](char32_t c) { return c <= 0xFFFF; });
  WideText converted;
  if (!ownUnits) converted = ToUnits(text);
  const WideText& units = ownUnits ? text : converted;
  if (!inTextBox) {
    TakeOwnership(*mainStory, self);
    if (!mainStory->AppendText(units, expandRowEnd, fieldKind)) return false;
    SetCcpText(GetCcpText() + static_cast<uint32_t>(units.size()));
    return true;
  }
  if (!textBoxStory) return false;
  auto box = CurrentTextBox(textBoxes);
  if (!textBoxStory->AppendText(units, false, fieldKind)) return false;
  if (box) box->text += units;
  SetCcpTxbx(GetCcpTxbx() + static_cast<uint32_t>(units.size()));
  return true;
}

void CWordFile::PadLoneTextBoxCharacter() {
  // A text box whose text so far is one character gets a space behind it
  // when its paragraph closes. Decided then, not as the character comes:
  // a box that opens with a character run of its own (a letter before its
  // subscript) keeps its text together.
  auto box = CurrentTextBox(textBoxes);
  if (!box || !textBoxStory || box->text.size() != 1 || box->text[0] == kParagraphMark) return;
  const WideText space(1, U' ');
  if (!textBoxStory->AppendText(space, false, 0)) return;
  box->text += space;
  SetCcpTxbx(GetCcpTxbx() + 1);
}

bool CWordFile::AppendFieldBegin(bool inTextBox, bool expandRowEnd) {
  if (!inTextBox) {
    TakeOwnership(*mainStory, self);
    if (!mainStory->AppendFieldBegin(expandRowEnd)) return false;
    SetCcpText(GetCcpText() + 1);
    return true;
  }
  if (!textBoxStory || !textBoxStory->AppendFieldBegin(expandRowEnd)) return false;
  if (auto box = CurrentTextBox(textBoxes)) box->text += kFieldBegin;
  SetCcpTxbx(GetCcpTxbx() + 1);
  return true;
}

bool CWordFile::AppendFieldEnd(bool inTextBox, bool expandRowEnd) {
  if (!inTextBox) {
    TakeOwnership(*mainStory, self);
    if (!mainStory->AppendFieldEnd(expandRowEnd)) return false;
    SetCcpText(GetCcpText() + 1);
    return true;
  }
  if (!textBoxStory || !textBoxStory->AppendFieldEnd(expandRowEnd)) return false;
  if (auto box = CurrentTextBox(textBoxes)) box->text += kFieldEnd;
  SetCcpTxbx(GetCcpTxbx() + 1);
  return true;
}

bool CWordFile::AppendParagraphEnd(bool inTextBox, bool expandRowEnd) {
  if (!inTextBox) {
    if (!mainStory->AppendParagraphEnd(expandRowEnd)) return false;
    SetCcpText(GetCcpText() + 1);
    return true;
  }
  PadLoneTextBoxCharacter();
  if (!textBoxStory || !textBoxStory->AppendParagraphEnd(false)) return false;
  SetCcpTxbx(GetCcpTxbx() + 1);
  if (auto box = CurrentTextBox(textBoxes)) box->text += kParagraphMark;
  return true;
}

bool CWordFile::AppendColumnBreak() {
  if (!mainStory->AppendColumnBreak()) return false;
  SetCcpText(GetCcpText() + 1);
  return true;
}

bool CWordFile::AppendBreak(bool newSection) {
  if (newSection && GetCcpText() == 1) return false;
  if (!mainStory->AppendBreak(newSection)) return false;
  SetCcpText(GetCcpText() + 1);
  return true;
}

bool CWordFile::StartParagraphRun() { return mainStory && mainStory->StartParagraphRun(); }

bool CWordFile::StartCharacterRun(uint32_t storyIndex, bool expandRowEnd, SprmFilter dropInherited) {
  const StoryPtr& story = storyIndex == 0 ? mainStory : textBoxStory;
  if (!story) return false;
  return story->StartCharacterRun(expandRowEnd && (storyIndex & 0xFF) == 0, dropInherited);
}

void CWordFile::RemoveLastCharacter() {
  if (WordDocumentProperties::GetTextLength(mainStory->pieces) == 0) return;
  mainStory->RemoveLastCharacter();
  if (GetCcpText() > 0) SetCcpText(GetCcpText() - 1);
}

void CWordFile::AppendStory(const StoryPtr& other, bool inTextBox) {
  if (!other) return;
  if (!inTextBox) {
    SetCcpText(GetCcpText() + mainStory->Append(*other));
    return;
  }
  if (!textBoxStory) return;
  // The story's text is its last section's (a story holds one section).
  const auto& sections = other->sections;
  const WideText text = sections.empty() || !sections.back() ? WideText() : sections.back()->text;
  // The text-box story keeps its closing paragraph mark last, behind every
  // box's text (later text goes in front of it): the mark is taken off,
  // the story appended and a new closing mark put behind it. Appended
  // behind the mark, the story pushed every later box's text in front of
  // its own and each box's range one character off its text.
  textBoxStory->RemoveLastCharacter();
  textBoxStory->Append(*other);
  auto closing = std::make_shared<WordDocumentProperties>(std::weak_ptr<void>(self.lock()));
  closing->Initialize(mainStory, WideText(1, kParagraphMark));
  textBoxStory->Append(*closing);
  SetCcpTxbx(GetCcpTxbx() + static_cast<uint32_t>(text.size()));
  if (auto box = CurrentTextBox(textBoxes)) box->text += text;
}

bool CWordFile::AppendCellEnd() {
  if (!mainStory->AppendCellEnd()) return false;
  SetCcpText(GetCcpText() + 1);
  return true;
}

bool CWordFile::AppendRowEnd() {
  if (!mainStory->AppendRowEnd()) return false;
  SetCcpText(GetCcpText() + 1);
  return true;
}

uint16_t CWordFile::FindOrAddFont(const std::wstring& faceName) {
  const auto& held = sets[kSet97][kPairSttbfFfn];
  // The FFN's 8-bit size holds a name of this many characters at most.
  const std::wstring_view name(faceName.data(), std::min<size_t>(faceName.size(), kMaxFaceName));
  if (held && held == lastFontEntry_) {
    const auto& entry = static_cast<const CFontTableEntry&>(*held);
    if (entry.data && lastFontIndex_ < entry.data->elements.size() &&
        entry.data->elements[lastFontIndex_].xszFfn == name) {
      return static_cast<uint16_t>(lastFontIndex_);
    }
  }
  auto* entry = dynamic_cast<CFontTableEntry*>(held.get());
  if (!entry || !entry->data) return 0;
  auto& fonts = entry->data->elements;
  for (size_t k = 0; k < fonts.size(); ++k) {
    if (fonts[k].xszFfn == name) {
      lastFontEntry_ = held;
      lastFontIndex_ = k;
      return static_cast<uint16_t>(k);
    }
  }
  CFfn font;
  font.flags = 0;
  font.wWeight = 400;
  font.chs = 1;
  font.ixchSzAlt = 0;
  font.panose = {0x02, 0x0B, 0x06, 0x04, 0x02, 0x02, 0x02, 0x02, 0x02, 0x04};
  const uint32_t fs[6] = {0xF7FFAFFF, 0xE9DFFFFF, 0x0000003F, 0x00000000, 0x003F01FF, 0x00000000};
  for (int k = 0; k < 24; ++k) font.fs[static_cast<size_t>(k)] = static_cast<uint8_t>(fs[k / 4] >> (8 * (k % 4)));
  font.xszFfn = name;
  fonts.push_back(font);
  if (!entry->data->extraData.empty()) entry->data->extraData.emplace_back();
  return static_cast<uint16_t>(fonts.size() - 1);
}

}  // namespace doc97
