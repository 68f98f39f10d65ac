#include "writers/hwpx/hwpx_section_part.h"

namespace hwpx {

CHwpxSectionPart::CHwpxSectionPart() : CHwpxXmlPart(L"/Contents/", L"section0.xml", "hs:sec", true) {}

}  // namespace hwpx
