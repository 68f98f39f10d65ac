#pragma once

// WriterCapabilities: what a writer needs of the conversion driver around
// its pages, which the driver asks once per decision through
// IWriterCapabilities in place of telling the writers apart by their
// document object codes. Every writer of the library answers it (see
// CPropertyWriterBase); a writer made elsewhere that does not is run with
// NoWriterCapabilities(). Not a slot of any interface a host sees.

#include <cstdint>

struct WriterCapabilities {
  // The writer names its words' fonts from the installed-font catalogue,
  // which the driver then builds beside the document's load.
  bool namesInstalledFonts = false;
  // The writer's pages are drawn, for page images or the pictures cut from
  // them: the driver opens the drawing library beside the document's load.
  bool drawsPages = false;
  // The writer has header and footer parts: the driver looks for the
  // document's running heads and page numbers before the pages.
  bool writesRunningLines = false;
  // The PageImageType code in which the layout lanes encode the pages'
  // pictures for the writer; -1 leaves them unencoded.
  int32_t encodePicturesAs = -1;

  // A writer of documents: fonts from the catalogue and its pages drawn,
  // their pictures encoded as `picturesAs` (-1 for none); `runningLines`
  // for one with header and footer parts.
  static WriterCapabilities Document(int32_t picturesAs = -1, bool runningLines = false) {
    WriterCapabilities needs;
    needs.namesInstalledFonts = true;
    needs.drawsPages = true;
    needs.writesRunningLines = runningLines;
    needs.encodePicturesAs = picturesAs;
    return needs;
  }
};

// The answer of a writer that does not say what it needs.
inline WriterCapabilities NoWriterCapabilities() { return WriterCapabilities(); }

class IWriterCapabilities {
 public:
  // What the writer needs now (the picture type may follow a setting made
  // on the writer before the conversion).
  virtual WriterCapabilities Capabilities() = 0;

 protected:
  ~IWriterCapabilities() = default;
};
