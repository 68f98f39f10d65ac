#pragma once

// TextRun: the record of one word of a text line (a styled text piece of
// the text tree) on its way into a writer run: the extent it must cover
// on the line, the measured width of its text, the free space after it,
// the spacing and font size the width fitting chose, its style, colours,
// link and enclosure, and what it hands on to the next word.

#include <cstdint>
#include <string>

class CPdfiumColor;

// How a line ends after its last word.
enum TextRunLineEnd : uint32_t {
  kLineEndNone = 0,
  // The line continues in the next line (soft wrap).
  kLineEndContinues = 1,
  // The line ends here (hard break).
  kLineEndBreak = 2,
};

struct TextRun {
  // Character spacing in points (for Pages a share of the font size).
  float spacing = 0.0f;
  // Points of free space after the text on the page.
  float gap = 0.0f;
  // TextRunLineEnd; set on the last word of a line only.
  uint32_t lineEnd = kLineEndNone;
  // Points handed on to the next word's extent.
  float carry = 0.0f;
  // Points by which the next word starts back inside this one (an accent
  // or a mark laid over the word's letters), handed on to the next word
  // instead of narrowing this one.
  float overlap = 0.0f;
  // Points the run must cover along the line.
  float extent = 0.0f;
  // The width of one space in the word's font and size.
  float spaceWidth = 0.0f;
  // The word's size on the writer's grid (RoundFontSize).
  float fontSize = 0.0f;
  // The measured width of the run's text.
  float textWidth = 0.0f;
  uint8_t bold = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strike = 0;
  uint8_t tightSpacing = 0;
  uint8_t shadow = 0;
  // The word is not painted on the page (text kept for search and copy).
  uint8_t invisible = 0;
  // The word's colours (not owned); the background may be dropped.
  const CPdfiumColor* background = nullptr;
  const CPdfiumColor* textColor = nullptr;
  // 0 none, else the kind the writer's hyperlink gets (1 for a web address
  // found in the text).
  uint32_t linkKind = 0;
  std::wstring linkTarget;
  // Enclosed-character code; 0 none.
  uint32_t enclosure = 0;
  // The name the writer gets, and the one the text is measured in.
  std::wstring fontName;
  std::wstring measuringFontName;
  std::wstring text;
  // Points above (negative: below) the line's baseline.
  float baselineShift = 0.0f;
  // Set when the width fitting changed the font size.
  uint8_t sizeChanged = 0;
  // The print leaves out the spacing after the run's last letter (a lone
  // mark follows and is set on it), so only the letters before it space.
  uint8_t lastLetterUnspaced = 0;
  // The run's last letter is written as a run of its own without spacing
  // (a slide's word that a script follows without a blank), so only the
  // letters before it space; unlike a lone mark's, the spacing keeps its cap.
  uint8_t lastLetterApart = 0;
  // A word space follows the run on its line (the page's gap is a blank's).
  uint8_t blankFollows = 0;
  // Another piece of the same word follows without a blank (a letter kerned
  // under the next one, as in the TeX logo, or a script after its base).
  uint8_t joinsNext = 0;
};

class CLayoutPage;
class CTextWord;
class ILayoutTarget;
class IRunProperties;

// A font size on the writer's grid: 0.1 point for the Pages family, half
// points otherwise (rounded half away from zero).
float RoundFontSize(uint32_t layoutFamily, float size);
// True when the text begins with a web address prefix: "http://" (only
// for a text of 16 characters or more), "HTTP://", "https://", "HTTPS://",
// "ftp://" or "FTP://".
bool IsWebAddress(const std::wstring& text);
// The name a word's text is measured in: "Noto Serif Light" and a word
// without a font name (recognised text) are measured as "Times New Roman".
std::wstring MeasuringFontName(const std::wstring& fontName);
// The name the writer gets: the measuring name without " Bold", then
// without " Black".
std::wstring RunFontName(const std::wstring& measuringName);
// True when the text ends in a space or a no-break space.
bool EndsWithSpace(const std::wstring& text);

// The run record of a word: style, colours, link (a web address in the
// text becomes a link of kind 1), font names, size on the writer's grid,
// measured widths of its text and of a space (`spaceWidth` when the caller
// measured it already, a negative value to measure it).
TextRun BuildRunRecord(ILayoutTarget& target, const CTextWord& word, float spaceWidth = -1.0f);
// The run record of a word with its extent and gap on the line, given the
// next word (or none), the line-end mode and the characters of a label at
// its start.
TextRun MakeWordRun(ILayoutTarget& target, const CLayoutPage& page, int32_t rotation, const CTextWord& word,
                    const CTextWord* next, uint32_t lineEnd, uint64_t skip, float spaceWidth = -1.0f);
// The width of one space in the word's measuring font, style and size.
float MeasureSpaceWidth(const CTextWord& word);
// Colour, bold, italic, underline, strike, background, shadow and
// invisibility.
void ApplyRunStyle(IRunProperties& properties, const TextRun& run);
// ApplyRunStyle, the font name and the font size.
void ApplyRunProperties(ILayoutTarget& target, IRunProperties& properties, const TextRun& run);
