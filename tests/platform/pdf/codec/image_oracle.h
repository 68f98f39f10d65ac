#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reference data for the image codec tests, asked of qpdf and pdfimages.
namespace vantrel::testing {

// An image of page 1 as `pdfimages -list` lists it.
struct ListedImage {
  int num = -1;     // position in the list; pdfimages names its output after it
  int object = 0;   // object number of the image XObject; 0 when none was found
};

// The first image of page 1 stored with the given encoding ("jpeg", "ccitt", "jpx", ...).
ListedImage FindListedImage(const std::string& pdf, const std::string& encoding);

// The stream's bytes as stored in the file (`qpdf --raw-stream-data`).
std::vector<uint8_t> RawStreamData(const std::string& pdf, int object);

// The image's data as its image decoder receives it: the stored stream with
// a leading ASCII85Decode filter undone (qpdf decodes either all filters or
// none, and the image codecs sit after such a text filter).
std::vector<uint8_t> EncodedImageData(const std::string& pdf, int object);

// The object as qpdf prints it (its dictionary for a stream).
std::string ObjectText(const std::string& pdf, int object);

// Integer value of /Key in a dictionary printed by qpdf; `fallback` when absent.
int DictInt(const std::string& dict, const std::string& key, int fallback);

// True when the dictionary printed by qpdf has `/Key true`.
bool DictBool(const std::string& dict, const std::string& key);

// An 8-bit gray or RGB picture.
struct Picture {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<uint8_t> pixels;  // rows top-down, no padding
};

// Image `num` of page 1 as `pdfimages -png` writes it, expanded to 8 bits per sample.
Picture PdfimagesPicture(const std::string& pdf, int num);

// Image `num` of page 1 as `pdfimages -tiff` writes it: CMYK images keep
// their four channels there (with the image's Decode array applied).
Picture PdfimagesTiffPicture(const std::string& pdf, int num);

// Writes a one-page PDF into the scratch folder showing one image XObject
// (object 5) whose dictionary holds `entries` (Width, Height, Filter, ...)
// and whose stream holds `data`. A non-empty `extra` becomes stream object 6
// (for entries such as "/DecodeParms << /JBIG2Globals 6 0 R >>"). Returns its path.
std::string WriteImagePdf(const std::string& name, const std::string& entries,
                          const std::vector<uint8_t>& data, const std::vector<uint8_t>& extra = {});

}  // namespace vantrel::testing
