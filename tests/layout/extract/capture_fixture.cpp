/*
 * Loads a PDF from bytes or the corpus, captures one page at a time, and flattens the captured
 * frames into text boxes that can be compared with what pdftotext and mutool report for the same
 * page. The tools' output is cut up with plain string searches and a regular expression, not an
 * XML parser. Boxes from both sides are compared in device space, while the baseline of a captured
 * line stays in page space until it is compared. Each capture replaces the one before, so a layout
 * pointer lasts only until the next capture or the end of its document object.
 */
#include "tests/layout/extract/capture_fixture.h"

#include <cmath>
#include <map>
#include <regex>

#include "fonts/system/wide_text.h"
#include "layout/extract/page_capture.h"
#include "layout/model/text_frame.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "pdf/model/engine_page.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/oracle.h"

namespace capturetest {
namespace {

// The leading space in the key makes the whole attribute name match, so "c" is not found at the
// end of a longer name. The element text must therefore have a space before its first attribute,
// which the callers add. A missing attribute gives an empty string.
std::string Attribute(const std::string& element, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const size_t start = element.find(key);
  if (start == std::string::npos) return "";
  const size_t from = start + key.size();
  const size_t end = element.find('"', from);
  return element.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// Works in a single pass, so decoded text is not decoded again: "&amp;lt;" becomes "&lt;" and
// stays that way. An ampersand with no semicolon after it and an unknown entity are both copied as
// they are.
std::string DecodeEntities(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const size_t end = text.find(';', i);
    if (end == std::string::npos) {
      out += text[i];
      continue;
    }
    const std::string name = text.substr(i + 1, end - i - 1);
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (!name.empty() && name[0] == '#') {
      // For "&#x41;" the name is "#x41", so the digits from its third character are read in base
      // 16 and give 65, the letter A. Without the x, the digits start one character earlier and
      // are decimal.
      const uint32_t code = name.size() > 1 && (name[1] == 'x' || name[1] == 'X')
                                ? static_cast<uint32_t>(std::stoul(name.substr(2), nullptr, 16))
                                : static_cast<uint32_t>(std::stoul(name.substr(1)));
      out += Utf8FromWide(std::wstring(1, static_cast<wchar_t>(code)));
    } else {
      out += text.substr(i, end - i + 1);
    }
    // Leaves the index on the semicolon, which the loop's increment then steps over.
    i = end;
  }
  return out;
}

// Reads numbers parted by white space, which strtof skips itself, and stops at the first thing
// that is not a number: "10 20.5 x" gives 10 and 20.5.
std::vector<float> Numbers(const std::string& text) {
  std::vector<float> numbers;
  size_t i = 0;
  while (i < text.size()) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str() + i, &end);
    // No progress means no number was read; without this exit, trailing blanks would loop forever.
    if (end == text.c_str() + i) break;
    numbers.push_back(value);
    i = static_cast<size_t>(end - text.c_str());
  }
  return numbers;
}

}  // namespace

std::string Utf8(const std::wstring& text) { return Utf8FromWide(text); }

// The result is never null. If loading fails the document is dropped, so the page count is 0 and a
// capture returns null; tests check whether it is open first.
std::unique_ptr<CapturedDocument> CapturedDocument::FromBytes(const std::string& bytes, const char* password) {
  std::unique_ptr<CapturedDocument> result(new CapturedDocument());
  result->document_ = std::make_unique<CEngineDocument>();
  if (model_test::LoadBytes(*result->document_, bytes, password) != kEngineLoadSuccess) result->document_.reset();
  result->context_ = std::make_shared<CLayoutContext>();
  if (result->document_) result->context_->OpenDocument(result->document_.get());
  return result;
}

std::unique_ptr<CapturedDocument> CapturedDocument::FromCorpus(const std::string& name, const char* password) {
  std::unique_ptr<CapturedDocument> result(new CapturedDocument());
  result->document_ = std::make_unique<CEngineDocument>();
  if (model_test::LoadCorpus(*result->document_, name, password) != kEngineLoadSuccess) result->document_.reset();
  result->context_ = std::make_shared<CLayoutContext>();
  if (result->document_) result->context_->OpenDocument(result->document_.get());
  return result;
}

// The capture context works on the layout, so it goes first, and both go while the layout context
// and the document are still alive.
CapturedDocument::~CapturedDocument() {
  capture_.reset();
  layout_.reset();
}

int CapturedDocument::PageCount() const { return document_ ? document_->GetPageCount() : 0; }

// Returns a layout that this object still owns. It is null when no document is open or the page
// can't be had.
CLayoutPage* CapturedDocument::Capture(int index, const Options& options) {
  // Clearing both before the early returns means a failed call leaves no earlier page's result
  // behind.
  capture_.reset();
  layout_.reset();
  if (!document_) return nullptr;
  std::shared_ptr<CEnginePage> page = document_->GetPage(index);
  if (!page) return nullptr;
  layout_ = std::make_unique<CLayoutPage>();
  layout_->Load(page, nullptr);
  context_->pageIndex = index;
  capture_ = std::make_unique<CCaptureContext>(*context_, *layout_);
  // The options have to be in place before the extraction below, which runs with them.
  capture_->analyseGrids = options.analyseGrids ? 1 : 0;
  capture_->keepType3Text = options.keepType3Text ? 1 : 0;
  capture_->clipAware = options.clipAware ? 1 : 0;
  capture_->recognizer = options.recognizer;
  ExtractPageElements(*capture_, options.frameMode);
  // Copied after extraction, when the capture context holds the count for this page.
  layout_->rasterizedTextCount = capture_->rasterizedTextCount;
  return layout_.get();
}

std::unique_ptr<CapturedDocument> CaptureContent(const std::string& content, const Options& options,
                                                 const std::string& resources, const std::vector<std::string>& extra,
                                                 const std::string& pageEntries) {
  auto doc = CapturedDocument::FromBytes(layout_test::OnePagePdf(content, resources, pageEntries, extra));
  // A document that did not open is still returned, without a layout, so callers must check that
  // before they use one.
  if (doc->IsOpen()) doc->Capture(0, options);
  return doc;
}

std::vector<TextBox> CapturedWords(const CLayoutPage& layout) {
  std::vector<TextBox> words;
  for (const auto& frame : layout.items) {
    if (!frame) continue;
    for (const auto& line : frame->rawLines) {
      for (const auto& word : line->words) {
        if (!word) continue;
        TextBox box;
        box.text = Utf8(word->text);
        box.box = layout.PageToDeviceRect(word->rect);
        // Converted to device space here, unlike the baselines of captured lines.
        box.baseline = layout.PageToDevicePoint(0, word->baseline).y;
        words.push_back(box);
      }
    }
  }
  return words;
}

// Joins the words of each raw line with single spaces. A line without words still gives a box,
// with empty text.
std::vector<TextBox> CapturedLines(const CLayoutPage& layout) {
  std::vector<TextBox> lines;
  for (const auto& frame : layout.items) {
    if (!frame) continue;
    for (const auto& line : frame->rawLines) {
      TextBox box;
      for (const auto& word : line->words) {
        if (!word) continue;
        if (!box.text.empty()) box.text += ' ';
        box.text += Utf8(word->text);
        // Kept in page space, and overwritten by each word, so the last word's baseline stands for
        // the line. Whoever compares it has to convert it first.
        box.baseline = word->baseline;
      }
      box.box = layout.PageToDeviceRect(line->rect);
      lines.push_back(box);
    }
  }
  return lines;
}

// Takes a page index from 0, while the tool counts from 1. Only text and box are filled in, as no
// baseline is read from the output.
std::vector<TextBox> PdftotextWords(const std::string& path, int index) {
  const std::string page = std::to_string(index + 1);
  const vantrel::testing::ToolResult result =
      vantrel::testing::RunTool({"pdftotext", "-bbox-layout", "-f", page, "-l", page, path, "-"});
  std::vector<TextBox> words;
  static const std::regex word("<word ([^>]*)>([^<]*)</word>");
  for (auto it = std::sregex_iterator(result.output.begin(), result.output.end(), word); it != std::sregex_iterator();
       ++it) {
    const std::string attributes = " " + (*it)[1].str();
    TextBox box;
    box.text = DecodeEntities((*it)[2].str());
    // The smaller y goes in as the bottom. With y running down the page, a box's bottom is thus
    // its upper edge on the page.
    box.box = CPdfiumRect::FromLRBT(std::stof(Attribute(attributes, "xMin")), std::stof(Attribute(attributes, "xMax")),
                                    std::stof(Attribute(attributes, "yMin")), std::stof(Attribute(attributes, "yMax")));
    words.push_back(box);
  }
  return words;
}

// When dirs is given, it gets one entry for each returned line, in the same order; a line without
// a readable direction counts as left to right, (1, 0).
std::vector<TextBox> StextLines(const std::string& path, int index, std::vector<std::pair<float, float>>* dirs) {
  const vantrel::testing::ToolResult result =
      vantrel::testing::RunTool({"mutool", "draw", "-F", "stext", "-o", "-", path, std::to_string(index + 1)});
  std::vector<TextBox> lines;
  const std::string& xml = result.output;
  size_t pos = 0;
  while ((pos = xml.find("<line ", pos)) != std::string::npos) {
    const size_t tagEnd = xml.find('>', pos);
    const size_t end = xml.find("</line>", pos);
    if (tagEnd == std::string::npos || end == std::string::npos) break;
    const std::string tag = " " + xml.substr(pos + 6, tagEnd - pos - 6);
    TextBox line;
    const std::vector<float> bbox = Numbers(Attribute(tag, "bbox"));
    // The attribute lists left, smaller y, right, larger y, so the middle two values change places
    // for this call.
    if (bbox.size() == 4) line.box = CPdfiumRect::FromLRBT(bbox[0], bbox[2], bbox[1], bbox[3]);
    if (dirs) {
      const std::vector<float> dir = Numbers(Attribute(tag, "dir"));
      dirs->push_back(dir.size() == 2 ? std::make_pair(dir[0], dir[1]) : std::make_pair(1.0f, 0.0f));
    }
    bool first = true;
    // The search runs over the whole output, so the bound at the closing tag keeps the next line's
    // characters out.
    for (size_t c = xml.find("<char ", tagEnd); c != std::string::npos && c < end; c = xml.find("<char ", c + 1)) {
      const size_t charEnd = xml.find("/>", c);
      const std::string element = " " + xml.substr(c + 6, charEnd - c - 6);
      line.text += DecodeEntities(Attribute(element, "c"));
      if (first) {
        // The first character's y stands for the baseline of the whole line, so raised or lowered
        // text further along does not move it.
        line.baseline = std::stof(Attribute(element, "y"));
        first = false;
      }
    }
    lines.push_back(line);
    pos = end;
  }
  return lines;
}

// Pairs words greedily: the text must be equal and all four edges within the tolerance, and each
// of their words serves once. If ours has "the" twice at one spot and theirs once, only one
// counts, for a share of 0.5. Unpaired words of ours go to missing when it is given.
double MatchedShare(const std::vector<TextBox>& ours, const std::vector<TextBox>& theirs, float tolerance,
                    std::vector<TextBox>* missing) {
  if (ours.empty()) return theirs.empty() ? 1.0 : 0.0;
  std::multimap<std::string, size_t> byText;
  for (size_t i = 0; i < theirs.size(); ++i) byText.emplace(theirs[i].text, i);
  std::vector<bool> used(theirs.size(), false);
  size_t matched = 0;
  for (const TextBox& word : ours) {
    bool found = false;
    auto [first, last] = byText.equal_range(word.text);
    for (auto it = first; it != last && !found; ++it) {
      const CPdfiumRect& b = theirs[it->second].box;
      if (used[it->second]) continue;
      if (std::fabs(b.left - word.box.left) <= tolerance && std::fabs(b.right - word.box.right) <= tolerance &&
          std::fabs(b.bottom - word.box.bottom) <= tolerance && std::fabs(b.top - word.box.top) <= tolerance) {
        used[it->second] = true;
        found = true;
      }
    }
    if (found) ++matched;
    else if (missing) missing->push_back(word);
  }
  return static_cast<double>(matched) / static_cast<double>(ours.size());
}

// Unlike the matched share, one of their words may hold several of ours: "foo" and "bar" both
// count inside "foobar" if their boxes lie within its box.
double PieceShare(const std::vector<TextBox>& ours, const std::vector<TextBox>& theirs, float tolerance) {
  if (ours.empty()) return 1.0;
  size_t inside = 0;
  for (const TextBox& word : ours) {
    for (const TextBox& t : theirs) {
      const CPdfiumRect& b = t.box;
      if (word.box.left >= b.left - tolerance && word.box.right <= b.right + tolerance &&
          word.box.bottom >= b.bottom - tolerance && word.box.top <= b.top + tolerance &&
          t.text.find(word.text) != std::string::npos) {
        ++inside;
        break;
      }
    }
  }
  return static_cast<double>(inside) / static_cast<double>(ours.size());
}

namespace {

// Brings both sides to one spelling: ligatures become their letters, so U+FB01 turns into "fi",
// and bullets become one character. Spaces are dropped, so that a different division into words
// does not matter when whole lines are compared.
std::string Normalize(const std::string& utf8) {
  std::wstring wide = WideFromUtf8(utf8);
  std::wstring out;
  for (wchar_t c : wide) {
    switch (c) {
      case 0xFB00: out += L"ff"; break;
      case 0xFB01: out += L"fi"; break;
      case 0xFB02: out += L"fl"; break;
      case 0xFB03: out += L"ffi"; break;
      case 0xFB04: out += L"ffl"; break;
      // The tools keep the Symbol encoding's bullet at its private-use
      // code; the builder writes the bullet.
      case 0xF0B7: out += L'\u2022'; break;
      // They read a TeX bullet drawn in a Type 3 font (a136) as the
      // control character U+0088; the builder writes the bullet it draws.
      case 0x88: out += L'\u2022'; break;
      default:
        if (c != L' ' && c != 0xA0 && !(c >= 0x2000 && c <= 0x200B) && c != L'\t') out += c;
    }
  }
  return Utf8FromWide(out);
}

}  // namespace

std::vector<TextBox> NormalizedWords(std::vector<TextBox> words) {
  std::vector<TextBox> out;
  for (TextBox& word : words) {
    word.text = Normalize(word.text);
    // A word made only of spaces, such as a lone no-break space, ends up empty here and would
    // distort the shares if it stayed.
    if (!word.text.empty()) out.push_back(std::move(word));
  }
  return out;
}

// Tries three readings in turn: the line as part of the stext lines joined on its baseline, the
// same with raised and lowered pieces removed, and the line as such a piece itself. A line that is
// empty after normalizing passes.
bool LineIsStextRun(const TextBox& line, const std::vector<TextBox>& stext, const std::vector<TextBox>& lines,
                    const CLayoutPage& layout) {
  const std::string text = Normalize(line.text);
  if (text.empty()) return true;
  const float base = layout.PageToDevicePoint(0, line.baseline).y;
  std::vector<const TextBox*> run;
  for (const TextBox& t : stext) {
    if (std::fabs(t.baseline - base) < 1.0f && t.box.right > line.box.left - 1 && t.box.left < line.box.right + 1)
      run.push_back(&t);
  }
  // Text is joined from left to right, since stext may list the parts of one baseline in another
  // order.
  std::sort(run.begin(), run.end(), [](const TextBox* a, const TextBox* b) { return a->box.left < b->box.left; });
  std::string joined;
  for (const TextBox* t : run) joined += Normalize(t->text);
  if (joined.find(text) != std::string::npos) return true;
  // Raised and lowered text (lines of their own here) taken out of the run.
  if (!run.empty()) {
    const float left = run.front()->box.left;
    const float right = run.back()->box.right;
    for (const TextBox& other : lines) {
      const float otherBase = layout.PageToDevicePoint(0, other.baseline).y;
      // Takes only other captured lines that lie within the run's width, on a different baseline
      // no further away than this line's height.
      if (&other == &line || std::fabs(otherBase - base) < 1.0f || other.box.left < left - 1 ||
          other.box.right > right + 1 || std::fabs(otherBase - base) > line.box.top - line.box.bottom)
        continue;
      const std::string piece = Normalize(other.text);
      const size_t at = piece.empty() ? std::string::npos : joined.find(piece);
      // With stext reading "x2+1" and capture giving "x +1" and a raised "2", removing the "2"
      // leaves "x+1", which then matches. Only the first occurrence goes for each piece.
      if (at != std::string::npos) joined.erase(at, piece.size());
    }
    if (joined.find(text) != std::string::npos) return true;
  }
  // Raised or lowered text: inside one stext line's box.
  for (const TextBox& t : stext) {
    // A raised "2" has a baseline of its own, so it may find no run above; it passes by lying in
    // the box of "x2+1" and occurring in its text. The vertical slack is 3 rather than 1, as such
    // text can stick out of the line's box.
    if (line.box.left >= t.box.left - 1 && line.box.right <= t.box.right + 1 && line.box.bottom >= t.box.bottom - 3 &&
        line.box.top <= t.box.top + 3 && Normalize(t.text).find(text) != std::string::npos)
      return true;
  }
  return false;
}

// Gives a unit vector comparable with stext's line directions. A frame with a direction uses it as
// a number of quarter turns, from 0 to 3; others use their rotation in degrees.
std::pair<float, float> FrameDirectionOnDevice(const CTextFrame& frame, const CLayoutPage& layout) {
  float degrees;
  if (frame.HasDirection()) {
    static constexpr float kDirection[4] = {0, 90, 180, 270};
    degrees = kDirection[frame.direction];
  } else {
    degrees = static_cast<float>(frame.GetRotation());
  }
  const float r = degrees * static_cast<float>(M_PI) / 180.0f;
  // Transformed as a vector, so the page's offset has no part in it. Direction 1 is (0, 1) on the
  // page and becomes (0, -1) where the matrix flips y.
  const CPdfiumPoint v = layout.GetPageToDevice().TransformVector({std::cos(r), std::sin(r)});
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Dividing by the length takes out the matrix's scale; a zero vector is returned as it is
  // instead of dividing by 0.
  return length > 0 ? std::make_pair(v.x / length, v.y / length) : std::make_pair(0.0f, 0.0f);
}

}  // namespace capturetest
