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

// The exact line (twips) of a page's anchor paragraph.
inline constexpr int32_t kDocxAnchorLine = 14;

// Revision ids 003B16EC and 009F647A, a new w:pPr with an exact line of 14
// and centred text.
void FormatAnchorParagraph(wml::CParagraph& paragraph);
