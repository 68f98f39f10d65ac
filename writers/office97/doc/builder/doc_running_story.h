#pragma once

// The header document's story of one running paragraph (a page's header or
// footer): the paragraph's runs in the words' fonts, sizes and colours,
// tabs to its stops, on one exact line without spacing; a framed paragraph
// (a footer) stands in a frame at its place on the page, ended by a
// hairline paragraph of the story's own flow. Without a paragraph, the
// story holds an empty hairline paragraph, so that the page shows no
// running line of that kind rather than the one before (readers take a
// story of its closing mark alone for none).

#include <memory>

#include "layout/export/running_paragraph.h"

namespace doc97 {

class CWordFile;
class WordDocumentProperties;

std::shared_ptr<WordDocumentProperties> MakeDocRunningStory(const std::shared_ptr<CWordFile>& file,
                                                            const RunningParagraph* paragraph);

}  // namespace doc97
