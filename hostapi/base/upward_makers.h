#pragma once

// The two objects that public objects low in the floor hand out although
// the classes that make them sit above them: a form XObject's text page
// (the text model is built over page objects) and the page object of a
// stamp preview's private page (the public page hands out stamps). lib/
// sets both once, before the factory is used.

#include <memory>

class CEngineDocument;
class CEnginePage;
class CPdfiumForm;
class IPdfPage;
class IPdfTextPage;

struct UpwardMakers {
  // Form XObject slot 20: the text page of the form's content.
  IPdfTextPage* (*createFormTextPage)(CEngineDocument* document, CPdfiumForm* form) = nullptr;
  // A new public page (count 1) over an engine page of `document`; null
  // with the last error set when it cannot be allocated.
  IPdfPage* (*createPage)(CEngineDocument* document, std::shared_ptr<CEnginePage> page) = nullptr;
};

void SetUpwardMakers(const UpwardMakers& makers);
const UpwardMakers& GetUpwardMakers();
