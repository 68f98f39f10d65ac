#pragma once

// CBitmapDumpFile: the page bitmaps a layout context dumps into its debug
// folder, saved as BMP under the same few names page after page. The file
// always ends with exactly the bytes image::Save writes. A file written
// whole stays open and mapped into memory; while it is still the file under
// its name as this process left it (same device, inode, length and
// modification time) and the new image has the old one's size and
// resolution, only the rows that are not white in both images are copied
// into the mapping again: the white rows, most of a page, are already
// there, and no write call or fresh block is needed. The renderer says
// which rows it left white; without that list the file is written whole.
// Saves of different names (the lanes' own folders) write side by side;
// a name is saved by one thread at a time.

#include <cstdint>
#include <string>
#include <vector>

namespace image {
class PixelImage;
}

class CBitmapDumpFile {
 public:
  // Saves `picture` as BMP at `path`. `whiteRows` holds one entry per row
  // of a plain 24-bit top-down picture, top row first, non-zero for a row
  // whose bytes (padding too) are all 0xFF; any other list, empty say,
  // writes the file whole. False when the file cannot be written.
  static bool Save(const image::PixelImage& picture, const std::string& path, const std::vector<uint8_t>& whiteRows);
  // Forgets every file written and lets go of it (the next save of a name
  // writes it whole).
  static void Forget();
  // Lets go of the files kept open whose names are gone (their folder
  // removed), so that their blocks are freed now, on the calling thread.
  static void ForgetRemoved();
};
