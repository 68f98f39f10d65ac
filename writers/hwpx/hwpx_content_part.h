#pragma once

// CHwpxContentPart: "Contents/content.hpf", the package description with
// its metadata, the manifest of the parts and pictures, and the reading
// order.

#include <string>
#include <string_view>

#include "writers/hwpx/hwpx_xml_part.h"

struct CDocumentProperties;

namespace hwpx {

class CHwpxContentPart : public CHwpxXmlPart {
 public:
  CHwpxContentPart();
  // Metadata (empty title, "ko", six meta entries with empty content), the
  // manifest's three parts and the spine.
  void Fill();
  // One entry of the manifest; an embedded file also gets isEmbeded 1.
  void AddItem(std::string_view id, std::string_view href, std::string_view mediaType, bool embedded);
  // The title, the creator (the author), subject, keywords and the two
  // dates of `properties` where they are set; what is not set stays empty.
  void SetProperties(const CDocumentProperties& properties);

 private:
  owpml::CElement title_;
  owpml::CElement creator_;
  owpml::CElement subject_;
  owpml::CElement keyword_;
  owpml::CElement created_;
  owpml::CElement modified_;
  owpml::CElement manifest_;
};

}  // namespace hwpx
