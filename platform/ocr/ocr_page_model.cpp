/*
 * Presents a recognised page model as counted, read-only layout objects, and also flattens it to
 * plain text. A caller starts at NewOcrLayout and steps down from blocks to a view that fits the
 * block's type, then to paragraphs and their parts, each step making a new object. These objects
 * mostly point straight into the model's vectors, and each holds a shared reference to the page,
 * so a child stays usable after its parent is released. Character parameters go the other way: the
 * caller creates the object once and a paragraph copies a character into it. PlainTextOf walks the
 * model directly, without layout objects or hook.
 */
#include "platform/ocr/ocr_page_model.h"

#include <algorithm>
#include <new>

#include "platform/ocr/ocr_counted.h"

namespace ocr {

namespace {

using Page = std::shared_ptr<const OcrPageModel>;
using Hook = std::shared_ptr<IOcrOperationHook>;

// What every layout object holds: the page it reads (kept alive) and the
// hook asked before each operation.
struct ModelRef {
  Page page;
  Hook hook;

  // With no hook the answer is kOcrOk, so callers of Before need no null test of their own.
  OcrResult Before(const char* operation) const { return hook ? hook->Before(operation) : kOcrOk; }
};

// Goes first in a getter, ahead of its argument checks, so the hook sees calls with a null pointer
// or a bad index too. A negative answer leaves the getter at once with that code; zero or a
// positive one lets it go on. It needs a member called ref_ in the class that uses it.
#define OCR_BEFORE(name)                                    \
  do {                                                      \
    OcrResult hooked = ref_.Before(name);                   \
    if (hooked < 0) return hooked;                          \
  } while (false)

// Makes a child object and stores it through the caller's pointer. Parents pass their ref_ as an
// lvalue, so the child gets its own copy of both shared pointers and does not depend on the
// parent's lifetime. If the allocation fails, *out has already been set to null.
template <class Interface, class Made, class... Args>
OcrResult HandOut(Interface** out, Args&&... args) {
  if (!out) return kOcrPointer;
  *out = new (std::nothrow) Made(std::forward<Args>(args)...);
  return *out ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

OcrResult Count(int32_t* out, size_t size) {
  if (!out) return kOcrPointer;
  *out = static_cast<int32_t>(size);
  return kOcrOk;
}

OcrResult BadIndex() { return OcrFailure(kOcrInvalidArgument, L"index out of range"); }

// With a list of 3, indexes 0 to 2 pass; an empty list accepts none. The sign is tested before the
// cast to an unsigned type, so -1, which a character uses for "no font", is refused as well.
template <class List>
bool InRange(const List& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Hands the caller a newly allocated copy, never a pointer into the model, so the string does not
// depend on the page. An empty text still yields an allocated string; a null *out comes with the
// out of memory failure.
OcrResult Text(wchar_t** out, const std::wstring& text) {
  if (!out) return kOcrPointer;
  *out = AllocOcrString(text.c_str());
  return *out ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

OcrResult Value(int32_t* out, int32_t value) {
  if (!out) return kOcrPointer;
  *out = value;
  return kOcrOk;
}

// Serves both a block's own region and a single member of a block group, since the model stores
// each as a vector of boxes.
class CRegion final : public COcrCounted<IOcrRegion> {
 public:
  CRegion(ModelRef ref, const std::vector<OcrBox>* rects) : ref_(std::move(ref)), rects_(rects) {}
  OcrResult GetRectCount(int32_t* count) override {
    OCR_BEFORE("Region.GetRectCount");
    return Count(count, rects_->size());
  }
  OcrResult GetRect(int32_t index, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) override {
    OCR_BEFORE("Region.GetRect");
    // The index is judged before the pointers, so a call with both wrong reports the index.
    if (!InRange(*rects_, index)) return BadIndex();
    // All four pointers are checked before the first write, so a refused call changes none of the
    // caller's values.
    if (!left || !top || !right || !bottom) return kOcrPointer;
    const OcrBox& box = (*rects_)[index];
    *left = box.left;
    *top = box.top;
    *right = box.right;
    *bottom = box.bottom;
    return kOcrOk;
  }

 private:
  ModelRef ref_;
  // Points into the page held by ref_; it must never be set to a vector outside that page, because
  // nothing else keeps it alive.
  const std::vector<OcrBox>* rects_;
};

// Holds the character by value. The parameter object it came from can be filled again with another
// character without changing a variant already handed out.
class CVariant final : public COcrCounted<IOcrVariant> {
 public:
  CVariant(ModelRef ref, wchar_t code, int32_t confidence) : ref_(std::move(ref)), code_(code), confidence_(confidence) {}
  OcrResult GetText(wchar_t** text) override {
    OCR_BEFORE("Variant.GetText");
    return Text(text, std::wstring(1, code_));
  }
  OcrResult GetValue(int32_t* value) override {
    OCR_BEFORE("Variant.GetValue");
    return Value(value, confidence_);
  }

 private:
  ModelRef ref_;
  wchar_t code_;
  int32_t confidence_;
};

// A character has one variant: what was read, with its confidence.
class CVariants final : public COcrCounted<IOcrVariants> {
 public:
  CVariants(ModelRef ref, wchar_t code, int32_t confidence)
      : ref_(std::move(ref)), code_(code), confidence_(confidence) {}
  OcrResult GetCount(int32_t* count) override {
    OCR_BEFORE("Variants.GetCount");
    return Count(count, 1);
  }
  OcrResult GetItem(int32_t index, IOcrVariant** variant) override {
    OCR_BEFORE("Variants.GetItem");
    // Follows from the fixed count of 1: index 0 is the one that exists, and 1 or -1 is refused.
    if (index != 0) return BadIndex();
    return HandOut<IOcrVariant, CVariant>(variant, ref_, code_, confidence_);
  }

 private:
  ModelRef ref_;
  wchar_t code_;
  int32_t confidence_;
};

// A reusable holder that the caller creates and passes to GetCharParams for one character after
// another. Until the first Fill the plain getters succeed with default values, such as a box of
// zeros and an empty font name; GetVariants is the one that refuses.
class CCharParams final : public COcrCounted<IOcrCharParams> {
 public:
  // Sets only the hook; the page stays null until Fill supplies one.
  explicit CCharParams(Hook hook) { ref_.hook = std::move(hook); }

  // Replaces the whole content, so nothing of the previous character remains. The hook given at
  // creation is kept, and the one in `from` is not taken over; variants made from this object
  // therefore ask the object's own hook.
  void Fill(const ModelRef& from, const OcrChar& c, const OcrFont* font) {
    ref_.page = from.page;
    char_ = c;
    // A character without a font gets a default one; skipping the assignment would leave the
    // previous character's name and size in place.
    font_ = font ? *font : OcrFont();
    filled_ = true;
  }

  OcrResult GetLeft(int32_t* value) override {
    OCR_BEFORE("CharParams.GetLeft");
    return Value(value, char_.box.left);
  }
  OcrResult GetTop(int32_t* value) override {
    OCR_BEFORE("CharParams.GetTop");
    return Value(value, char_.box.top);
  }
  OcrResult GetRight(int32_t* value) override {
    OCR_BEFORE("CharParams.GetRight");
    return Value(value, char_.box.right);
  }
  OcrResult GetBottom(int32_t* value) override {
    OCR_BEFORE("CharParams.GetBottom");
    return Value(value, char_.box.bottom);
  }
  OcrResult IsBold(int16_t* value) override {
    OCR_BEFORE("CharParams.IsBold");
    if (!value) return kOcrPointer;
    *value = static_cast<int16_t>(font_.bold ? kOcrTrue : kOcrFalse);
    return kOcrOk;
  }
  OcrResult IsItalic(int16_t* value) override {
    OCR_BEFORE("CharParams.IsItalic");
    if (!value) return kOcrPointer;
    *value = static_cast<int16_t>(font_.italic ? kOcrTrue : kOcrFalse);
    return kOcrOk;
  }
  OcrResult GetFontSize(int32_t* value) override {
    OCR_BEFORE("CharParams.GetFontSize");
    return Value(value, font_.sizeTwips);
  }
  OcrResult GetFontName(wchar_t** name) override {
    OCR_BEFORE("CharParams.GetFontName");
    return Text(name, font_.name);
  }
  OcrResult GetColor(int32_t* value) override {
    OCR_BEFORE("CharParams.GetColor");
    return Value(value, font_.color);
  }
  OcrResult GetVariants(IOcrVariants** variants) override {
    OCR_BEFORE("CharParams.GetVariants");
    // Without this check an unfilled object would offer a variant with character code 0 and
    // confidence 0 as if it had been read.
    if (!filled_) return OcrFailure(kOcrFail, L"the character parameters are not filled");
    return HandOut<IOcrVariants, CVariants>(variants, ref_, char_.code, char_.confidence);
  }

 private:
  ModelRef ref_;
  OcrChar char_;
  OcrFont font_;
  // Set by Fill and never cleared, as a filled object can only be overwritten.
  bool filled_ = false;
};

class CLine final : public COcrCounted<IOcrLine> {
 public:
  CLine(ModelRef ref, const OcrLineModel* line) : ref_(std::move(ref)), line_(line) {}
  OcrResult GetFirstChar(int32_t* index) override {
    OCR_BEFORE("Line.GetFirstChar");
    return Value(index, line_->firstChar);
  }
  OcrResult GetCharCount(int32_t* count) override {
    OCR_BEFORE("Line.GetCharCount");
    return Value(count, line_->charCount);
  }
  OcrResult GetBaseline(int32_t* y) override {
    OCR_BEFORE("Line.GetBaseline");
    return Value(y, line_->baseline);
  }

 private:
  ModelRef ref_;
  // Points to an element of the paragraph's vector, which works because the page is held as const
  // and its vectors do not grow or move while layout objects read them.
  const OcrLineModel* line_;
};

class CWord final : public COcrCounted<IOcrWord> {
 public:
  CWord(ModelRef ref, const OcrWordModel* word) : ref_(std::move(ref)), word_(word) {}
  OcrResult GetFirstChar(int32_t* index) override {
    OCR_BEFORE("Word.GetFirstChar");
    return Value(index, word_->firstChar);
  }
  OcrResult GetText(wchar_t** text) override {
    OCR_BEFORE("Word.GetText");
    return Text(text, word_->text);
  }

 private:
  ModelRef ref_;
  const OcrWordModel* word_;
};

// Hands out lines and words as new objects, but characters through an object of the caller's,
// which saves an allocation for each character when a whole paragraph is read.
class CParagraph final : public COcrCounted<IOcrParagraph> {
 public:
  CParagraph(ModelRef ref, const OcrParagraphModel* paragraph) : ref_(std::move(ref)), paragraph_(paragraph) {}
  OcrResult GetLineCount(int32_t* count) override {
    OCR_BEFORE("Paragraph.GetLineCount");
    return Count(count, paragraph_->lines.size());
  }
  OcrResult GetLine(int32_t index, IOcrLine** line) override {
    OCR_BEFORE("Paragraph.GetLine");
    if (!InRange(paragraph_->lines, index)) return BadIndex();
    return HandOut<IOcrLine, CLine>(line, ref_, &paragraph_->lines[index]);
  }
  OcrResult GetWordCount(int32_t* count) override {
    OCR_BEFORE("Paragraph.GetWordCount");
    return Count(count, paragraph_->words.size());
  }
  OcrResult GetWord(int32_t index, IOcrWord** word) override {
    OCR_BEFORE("Paragraph.GetWord");
    if (!InRange(paragraph_->words, index)) return BadIndex();
    return HandOut<IOcrWord, CWord>(word, ref_, &paragraph_->words[index]);
  }
  OcrResult GetCharCount(int32_t* count) override {
    OCR_BEFORE("Paragraph.GetCharCount");
    return Count(count, paragraph_->chars.size());
  }
  OcrResult GetCharParams(int32_t index, IOcrCharParams* params) override {
    OCR_BEFORE("Paragraph.GetCharParams");
    // Fill is not part of the interface, so the concrete class is needed. The cast gives null for
    // another implementation and for a null params alike, and both end in the same failure. The
    // object must come from NewOcrCharParams.
    auto* own = dynamic_cast<CCharParams*>(params);
    if (!own) return OcrFailure(kOcrInvalidArgument, L"character parameters of another engine");
    // Checked before Fill, so after a bad index the object still holds the character of the last
    // successful call.
    if (!InRange(paragraph_->chars, index)) return BadIndex();
    const OcrChar& c = paragraph_->chars[index];
    // The font index is tested like any other: -1, or a number past the end of the paragraph's
    // fonts, gives a null font and so the default one in Fill.
    const OcrFont* font = InRange(paragraph_->fonts, c.font) ? &paragraph_->fonts[c.font] : nullptr;
    own->Fill(ref_, c, font);
    return kOcrOk;
  }

 private:
  ModelRef ref_;
  const OcrParagraphModel* paragraph_;
};

// Works on the same block record as the CTextBlock that made it; the split in two objects follows
// the interfaces, not the model.
class CText final : public COcrCounted<IOcrText> {
 public:
  CText(ModelRef ref, const OcrBlockModel* block) : ref_(std::move(ref)), block_(block) {}
  OcrResult GetParagraphCount(int32_t* count) override {
    OCR_BEFORE("Text.GetParagraphCount");
    return Count(count, block_->paragraphs.size());
  }
  OcrResult GetParagraph(int32_t index, IOcrParagraph** paragraph) override {
    OCR_BEFORE("Text.GetParagraph");
    if (!InRange(block_->paragraphs, index)) return BadIndex();
    return HandOut<IOcrParagraph, CParagraph>(paragraph, ref_, &block_->paragraphs[index]);
  }

 private:
  ModelRef ref_;
  const OcrBlockModel* block_;
};

class CTextBlock final : public COcrCounted<IOcrTextBlock> {
 public:
  CTextBlock(ModelRef ref, const OcrBlockModel* block) : ref_(std::move(ref)), block_(block) {}
  OcrResult GetOrientation(int32_t* rotation, int32_t* layout) override {
    OCR_BEFORE("TextBlock.GetOrientation");
    // Both values are written or neither is.
    if (!rotation || !layout) return kOcrPointer;
    *rotation = block_->rotation;
    *layout = block_->layout;
    return kOcrOk;
  }
  OcrResult GetText(IOcrText** text) override {
    OCR_BEFORE("TextBlock.GetText");
    return HandOut<IOcrText, CText>(text, ref_, block_);
  }

 private:
  ModelRef ref_;
  const OcrBlockModel* block_;
};

class CBlock;

// Gives access to cells that are full blocks themselves, each with its own type, region and
// content, so a reader can treat a cell as it treats a block of the page.
class CTableBlock final : public COcrCounted<IOcrTableBlock> {
 public:
  CTableBlock(ModelRef ref, const OcrBlockModel* block) : ref_(std::move(ref)), block_(block) {}
  OcrResult GetCellCount(int32_t* count) override {
    OCR_BEFORE("TableBlock.GetCellCount");
    return Count(count, block_->cells.size());
  }
  OcrResult GetCellBlock(int32_t index, IOcrBlock** block) override;

 private:
  ModelRef ref_;
  const OcrBlockModel* block_;
};

// A group's members are known only by their regions, so they come out as IOcrRegion and not as
// blocks.
class CBlockGroup final : public COcrCounted<IOcrBlockGroup> {
 public:
  CBlockGroup(ModelRef ref, const OcrBlockModel* block) : ref_(std::move(ref)), block_(block) {}
  OcrResult GetMemberCount(int32_t* count) override {
    OCR_BEFORE("BlockGroup.GetMemberCount");
    return Count(count, block_->members.size());
  }
  OcrResult GetMemberRegion(int32_t index, IOcrRegion** region) override {
    OCR_BEFORE("BlockGroup.GetMemberRegion");
    if (!InRange(block_->members, index)) return BadIndex();
    return HandOut<IOcrRegion, CRegion>(region, ref_, &block_->members[index]);
  }

 private:
  ModelRef ref_;
  const OcrBlockModel* block_;
};

// Used for a lone separator block and for each member of a separator group; separator_ points to
// the block's single record in the first case and into its vector in the second.
class CSeparator final : public COcrCounted<IOcrSeparator> {
 public:
  CSeparator(ModelRef ref, const OcrSeparatorModel* separator) : ref_(std::move(ref)), separator_(separator) {}
  OcrResult GetType(int32_t* type) override {
    OCR_BEFORE("Separator.GetType");
    return Value(type, separator_->type);
  }
  OcrResult GetStart(int32_t* x, int32_t* y) override {
    OCR_BEFORE("Separator.GetStart");
    if (!x || !y) return kOcrPointer;
    *x = separator_->startX;
    *y = separator_->startY;
    return kOcrOk;
  }
  OcrResult GetEnd(int32_t* x, int32_t* y) override {
    OCR_BEFORE("Separator.GetEnd");
    if (!x || !y) return kOcrPointer;
    *x = separator_->endX;
    *y = separator_->endY;
    return kOcrOk;
  }

 private:
  ModelRef ref_;
  const OcrSeparatorModel* separator_;
};

class CSeparatorGroup final : public COcrCounted<IOcrSeparatorGroup> {
 public:
  CSeparatorGroup(ModelRef ref, const OcrBlockModel* block) : ref_(std::move(ref)), block_(block) {}
  OcrResult GetCount(int32_t* count) override {
    OCR_BEFORE("SeparatorGroup.GetCount");
    return Count(count, block_->separators.size());
  }
  OcrResult GetItem(int32_t index, IOcrSeparator** separator) override {
    OCR_BEFORE("SeparatorGroup.GetItem");
    if (!InRange(block_->separators, index)) return BadIndex();
    return HandOut<IOcrSeparator, CSeparator>(separator, ref_, &block_->separators[index]);
  }

 private:
  ModelRef ref_;
  const OcrBlockModel* block_;
};

// The stored type decides which view a block grants: a text block answers GetTextBlock and refuses
// GetTableBlock with kOcrNoInterface. GetType and GetRegion work for every type. A view reads the
// same block record and only shows another part of it.
class CBlock final : public COcrCounted<IOcrBlock> {
 public:
  CBlock(ModelRef ref, const OcrBlockModel* block) : ref_(std::move(ref)), block_(block) {}
  OcrResult GetType(int32_t* type) override {
    OCR_BEFORE("Block.GetType");
    return Value(type, block_->type);
  }
  OcrResult GetTextBlock(IOcrTextBlock** block) override {
    OCR_BEFORE("Block.GetTextBlock");
    if (!Is(kOcrBlockText, block)) return NoView();
    return HandOut<IOcrTextBlock, CTextBlock>(block, ref_, block_);
  }
  OcrResult GetRegion(IOcrRegion** region) override {
    OCR_BEFORE("Block.GetRegion");
    if (!region) return kOcrPointer;
    return HandOut<IOcrRegion, CRegion>(region, ref_, &block_->region);
  }
  OcrResult GetTableBlock(IOcrTableBlock** block) override {
    OCR_BEFORE("Block.GetTableBlock");
    if (!Is(kOcrBlockTable, block)) return NoView();
    return HandOut<IOcrTableBlock, CTableBlock>(block, ref_, block_);
  }
  OcrResult GetBlockGroup(IOcrBlockGroup** group) override {
    OCR_BEFORE("Block.GetBlockGroup");
    if (!Is(kOcrBlockGroup, group)) return NoView();
    return HandOut<IOcrBlockGroup, CBlockGroup>(group, ref_, block_);
  }
  OcrResult GetSeparator(IOcrSeparator** separator) override {
    OCR_BEFORE("Block.GetSeparator");
    if (!Is(kOcrBlockSeparator, separator)) return NoView();
    return HandOut<IOcrSeparator, CSeparator>(separator, ref_, &block_->separator);
  }
  OcrResult GetSeparatorGroup(IOcrSeparatorGroup** group) override {
    OCR_BEFORE("Block.GetSeparatorGroup");
    if (!Is(kOcrBlockSeparatorGroup, group)) return NoView();
    // A group without members is reported as success with a null pointer, which Is has already
    // stored. Callers must test the pointer as well as the result.
    if (block_->separators.empty()) return kOcrOk;
    return HandOut<IOcrSeparatorGroup, CSeparatorGroup>(group, ref_, block_);
  }

 private:
  // Clears the caller's pointer before comparing types, so a refused view never leaves an old
  // pointer behind. A null `out` counts as a mismatch, which means these getters answer it with
  // kOcrNoInterface and not with kOcrPointer.
  template <class Out>
  bool Is(int32_t type, Out** out) const {
    if (out) *out = nullptr;
    return out && block_->type == type;
  }
  static OcrResult NoView() { return OcrFailure(kOcrNoInterface, L"the block is of another type"); }

  ModelRef ref_;
  const OcrBlockModel* block_;
};

// Defined only here because HandOut constructs a CBlock, which needs the complete class, while
// CBlock in turn constructs CTableBlock.
OcrResult CTableBlock::GetCellBlock(int32_t index, IOcrBlock** block) {
  OCR_BEFORE("TableBlock.GetCellBlock");
  if (!InRange(block_->cells, index)) return BadIndex();
  return HandOut<IOcrBlock, CBlock>(block, ref_, &block_->cells[index]);
}

// One class for both block lists of a page; the lists differ in the vector they read and in the
// operation names that the hook is given.
class CBlocks final : public COcrCounted<IOcrBlocks> {
 public:
  CBlocks(ModelRef ref, const std::vector<OcrBlockModel>* blocks, const char* name)
      : ref_(std::move(ref)), blocks_(blocks), name_(name) {}
  OcrResult GetCount(int32_t* count) override {
    OCR_BEFORE(name_ == 0 ? "Blocks.GetCount" : "SeparatorBlocks.GetCount");
    return Count(count, blocks_->size());
  }
  OcrResult GetItem(int32_t index, IOcrBlock** block) override {
    OCR_BEFORE(name_ == 0 ? "Blocks.GetItem" : "SeparatorBlocks.GetItem");
    if (!InRange(*blocks_, index)) return BadIndex();
    return HandOut<IOcrBlock, CBlock>(block, ref_, &(*blocks_)[index]);
  }

 private:
  ModelRef ref_;
  const std::vector<OcrBlockModel>* blocks_;
  // Only whether it is null matters: null selects the "Blocks." names, anything else the
  // "SeparatorBlocks." names. The text itself is not read.
  const char* name_;
};

// The root object. The vectors it passes on belong to the page in ref_, and each list gets a copy
// of ref_ that keeps them alive.
class CLayout final : public COcrCounted<IOcrLayout> {
 public:
  explicit CLayout(ModelRef ref) : ref_(std::move(ref)) {}
  OcrResult GetBlocks(IOcrBlocks** blocks) override {
    OCR_BEFORE("Layout.GetBlocks");
    return HandOut<IOcrBlocks, CBlocks>(blocks, ref_, &ref_.page->blocks, nullptr);
  }
  OcrResult GetSeparatorBlocks(IOcrBlocks** blocks) override {
    OCR_BEFORE("Layout.GetSeparatorBlocks");
    return HandOut<IOcrBlocks, CBlocks>(blocks, ref_, &ref_.page->separatorBlocks, "separators");
  }

 private:
  ModelRef ref_;
};

#undef OCR_BEFORE

// Declared ahead because the two functions call each other: a table asks for the text of its
// cells, and a cell can itself be a table.
void AppendBlockText(const OcrBlockModel& block, std::wstring* text);

// A table as one paragraph: a line per row (cells whose heights overlap),
// its cells apart by a tab, each cell's text on one line.
void AppendTableText(const OcrBlockModel& table, std::wstring* text) {
  std::wstring rows;
  bool any = false;
  int32_t rowBottom = 0;
  for (const OcrBlockModel& cell : table.cells) {
    std::wstring part;
    // Collected in a string of its own, since AppendBlockText puts an empty line before its text
    // when the target already holds some.
    AppendBlockText(cell, &part);
    std::wstring flat;
    for (wchar_t c : part) {
      // A run of line breaks becomes one space, and none is added at the start or after a space.
      // Two paragraphs "A" and "B" arrive as "A\n\nB" and leave as "A B".
      if (c != L'\n') {
        flat += c;
      } else if (!flat.empty() && flat.back() != L' ') {
        flat += L' ';
      }
    }
    // An empty cell adds no tab and no line, and does not change where the current row ends.
    if (flat.empty()) continue;
    // The first rectangle alone places the cell in a row; a cell without a region counts as a box
    // of zeros.
    const OcrBox box = cell.region.empty() ? OcrBox{} : cell.region.front();
    // Cells are taken in stored order, without sorting. With top and bottom at 0-20, 5-30 and
    // 30-50, the first starts a row ending at 20, the second begins above that, gets a tab and
    // extends the row to 30, and the third starts at 30 and so opens a new line.
    if (!any || box.top >= rowBottom) {
      if (any) rows += L'\n';
      rowBottom = box.bottom;
    } else {
      rows += L'\t';
      // The row reaches as far as its tallest cell; a short cell after a tall one must not pull
      // the end back up.
      rowBottom = std::max(rowBottom, box.bottom);
    }
    rows += flat;
    any = true;
  }
  if (rows.empty()) return;
  // The empty line goes between blocks only, so the text never starts with one.
  if (!text->empty()) *text += L"\n\n";
  *text += rows;
}

void AppendBlockText(const OcrBlockModel& block, std::wstring* text) {
  if (block.type == kOcrBlockTable) {
    AppendTableText(block, text);
    return;
  }
  // Pictures, groups and separators have no text and add nothing.
  if (block.type != kOcrBlockText) return;
  for (const OcrParagraphModel& paragraph : block.paragraphs) {
    std::wstring part;
    // The characters already include the spaces and line breaks between words and lines, so
    // joining the codes is enough. Those at the end are then removed, otherwise they would add to
    // the empty line put between paragraphs.
    for (const OcrChar& c : paragraph.chars) part += c.code;
    while (!part.empty() && (part.back() == L' ' || part.back() == L'\n')) part.pop_back();
    if (part.empty()) continue;
    if (!text->empty()) *text += L"\n\n";
    *text += part;
  }
}

}  // namespace

// Null is returned both for a null page and when memory runs out. The objects below read the page
// without testing it, so a layout without a page must not come into being.
IOcrLayout* NewOcrLayout(std::shared_ptr<const OcrPageModel> page, std::shared_ptr<IOcrOperationHook> hook) {
  if (!page) return nullptr;
  return new (std::nothrow) CLayout(ModelRef{std::move(page), std::move(hook)});
}

IOcrCharParams* NewOcrCharParams(std::shared_ptr<IOcrOperationHook> hook) {
  return new (std::nothrow) CCharParams(std::move(hook));
}

// Reads the page's main blocks and leaves separatorBlocks out. Paragraphs "A" and "B" give
// "A\n\nB\n"; a page without text gives an empty string, not a lone line break.
std::wstring PlainTextOf(const OcrPageModel& page) {
  std::wstring text;
  for (const OcrBlockModel& block : page.blocks) AppendBlockText(block, &text);
  if (!text.empty()) text += L'\n';
  return text;
}

}  // namespace ocr
