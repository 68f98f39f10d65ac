#pragma once

// CDocxPageDeferrals: what a page built ahead on another thread (see
// CDocxPageBody) leaves to the page's turn because it depends on the pages
// before it: the numbers of its drawing objects, its bookmark, the
// relationships of its pictures and links and the lists of its numbered
// paragraphs in the order the page made them, and the header and footer
// references of a first section the page closed itself. The page is built
// with stand-in values; Settle writes the real ones in place, attribute by
// attribute, so that the page prints as if it had been built at its turn.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/docx/docx_list_info.h"
#include "writers/ooxml/xml_document.h"

class CDocxLayoutTarget;
class CDocxPackage;
class IBinaryStream;
namespace minizpp {
struct HeldFile;
}

class CDocxPageDeferrals {
 public:
  // The page's drawing object `number` (counted from 1 within the page)
  // appears in `node`'s attribute `attribute` as `prefix` and the number.
  void AddShapeNumberUse(XmlNodeRecord* node, const char* attribute, std::string prefix, uint32_t number);
  // The page's bookmark: its start and end elements.
  void AddBookmark(XmlNodeRecord* start, XmlNodeRecord* end);
  // A picture whose bytes `stream` becomes a media part: the shape that
  // names it, its image data element and the node that leaves the page
  // when the picture cannot be stored.
  void AddPicture(std::shared_ptr<IBinaryStream> stream, XmlNodeRecord* shape, XmlNodeRecord* data,
                  XmlNodeRecord* placed);
  // An external link to `target` (already checked and escaped).
  void AddLink(XmlNodeRecord* link, std::wstring target);
  // A list item: `value` is the element whose w:val takes the list's id.
  void AddNumberedList(XmlNodeRecord* value, const NumberedListInfo& info);
  void AddBulletList(XmlNodeRecord* value, const BulletListInfo& info);
  // The page's first section, closed on the page: its header and footer
  // references go in at the turn.
  void AddFirstSection(XmlNodeRecord* section);

  // At the page's turn, on the writer's target (whose page has started and
  // whose running lines are in): every value in page order, in `document`,
  // the document the page was built in. False when a picture could not be
  // stored (it leaves the page, as it would have at its turn).
  bool Settle(CDocxLayoutTarget& target, CDocxPackage& package, CXmlDocument& document, uint32_t pageIndex,
              uint32_t shapeCount);

 private:
  enum class Kind { kShapeNumber, kBookmark, kPicture, kLink, kNumberedList, kBulletList, kFirstSection };
  struct Item {
    Kind kind = Kind::kShapeNumber;
    XmlNodeRecord* node = nullptr;
    XmlNodeRecord* second = nullptr;
    XmlNodeRecord* third = nullptr;
    const char* attribute = nullptr;
    std::string prefix;
    uint32_t number = 0;
    std::shared_ptr<IBinaryStream> stream;
    // A picture in memory, in its held form, instead of `stream`.
    std::shared_ptr<minizpp::HeldFile> held;
    std::wstring target;
    size_t list = 0;
  };
  std::vector<Item> items_;
  std::vector<NumberedListInfo> numbered_;
  std::vector<BulletListInfo> bullets_;
  uint32_t shapeNumbers_ = 0;
};
