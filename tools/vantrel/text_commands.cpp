/*
 * Runs two commands on the text of a PDF: one prints the paragraphs of a page or of the whole
 * document, the other changes a page by typing at a point, restyling the word there or replacing
 * found text. Both start with OpenTextLine, which fills a TextLine from the arguments, opens the
 * input and checks the page number. BuildTextPage then makes the text model from which blocks,
 * paragraphs and carets are taken. An edit has to be followed by GenerateContent and then
 * SaveStaged; a failure on the way returns before anything is saved. The small Host classes hand
 * ranges and font names to the library through its own collection interfaces.
 */
#include "tools/vantrel/text_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_font_description.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_page_text_collections.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_string.h"
#include "api/public/pdf_text_block.h"
#include "api/public/pdf_text_editor.h"
#include "api/public/pdf_text_enumerator.h"
#include "api/public/pdf_page_text_finder.h"
#include "api/public/pdf_text_page.h"
#include "api/public/pdf_text_position.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_options.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/host_text.h"

namespace {

// The caret's move units that the commands use.
constexpr uint32_t kMoveParagraphStart = 2;
constexpr uint32_t kMoveParagraphEnd = 3;
constexpr uint32_t kMoveWordStart = 8;
constexpr uint32_t kMoveWordEnd = 9;

// The --style names and the bold (1) and italic (2) bits SetStyle takes.
struct StyleName {
  const char* name;
  uint32_t flags;
};
// ParseTextLine looks names up here, but its error message spells them out separately, so a new
// row needs that text changed too.
constexpr StyleName kStyleNames[] = {{"regular", 0}, {"bold", 1}, {"italic", 2}, {"bold-italic", 3}};

// Filled once by ParseTextLine and only read afterwards. The Given flags tell an option that was
// left out from one with an empty or zero value: --replace "" sets replaceGiven with an empty
// text, which deletes the matches, and --style regular sets styleGiven with style 0.
struct TextLine {
  std::string command;
  std::string input;
  // Stays empty for paragraphs, and OpenFor takes an empty output to mean that the input is only
  // read.
  std::string output;
  std::string password;
  uint32_t page = 0;  // from 1; 0: every page (paragraphs only)
  bool atGiven = false;
  float x = 0;
  float y = 0;
  bool insertGiven = false;
  std::string insert;
  bool findGiven = false;
  std::string find;
  bool replaceGiven = false;
  std::string replace;
  bool styleGiven = false;
  uint32_t style = 0;
  // Any of these three flags counts as replacing, so ParseTextLine then insists on --find and
  // --replace as well.
  bool all = false;
  bool matchCase = false;
  bool wholeWord = false;
  // Family names for the document's fallback fonts, in order.
  std::vector<std::string> fallbackFonts;
};

// A font description of a family name alone (regular, horizontal, any
// charset).
class HostFontDescription final : public HostObject<IPdfFontDescription> {
 public:
  explicit HostFontDescription(const std::string& family) : family_(family) {}
  // Every call makes a new string object and no pointer to it is kept here, so the caller has to
  // release it.
  IPdfWideString* GetFamilyName() override { return new HostWideString(family_); }
  IPdfWideString* GetPostScriptName() override { return nullptr; }
  bool IsBold() override { return false; }
  bool IsItalic() override { return false; }
  bool IsVertical() override { return false; }
  uint32_t GetCharset() override { return 1; }

 private:
  std::string family_;
};

// The walk over two positions, start then end.
class HostPositionWalk final : public HostObject<IPdfTextEnumerator> {
 public:
  HostPositionWalk(IPdfTextPosition* start, IPdfTextPosition* end) : positions_{start, end} {}
  // at_ starts at the largest size_t, so the first step wraps round to 0. The calls answer true
  // for 0 (start), true for 1 (end) and false from 2 on.
  bool MoveNext() override { return ++at_ < 2; }
  bool MovePrevious() override { return false; }
  // The element is really the address of a position pointer. The positions are only borrowed here,
  // so a reference is added for the caller to release. Before the first MoveNext at_ is out of
  // range, which gives null and false.
  bool GetCurrent(void* element) override {
    auto** out = static_cast<IPdfTextPosition**>(element);
    *out = at_ < 2 ? positions_[at_] : nullptr;
    if (*out) (*out)->AddRef();
    return *out != nullptr;
  }
  bool IsSamePosition(IPdfTextEnumerator*) override { return false; }
  bool SetPosition(IPdfTextEnumerator*) override { return false; }
  IPdfTextEnumerator* Clone() override { return nullptr; }

 private:
  IPdfTextPosition* positions_[2];
  size_t at_ = static_cast<size_t>(-1);
};

// One range of a paragraph as the collection the range edits read (the
// caller keeps both positions alive).
class HostRange final : public HostObject<IPdfTextCollection> {
 public:
  HostRange(IPdfTextPosition* start, IPdfTextPosition* end) : start_(start), end_(end) {}
  bool IsEmpty() override { return false; }
  // Each call starts a fresh walk at the start position. The walk copies the two bare pointers, so
  // it too depends on the caller keeping the positions alive.
  IPdfTextEnumerator* GetForwardEnumerator() override { return new HostPositionWalk(start_, end_); }
  IPdfTextEnumerator* GetReverseEnumerator() override { return nullptr; }
  // Counts the two end positions, not the characters between them.
  int32_t GetCount() override { return 2; }

 private:
  IPdfTextPosition* start_;
  IPdfTextPosition* end_;
};

// The walk over the names, front to back.
class HostFontWalk final : public HostObject<IPdfTextEnumerator> {
 public:
  explicit HostFontWalk(const std::vector<std::string>& families) : families_(families) {}
  bool MoveNext() override { return ++at_ < families_.size(); }
  bool MovePrevious() override { return false; }
  // Makes a new description on each call and passes its first reference to the caller, which is
  // why no AddRef is needed here, unlike in HostPositionWalk.
  bool GetCurrent(void* element) override {
    auto** out = static_cast<IPdfFontDescription**>(element);
    *out = at_ < families_.size() ? new HostFontDescription(families_[at_]) : nullptr;
    return *out != nullptr;
  }
  bool IsSamePosition(IPdfTextEnumerator*) override { return false; }
  bool SetPosition(IPdfTextEnumerator*) override { return false; }
  IPdfTextEnumerator* Clone() override { return nullptr; }

 private:
  // Refers to the vector inside the HostFontList that made the walk, so the walk must not be used
  // after that list is gone.
  const std::vector<std::string>& families_;
  size_t at_ = static_cast<size_t>(-1);
};

// The --fallback-font names as the collection SetFallbackFonts reads.
class HostFontList final : public HostObject<IPdfTextCollection> {
 public:
  // Takes its own copy of the names, so the list does not depend on the TextLine they came from.
  explicit HostFontList(std::vector<std::string> families) : families_(std::move(families)) {}
  bool IsEmpty() override { return families_.empty(); }
  IPdfTextEnumerator* GetForwardEnumerator() override { return new HostFontWalk(families_); }
  IPdfTextEnumerator* GetReverseEnumerator() override { return nullptr; }
  int32_t GetCount() override { return static_cast<int32_t>(families_.size()); }

 private:
  std::vector<std::string> families_;
};

// "X,Y": two finite numbers.
bool ParsePoint(const std::string& text, float* x, float* y) {
  // Splits at the first comma only. In "1,2,3" the second part is "2,3", where strtod stops at the
  // comma and the point is refused.
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  const std::string first = text.substr(0, comma);
  const std::string second = text.substr(comma + 1);
  // strtod reads an empty text as 0 and leaves end at the terminator, so without this test ",700"
  // would pass as the point 0,700.
  if (first.empty() || second.empty()) return false;
  char* end = nullptr;
  const double a = std::strtod(first.c_str(), &end);
  if (*end) return false;
  const double b = std::strtod(second.c_str(), &end);
  if (*end) return false;
  // strtod also accepts "inf" and "nan" and turns 1e999 into infinity. Such values and those
  // beyond ten million either way are refused before the conversion to float, and x and y are left
  // as they were.
  if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) > 1e7 || std::fabs(b) > 1e7) return false;
  *x = static_cast<float>(a);
  *y = static_cast<float>(b);
  return true;
}

// Needs argc of at least 2, since argv[1] is the command. The loop gathers options and positionals
// in any order, then the checks below decide which combinations make sense. A repeated option
// keeps its last value, except --fallback-font, which adds to the list. On false, error holds the
// message and line may be partly filled.
bool ParseTextLine(int argc, char** argv, TextLine* line, std::string* error) {
  line->command = argv[1];
  const bool edit = line->command == "edit-text";
  std::vector<std::string> positional;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool known = argument == "--page" || argument == "--password" ||
                       (edit && (argument == "--at" || argument == "--insert" || argument == "--find" ||
                                 argument == "--replace" || argument == "--style" ||
                                 argument == "--fallback-font"));
    // These flags take no value, so they are dealt with before the step that consumes the next
    // argument.
    if (edit && (argument == "--all" || argument == "--match-case" || argument == "--whole-word")) {
      (argument == "--all" ? line->all : argument == "--match-case" ? line->matchCase : line->wholeWord) = true;
      continue;
    }
    if (known) {
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      // The next argument is taken as the value whatever it looks like, so --insert --all types
      // the text "--all".
      const std::string value = argv[++i];
      if (argument == "--page") {
        if (!ParsePageNumber(value, &line->page)) {
          *error = "bad page number \"" + value + "\" (pages count from 1)";
          return false;
        }
      } else if (argument == "--password") {
        line->password = value;
      } else if (argument == "--at") {
        if (!ParsePoint(value, &line->x, &line->y)) {
          *error = "bad point \"" + value + "\" for --at (for example 72,700)";
          return false;
        }
        line->atGiven = true;
      } else if (argument == "--find") {
        line->find = value;
        line->findGiven = true;
      } else if (argument == "--replace") {
        line->replace = value;
        line->replaceGiven = true;
      } else if (argument == "--style") {
        const StyleName* named = nullptr;
        for (const StyleName& style : kStyleNames) {
          if (value == style.name) named = &style;
        }
        if (!named) {
          *error = "unknown style \"" + value + "\" for --style (regular, bold, italic or bold-italic)";
          return false;
        }
        line->style = named->flags;
        line->styleGiven = true;
      } else if (argument == "--fallback-font") {
        if (value.empty()) {
          *error = "--fallback-font needs a family name";
          return false;
        }
        line->fallbackFonts.push_back(value);
      } else {
        // Only --insert gets this far. An option added to known without a branch of its own would
        // end up here as text to type.
        line->insert = value;
        line->insertGiven = true;
      }
    } else if (!HostTakeArgument(line->command, argument, &positional, error)) {
      return false;
    }
  }
  // Gets the list by pointer and may change it, so the positionals are counted only afterwards.
  PlaceOutput(&positional);
  if (!edit) {
    if (positional.size() != 1) {
      *error = "paragraphs needs one INPUT";
      return false;
    }
    line->input = positional[0];
    return true;
  }
  if (positional.size() != 2) {
    *error = "edit-text needs INPUT and OUTPUT";
    return false;
  }
  line->input = positional[0];
  line->output = positional[1];
  // --at alone already counts as typing, so --at with --find is refused here even when --insert is
  // missing.
  const bool typing = line->atGiven || line->insertGiven;
  const bool replacing = line->findGiven || line->replaceGiven || line->all || line->matchCase || line->wholeWord;
  if (typing && replacing) {
    *error = "edit-text either types (--at, --insert) or replaces (--find, --replace), not both";
    return false;
  }
  // Has to come before the final check, which would demand --insert from a restyling that has only
  // --page, --at and --style.
  if (line->styleGiven) {
    if (line->insertGiven || replacing || !line->fallbackFonts.empty()) {
      *error = "edit-text --style restyles a word at --at and takes no --insert, --find or --fallback-font";
      return false;
    }
    if (line->page == 0 || !line->atGiven) {
      *error = "edit-text needs --page N, --at X,Y and --style STYLE";
      return false;
    }
    return true;
  }
  if (replacing) {
    if (line->page == 0 || !line->findGiven || !line->replaceGiven) {
      *error = "edit-text needs --page N, --find TEXT and --replace TEXT";
      return false;
    }
    // Only the text to look for must not be empty; an empty --replace is allowed and deletes.
    if (line->find.empty()) {
      *error = "--find needs some text to look for";
      return false;
    }
    return true;
  }
  // Reached when neither styling nor replacing was asked for, so a line with just INPUT and OUTPUT
  // gets this message too.
  if (line->page == 0 || !line->atGiven || !line->insertGiven) {
    *error = "edit-text needs --page N, --at X,Y and --insert TEXT";
    return false;
  }
  if (line->insert.empty()) {
    *error = "--insert needs some text to type";
    return false;
  }
  return true;
}

// The built text page of page `index` (from 0); null after saying why.
IPdfTextPage* BuildTextPage(const HostLibrary& library, IPdfPages* pages, int32_t index, PdfRef<IPdfPage>* page) {
  *page = PdfRef<IPdfPage>(pages->GetPage(index));
  if (!*page) {
    Say(WithPdfError("the library gave no page " + std::to_string(index + 1), library.getLastError()));
    return nullptr;
  }
  // The text model is built over the page's parsed objects.
  (*page)->ParseContent();
  IPdfTextPage* text = (*page)->GetTextPage();
  if (!text) {
    Say(WithPdfError("page " + std::to_string(index + 1) + " has no text page", library.getLastError()));
    return nullptr;
  }
  if (!text->Build(1, nullptr)) {
    Say(WithPdfError("the text of page " + std::to_string(index + 1) + " cannot be read", library.getLastError()));
    // text is a bare pointer here, so a failed build has to release it by hand. On success the
    // reference goes to the caller, who puts it in a PdfRef.
    text->Release();
    return nullptr;
  }
  return text;
}

// The whole text of a paragraph, line breaks and tabs as spaces (a line
// break after a line's own closing space adds none).
std::string ParagraphText(IPdfTextEditor* paragraph) {
  const PdfQuad box = paragraph->GetBounds();
  // The first corner of the box serves only to get some caret in the paragraph; the moves below
  // take it and its clone to the two ends.
  const PdfPoint corner{box.points[0].x, box.points[0].y};
  PdfRef<IPdfTextPosition> start(paragraph->GetPositionAtPoint(&corner));
  if (!start) return std::string();
  PdfRef<IPdfTextPosition> end(start->Clone());
  if (!end) return std::string();
  // Either move answers false when the caret stands there already.
  start->MoveTo(kMoveParagraphStart);
  end->MoveTo(kMoveParagraphEnd);
  PdfRef<IPdfWideString> text(paragraph->GetText(start.Get(), end.Get()));
  std::string utf8 = text ? HostUtf8FromWide(text->GetString(), text->GetLength()) : std::string();
  std::string shown;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    // Drops the \r of a \r\n pair and lets the \n make the space, so "a\r\nb" becomes "a b". Going
    // byte by byte is sound in UTF-8, where the bytes of longer characters are never equal to
    // these control characters.
    if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    const bool lineBreak = c == '\r' || c == '\n';
    // A space already written stands for the break, so "end \nnext" gives "end next" and several
    // breaks in a row give one space.
    if (lineBreak && !shown.empty() && shown.back() == ' ') continue;
    shown += lineBreak || c == '\t' ? ' ' : c;
  }
  return shown;
}

// Prints the paragraphs of one block; false when the walk cannot start.
bool PrintBlock(IPdfTextBlock* block, uint32_t pageNumber, uint32_t blockNumber) {
  PdfRef<IPdfBlockParagraphCollection> paragraphs(block->GetParagraphs());
  PdfRef<IPdfTextEnumerator> walk(paragraphs ? paragraphs->GetForwardEnumerator() : nullptr);
  if (!walk) return false;
  uint32_t number = 0;
  while (walk->MoveNext()) {
    IPdfTextEditor* made = nullptr;
    // A paragraph that cannot be fetched also ends the block with false, and the lines printed
    // before it stay printed.
    if (!walk->GetCurrent(&made) || !made) return false;
    PdfRef<IPdfTextEditor> paragraph(made);
    const PdfQuad box = paragraph->GetBounds();
    // The corners may come in any order or be turned, so the smallest and largest x and y are
    // taken. Corners (10,20), (110,20), (110,32) and (10,32) print as 10.00 20.00 110.00 32.00.
    float x0 = box.points[0].x, x1 = x0, y0 = box.points[0].y, y1 = y0;
    for (const PdfQuadPoint& p : box.points) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    // Page, block and paragraph numbers count from 1. ParagraphText leaves no tabs or line breaks,
    // so each paragraph takes one line and its only tab comes just before the text.
    std::printf("%u %u %u %.2f %.2f %.2f %.2f\t%s\n", pageNumber, blockNumber, ++number, x0, y0, x1, y1,
                ParagraphText(paragraph.Get()).c_str());
  }
  return true;
}

// Returns 0 or an exit status. With an output, the input is opened for rewriting and the document
// must also permit modification; a listing skips that check.
int OpenFor(const HostLibrary& library, const TextLine& line, OpenedInput* opened) {
  CommandLine open;
  open.command = line.command;
  open.input = line.input;
  open.output = line.output;
  open.password = line.password;
  if (line.output.empty()) return OpenInput(library, open, opened);
  if (int status = OpenInputToRewrite(library, open, opened)) return status;
  return RequireEditPermission(opened->document.Get(), EditPermission::kModify, "editing its text");
}

// Replaces the first match of --find on the page (its own content and
// the forms drawn on it), or every match with --all; the number replaced,
// or -1 after saying why. The finder writes the changed contents back
// when it goes.
int ReplaceText(const HostLibrary& library, IPdfPage* page, const TextLine& line) {
  // Let go on return, so what the finder writes back is in place before EditText calls
  // GenerateContent.
  PdfRef<IPdfPageTextFinder> finder(page->GetPageTextFinder());
  if (!finder) {
    Fail(WithPdfError("the text of page " + std::to_string(line.page) + " cannot be searched", library.getLastError()));
    return -1;
  }
  PdfRef<HostWideString> wanted(new HostWideString(line.find));
  PdfRef<HostWideString> replacement(new HostWideString(line.replace));
  // No match is an error rather than a count of 0, so EditText stops without writing an output.
  if (!finder->Find(wanted.Get(), line.matchCase, line.wholeWord, 0)) {
    Fail("\"" + line.find + "\" is not on page " + std::to_string(line.page));
    return -1;
  }
  if (!line.all || line.replace.empty()) {
    // One match, or every match deleted one after the other (ReplaceAll
    // wants a text).
    int done = 0;
    while (finder->FindNext()) {
      PdfRef<IPdfEditStep> step(finder->Replace(replacement.Get()));
      if (!step) {
        // Earlier matches may already be changed in memory, but -1 keeps EditText from saving
        // them.
        Fail(WithPdfError("the match cannot be replaced", library.getLastError()));
        return -1;
      }
      ++done;
      if (!line.all) break;
    }
    return done;
  }
  int matches = 0;
  while (finder->FindNext()) ++matches;
  // The matches have to be counted before this call, and the counting leaves the finder at the far
  // end, from where FindPrevious walks back below.
  PdfRef<IPdfEditStep> step(finder->ReplaceAll(replacement.Get()));
  if (!step) {
    Fail(WithPdfError("the matches cannot be replaced", library.getLastError()));
    return -1;
  }
  // The matches still found are those that could not be replaced.
  int left = 0;
  while (finder->FindPrevious()) ++left;
  // With 5 matches counted before and 2 still found, the result is 3.
  return matches - left;
}

// Gives the word at the caret the style bits (bold 1, italic 2, by a real
// styled face of the family where there is one); false after saying why.
bool RestyleWord(const HostLibrary& library, IPdfTextEditor* paragraph, IPdfTextPosition* caret, uint32_t style,
                 const char* where) {
  // Two clones, so that each end moves on its own and the caller's caret stays where it is.
  PdfRef<IPdfTextPosition> start(caret->Clone());
  PdfRef<IPdfTextPosition> end(caret->Clone());
  if (!start || !end) {
    Fail(WithPdfError("no caret at " + std::string(where), library.getLastError()));
    return false;
  }
  // Either move answers false when the caret stands there already.
  start->MoveTo(kMoveWordStart);
  end->MoveTo(kMoveWordEnd);
  PdfRef<IPdfWideString> word(paragraph->GetText(start.Get(), end.Get()));
  if (!word || word->GetLength() == 0) {
    Fail("no word at " + std::string(where));
    return false;
  }
  // The range only borrows start and end, which are declared earlier and therefore outlive it.
  PdfRef<HostRange> range(new HostRange(start.Get(), end.Get()));
  PdfRef<IPdfEditStep> step(paragraph->SetStyle(style, range.Get()));
  if (!step) {
    Fail(WithPdfError("the word at " + std::string(where) + " cannot be restyled", library.getLastError()));
    return false;
  }
  return true;
}

// Reads a text command's line and opens its input, whose `count` pages
// must hold the page the line names; 0, or the command's exit status.
int OpenTextLine(const HostLibrary& library, int argc, char** argv, TextLine* line, OpenedInput* opened,
                 int32_t* count) {
  std::string error;
  if (!ParseTextLine(argc, argv, line, &error)) return Usage(error);
  if (int status = OpenFor(library, *line, opened)) return status;
  *count = opened->pages->GetCount();
  // Page 0, meaning no --page, is never past the end, so a listing of the whole document passes.
  if (line->page > static_cast<uint32_t>(*count)) return FailPastTheEnd(line->page, line->input, *count);
  return 0;
}

}  // namespace

int ListParagraphs(const HostLibrary& library, int argc, char** argv) {
  TextLine line;
  OpenedInput opened;
  int32_t count = 0;
  if (int status = OpenTextLine(library, argc, argv, &line, &opened, &count)) return status;
  // --page 3 gives first and last 2. Without --page a document of 7 pages gives 0 to 6, and one of
  // no pages gives last -1, so the loop does not run.
  const int32_t first = line.page ? static_cast<int32_t>(line.page) - 1 : 0;
  const int32_t last = line.page ? first : count - 1;
  for (int32_t index = first; index <= last; ++index) {
    // Declared before text so that it is destroyed after it, and the text page is released first.
    PdfRef<IPdfPage> page;
    PdfRef<IPdfTextPage> text(BuildTextPage(library, opened.pages.Get(), index, &page));
    if (!text) return 1;
    PdfRef<IPdfPageBlockCollection> blocks(text->GetBlocks());
    PdfRef<IPdfTextEnumerator> walk(blocks ? blocks->GetForwardEnumerator() : nullptr);
    if (!walk) return Fail(WithPdfError("the blocks of page " + std::to_string(index + 1) + " cannot be read",
                                        library.getLastError()));
    uint32_t number = 0;
    while (walk->MoveNext()) {
      IPdfTextBlock* made = nullptr;
      if (!walk->GetCurrent(&made) || !made) {
        return Fail(WithPdfError("a block of page " + std::to_string(index + 1) + " cannot be read",
                                 library.getLastError()));
      }
      PdfRef<IPdfTextBlock> block(made);
      if (!PrintBlock(block.Get(), static_cast<uint32_t>(index + 1), ++number)) {
        return Fail(WithPdfError("the paragraphs of block " + std::to_string(number) + " of page " +
                                     std::to_string(index + 1) + " cannot be read",
                                 library.getLastError()));
      }
    }
  }
  return 0;
}

int EditText(const HostLibrary& library, int argc, char** argv) {
  TextLine line;
  OpenedInput opened;
  int32_t count = 0;
  if (int status = OpenTextLine(library, argc, argv, &line, &opened, &count)) return status;
  std::string error;
  // ParseTextLine refuses an edit without --page, so the index cannot be negative.
  const int32_t index = static_cast<int32_t>(line.page) - 1;
  PdfRef<IPdfPage> page;
  PdfRef<IPdfTextPage> text(BuildTextPage(library, opened.pages.Get(), index, &page));
  if (!text) return 1;
  // ParseTextLine has made sure that --find comes with --replace and without --at, so this flag
  // alone selects replacing.
  if (line.findGiven) {
    const int replaced = ReplaceText(library, page.Get(), line);
    if (replaced < 0) return 1;
    if (!page->GenerateContent()) {
      return Fail(WithPdfError("the content of page " + std::to_string(line.page) + " cannot be written",
                               library.getLastError()));
    }
    if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
    std::printf("replaced %d, wrote %s\n", replaced, line.output.c_str());
    return 0;
  }
  char where[64];
  // The point as messages show it, for example 72.5,700. %g keeps to six significant digits, so
  // two numbers fit the buffer easily.
  std::snprintf(where, sizeof(where), "%g,%g", line.x, line.y);
  PdfRef<IPdfTextEditor> paragraph(text->GetParagraphAt(line.x, line.y));
  if (!paragraph) return Fail("no paragraph at " + std::string(where) + " on page " + std::to_string(line.page));
  const PdfPoint point{line.x, line.y};
  PdfRef<IPdfTextPosition> caret(paragraph->GetPositionAtPoint(&point));
  if (!caret) return Fail(WithPdfError("no caret at " + std::string(where), library.getLastError()));
  // The page's content written again and the document saved to the output.
  auto writeOut = [&]() {
    // Must come before the save, since the edit has so far changed only the page in memory.
    if (!page->GenerateContent()) {
      return Fail(WithPdfError("the content of page " + std::to_string(line.page) + " cannot be written",
                               library.getLastError()));
    }
    if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
    std::printf("wrote %s\n", line.output.c_str());
    return 0;
  };
  if (line.styleGiven) {
    if (!RestyleWord(library, paragraph.Get(), caret.Get(), line.style, where)) return 1;
    return writeOut();
  }
  if (!line.fallbackFonts.empty()) {
    PdfRef<IPdfTextBlock> block(caret->GetBlock());
    if (!block) return Fail(WithPdfError("no text block at " + std::string(where), library.getLastError()));
    PdfRef<HostFontList> fonts(new HostFontList(line.fallbackFonts));
    // Given to the block before InsertText, so that the fonts are in place when the text is typed.
    block->SetFallbackFonts(fonts.Get());
  }
  PdfRef<HostWideString> typed(new HostWideString(line.insert));
  PdfRef<IPdfEditStep> step(paragraph->InsertText(typed.Get(), caret.Get()));
  if (!step) return Fail(WithPdfError("the text cannot be typed at " + std::string(where), library.getLastError()));
  return writeOut();
}
