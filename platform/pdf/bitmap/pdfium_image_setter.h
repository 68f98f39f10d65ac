#pragma once

// Rebuilding an image XObject from new pixels: the two ways the document
// model re-encodes images. Both replace the stream's dictionary by a fresh
// image dictionary (Type, Subtype, Width, Height, BitsPerComponent,
// ColorSpace or ImageMask, Filter) and its data, then let the image read
// its record again. Entries such as Mask and SMask are not carried over:
// callers that keep them store them again.

#include <cstddef>
#include <cstdint>

class CPdfiumBitmap;
class CPdfiumImage;

// Stores the bitmap's pixels Flate-compressed: 1-bit bitmaps as 1-bit
// gray (Decode [1 0] when the palette is inverted) or a two-colour
// Indexed space, 8-bit ones as gray or Indexed DeviceRGB, colour formats
// as DeviceRGB, CMYK as DeviceCMYK, masks as image masks (1-bit) or gray
// (8-bit). A bitmap with alpha gets an SMask of its alpha when the image
// belongs to a document. False for a null image, an image without stream,
// or when compression fails (the image is then unchanged).
bool PdfiumSetImage(CPdfiumImage* image, const CPdfiumBitmap& bitmap);

// Stores JPEG data as it is, with DCTDecode: Width, Height, the colour
// space (DeviceGray, DeviceRGB or DeviceCMYK, the last with Decode
// [1 0 1 0 1 0 1 0] for Adobe's inverted CMYK) and BitsPerComponent come
// from the data's header. False, with the image unchanged, for data that
// is not JPEG.
bool PdfiumSetJpegImage(CPdfiumImage* image, const uint8_t* data, size_t size);
