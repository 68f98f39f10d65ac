#pragma once

// IDocumentPrivateData: a record that a layer above the platform stores on
// a platform document under a key (1: the engine document; 2: the text
// page model's map of page models, textedit's CTextModelMap, and nothing
// else; 3: the font layer's embedders), so that code holding only the
// platform document can find its own state again. The platform destroys the record
// when it is replaced or when the document goes.

class IDocumentPrivateData {
 public:
  virtual ~IDocumentPrivateData() = default;
};

// Private data keys.
enum DocumentPrivateDataKey : unsigned {
  kEngineDocumentKey = 1,
  kPageArtifactKey = 2,  // CTextModelMap alone
  kFontEmbedderKey = 3,
};
