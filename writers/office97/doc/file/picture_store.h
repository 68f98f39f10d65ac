#pragma once

// Pictures as picture store entries: a JPEG's bytes become an FBSE that
// embeds a JPEG BLIP named by the MD4 digest of the bytes, and a shape
// gets the picture-frame type and the picture properties.

#include <cstdint>
#include <memory>

#include "api/binary_stream.h"
#include "writers/office97/doc/file/doc_picture_info.h"
#include "writers/office97/officeart/dgg_container.h"
#include "writers/office97/officeart/fopt_complex_part.h"
#include "writers/office97/officeart/sp_container.h"

namespace doc97 {

// The FBSE holding the stream's bytes as its BLIP; empty without a stream,
// for an empty stream and when the bytes cannot all be read.
std::shared_ptr<officeart::CFbse> MakeJpegFbse(const std::shared_ptr<IBinaryStream>& picture);
// The picture frame type and the pib, pibFlags, pibName, no outline and
// dhgt properties.
void SetPictureShapeProperties(officeart::CSpContainerData& shape, const CDocPictureInfo& picture, uint32_t pib);
// A fresh string part for `id` in the place of the last entry's part, or
// appended with a new complex entry.
std::shared_ptr<officeart::CFoptUnicodeStringPart> EnsureFoptUnicodeStringProperty(
    officeart::CFoptPropertyList& list, uint16_t id);
// Sets bits 16 up to `lastBit` of the new value to 0 and then `set`.
void SetBooleanProperties(officeart::CFoptPropertyList& list, uint16_t id, int lastBit, uint32_t set);
void SetPlainProperty(officeart::CFoptPropertyList& list, uint16_t id, uint32_t value);

}  // namespace doc97
