#pragma once

// The way page content reaches w:body of the main document: the body of a
// package, and body paragraphs. A body paragraph is first of all an
// anchor: an exact line of 14 twips, centred, so that the paragraphs that
// carry the page's floating objects take almost no room in the flow.

#include <cstdint>
#include <memory>

class CDocxLayoutTarget;
class CDocxPackage;
namespace wml {
class CBody;
class CParagraph;
}  // namespace wml

// The main document's w:body, found or added; empty without a package or
// document part. Take it anew for every page: a streamed save drops the
// body of the previous page.
std::shared_ptr<wml::CBody> GetDocumentBody(const std::shared_ptr<CDocxPackage>& package);

// A new paragraph at the end of the body, formatted as an anchor, which
// becomes the target's current paragraph and, as the page's first, takes
// the page's bookmark; empty (and the current paragraph
// unchanged) when the body cannot be reached.
std::shared_ptr<wml::CParagraph> AddBodyParagraph(CDocxLayoutTarget& target);

// The paragraph that a page's text goes on in: the current paragraph when
// it holds only the page's floating objects and is still the body's last
// element (so that no paragraph of its own takes room in the flow),
// otherwise a new body paragraph (AddBodyParagraph).
std::shared_ptr<wml::CParagraph> ContinueBodyParagraph(CDocxLayoutTarget& target);

// Called before a body paragraph gets its first run or hyperlink: when the
// paragraph so far holds only the column break that opens a further column
// (a paragraph made by CDocxContainer), that break moves into a new
// paragraph of its own just before it, an anchor on an exact line of
// zero. LibreOffice leaves the empty start of a paragraph that opens with a
// column break behind in the column before, at the paragraph's line
// height, which pushes the sections after it down; a paragraph that holds
// nothing but the break (a column's spacer) it prints right, so such
// paragraphs keep their break.
void SeparateColumnBreak(CDocxLayoutTarget& target, wml::CParagraph& paragraph);

// The exact line (twips) of a page's anchor paragraph.
inline constexpr int32_t kDocxAnchorLine = 14;

// Revision ids 003B16EC and 009F647A, a new w:pPr with an exact line of 14
// and centred text.
void FormatAnchorParagraph(wml::CParagraph& paragraph);
