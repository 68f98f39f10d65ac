#pragma once

// EncodeImageStream: stores a bitmap back into an image XObject's stream
// in one of the seven encodings of ImageCompression and fixes the image
// dictionary to match.

#include <cstdint>

class CPdfiumBitmap;
class CPdfiumImage;

enum ImageCompression : uint32_t {
  kImageCompressionAutomatic = 0,
  kImageCompressionJpeg2000 = 1,
  kImageCompressionJpeg = 2,
  kImageCompressionFlate = 3,
  kImageCompressionJbig2 = 4,
  kImageCompressionUnchanged = 5,
  kImageCompressionCcittG4 = 6,
  kImageCompressionRunLength = 7,
};

// Stores `bitmap` (the image's decoded pixels, possibly resampled:
// `resized` says its size differs from the stored image's) into `image`'s
// stream with `compression`; `quality` is the JPEG quality (other
// encoders ignore it). With `onlyIfSmaller` the stream changes only when
// the new data is smaller than the stored data. The bitmap may be
// converted in place to a format the encoding takes. Image masks stay
// image masks: JPEG, JPEG 2000 and Flate leave them as they are, and the
// bilevel encodings keep their Decode. False without image or bitmap, and
// where a CCITT, JBIG2 or RunLength encoding could not be stored.
// *stored (may be null) tells whether the stream was replaced.
bool EncodeImageStream(CPdfiumImage* image, CPdfiumBitmap* bitmap, bool resized, bool onlyIfSmaller,
                       uint32_t compression, float quality, bool* stored = nullptr);
