#include "writers/docx/docx_page_deferrals.h"

#include <rapidxml/rapidxml.hpp>
#include <string_view>

#include "api/binary_stream.h"
#include "api/held_bytes_stream.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_numbering_part.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/limits.h"
#include "writers/docx/wml/section_properties.h"
#include "writers/ooxml/number_text.h"
#include "writers/ooxml/opc_relationships.h"

namespace {

// Gives `node`'s attribute `name` the value `value` where it stands, so the
// attributes keep their order.
void SetValueInPlace(CXmlDocument& document, XmlNodeRecord* node, std::string_view name, std::string_view value) {
  if (!node) return;
  for (XmlAttributeRecord* attribute = node->first_attribute(); attribute; attribute = attribute->next_attribute()) {
    if (std::string_view(attribute->name(), attribute->name_size()) == name) {
      // RapidXML stores only a pointer and a length, so the text is copied into the document's
      // memory; callers pass temporary strings.
      attribute->value(document.CopyText(value), value.size());
      return;
    }
  }
}

}  // namespace

void CDocxPageDeferrals::AddShapeNumberUse(XmlNodeRecord* node, const char* attribute, std::string prefix,
                                           uint32_t number) {
  if (!node) return;
  Item item;
  item.kind = Kind::kShapeNumber;
  item.node = node;
  // Only the pointer is kept, so the attribute name must live until Settle; a string literal does.
  item.attribute = attribute;
  item.prefix = std::move(prefix);
  item.number = number;
  items_.push_back(std::move(item));
}

void CDocxPageDeferrals::AddBookmark(XmlNodeRecord* start, XmlNodeRecord* end) {
  Item item;
  item.kind = Kind::kBookmark;
  item.node = start;
  item.second = end;
  items_.push_back(std::move(item));
}

void CDocxPageDeferrals::AddPicture(std::shared_ptr<IBinaryStream> stream, XmlNodeRecord* shape, XmlNodeRecord* data,
                                    XmlNodeRecord* placed) {
  Item item;
  item.kind = Kind::kPicture;
  item.node = shape;
  item.second = data;
  item.third = placed;
  // Bytes in memory are deflated here, on the thread that builds the page,
  // rather than by the save.
  if (auto* held = dynamic_cast<CHeldBytesStream*>(stream.get())) {
    item.held = CDocxPackage::HeldImageOf(*held);
  } else {
    // A null stream also ends up here and is still recorded, so that Settle counts the picture as
    // not stored.
    item.stream = std::move(stream);
  }
  items_.push_back(std::move(item));
}

void CDocxPageDeferrals::AddLink(XmlNodeRecord* link, std::wstring target) {
  Item item;
  item.kind = Kind::kLink;
  item.node = link;
  item.target = std::move(target);
  items_.push_back(std::move(item));
}

void CDocxPageDeferrals::AddNumberedList(XmlNodeRecord* value, const NumberedListInfo& info) {
  Item item;
  item.kind = Kind::kNumberedList;
  item.node = value;
  // The index is taken before the push: the first numbered list gets 0, the second 1. Bullets are
  // counted separately in their own vector.
  item.list = numbered_.size();
  numbered_.push_back(info);
  items_.push_back(std::move(item));
}

void CDocxPageDeferrals::AddBulletList(XmlNodeRecord* value, const BulletListInfo& info) {
  Item item;
  item.kind = Kind::kBulletList;
  item.node = value;
  item.list = bullets_.size();
  bullets_.push_back(info);
  items_.push_back(std::move(item));
}

void CDocxPageDeferrals::AddFirstSection(XmlNodeRecord* section) {
  Item item;
  item.kind = Kind::kFirstSection;
  item.node = section;
  items_.push_back(std::move(item));
}

bool CDocxPageDeferrals::Settle(CDocxLayoutTarget& target, CDocxPackage& package, CXmlDocument& document,
                                uint32_t pageIndex, uint32_t shapeCount) {
  bool stored = true;
  // The base is read before the counter moves past this page's shapes. With a base of 7, the
  // page's shape 2 becomes 9.
  const uint32_t shapeBase = target.GetShapeCounter();
  target.AdvanceShapeCounter(shapeCount);
  auto part = package.GetDocumentPart();
  auto relationships = part ? part->GetRelationships() : nullptr;
  // List order matters: pictures, links and lists ask for their ids as they come up, so another
  // order would hand out different ones.
  for (Item& item : items_) {
    switch (item.kind) {
      case Kind::kShapeNumber:
        SetValueInPlace(document, item.node, item.attribute, item.prefix + UIntToString(shapeBase + item.number));
        break;
      case Kind::kBookmark: {
        // The start and end elements must carry the same id, since that is how WordprocessingML
        // pairs them.
        const std::string id = Int64ToString(static_cast<int32_t>(pageIndex));
        SetValueInPlace(document, item.node, "w:name", "_bookmark" + UIntToString(pageIndex));
        SetValueInPlace(document, item.node, "w:id", id);
        SetValueInPlace(document, item.second, "w:id", id);
        break;
      }
      case Kind::kPicture: {
        // A number of 0 means failure, including an item with neither held bytes nor a stream.
        const uint64_t number =
            item.held     ? package.AddHeldImage(item.held, docx_limits::kMaxPictureBytes)
            : item.stream ? package.AddScratchImage(*item.stream, docx_limits::kMaxPictureBytes)
                          : 0;
        // The item's hold on the bytes ends here, before the next picture is handled, rather than
        // when the list is cleared.
        item.stream.reset();
        item.held.reset();
        if (number == 0) {
          UnlinkNode(CXmlNode(&document, item.third));
          stored = false;
          // This leaves only the switch: the remaining items are still settled, and the failure is
          // reported through the return value.
          break;
        }
        const std::string relationship = "rId" + ULongToString(number);
        SetValueInPlace(document, item.node, "id", "image" + relationship);
        SetValueInPlace(document, item.second, "r:id", relationship);
        break;
      }
      case Kind::kLink: {
        const uint64_t number = relationships ? relationships->WriteRelationship(item.target) : 0;
        if (number == 0) {
          // A link that cannot be made leaves its runs in its place.
          UnwrapNode(item.node);
        } else {
          SetValueInPlace(document, item.node, "r:id", "rId" + ULongToString(number));
        }
        break;
      }
      case Kind::kNumberedList:
      case Kind::kBulletList: {
        auto numbering = package.GetOrCreateNumberingPart();
        uint32_t id = 0;
        if (numbering) {
          id = item.kind == Kind::kNumberedList ? numbering->AddNumberedList(numbered_[item.list])
                                                : numbering->AddBulletList(bullets_[item.list]);
        }
        // Without a numbering part the id stays 0, which in WordprocessingML means the paragraph
        // has no numbering.
        SetValueInPlace(document, item.node, "w:val", UIntToString(id));
        break;
      }
      case Kind::kFirstSection: {
        // Wraps the section element already in the page, so the references are added to it and no
        // new section is made.
        wml::CSectionProperties section(&document, item.node);
        target.ApplyPageReferences(section, true);
        break;
      }
    }
  }
  items_.clear();
  return stored;
}
