#pragma once

// The platform interactive form behind an engine document's form model,
// for the page operations, the page copier and the field copy.

class CEngineDocument;
class CPdfiumInterForm;

// The platform form of the form model of `document` (the model is made
// when missing); null without a document, model or form.
CPdfiumInterForm* GetDocumentInterForm(CEngineDocument* document);
