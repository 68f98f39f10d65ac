/*
 * Adds bookmark markers as repeated children, so several bookmarks can open and close in one
 * container. Start and end are independent calls, and their order among the content calls fixes
 * what the bookmark encloses.
 */
#include "writers/docx/wml/bookmark_content.h"

#include "writers/docx/wml/bookmark.h"

namespace wml {

std::shared_ptr<CBookmarkStart> CBookmarkContent::AddBookmarkStart() {
  return AddElement<CBookmarkStart>("w:bookmarkStart", false);
}

// A null marker, or one without a node, is ignored.
void CBookmarkContent::AppendBookmarkStart(const std::shared_ptr<CBookmarkStart>& bookmark) {
  LinkChildInOrder(bookmark, false);
}

std::shared_ptr<CBookmarkEnd> CBookmarkContent::AddBookmarkEnd() {
  return AddElement<CBookmarkEnd>("w:bookmarkEnd", false);
}

void CBookmarkContent::AppendBookmarkEnd(const std::shared_ptr<CBookmarkEnd>& bookmark) {
  LinkChildInOrder(bookmark, false);
}

}  // namespace wml
