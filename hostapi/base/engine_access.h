#pragma once

// The engine objects behind the library's own document and page objects,
// for the public objects that work on a document or page a host hands
// them. Both answer through the objects' private ids, so any other object
// gives null.

class CEngineDocument;
class CEnginePage;
class IPdfUnknown;

// The engine document of a public document; null for a null pointer or an
// object that refuses the id.
CEngineDocument* GetEngineDocumentWrapper(IPdfUnknown* document);

// The engine page of a public page (no reference added); null for a null
// pointer or another object.
CEnginePage* GetEnginePage(IPdfUnknown* page);
