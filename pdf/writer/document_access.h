#pragma once

// How the writer reaches a platform document: its trailer and catalog,
// its indirect objects by number, the data of its streams, new and
// replaced indirect objects, and the object numbers an incremental update
// must write. A null document pointer stands for no document; every
// operation then answers its empty result. Views handed out are valid
// while the document lives. Offsets are 64-bit.

#include <cstdint>
#include <memory>
#include <vector>

#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_object.h"

class CPdfiumDocument;
class CStandardSecurityHandler;

// A view on the parser's trailer dictionary; empty without a document or
// without a parser (a document built from nothing).
CWriterObject GetTrailerDict(CPdfiumDocument* document);
// A view on the document's catalog (void when it has none); empty without
// a document.
CWriterObject GetRootDict(CPdfiumDocument* document);
// The offset of the last cross-reference section; 0 without a document or
// parser.
int64_t GetLastXRefOffset(CPdfiumDocument* document);
// The first object number of the classic cross-reference section at the
// last cross-reference offset: the digits of the word after "xref". -1
// without document, parser or file, when that offset is the end of the
// file, or when the section is no classic one.
int32_t GetLastXRefFirstNumber(CPdfiumDocument* document);
// A view on indirect object `number` (loaded through the parser when
// needed); void when there is none; empty without a document.
CWriterObject GetIndirectObject(CPdfiumDocument* document, uint32_t number);
// A source over a buffer holding a copy of the data of stream `number`:
// with `raw` the bytes as stored (decrypted for an encrypted file),
// otherwise also decoded through the stream's filters. Empty without a
// document, for no such object or no stream, or when the data cannot be
// read or decoded. Decoded data that are damaged (a Flate stream cut
// short or malformed) count as data that cannot be decoded, unless
// `damaged` is given: then the source holds what decoded before the damage
// and *damaged is set (it is cleared otherwise).
DataSourceHandle LoadStreamData(CPdfiumDocument* document, uint32_t number, bool raw, bool* damaged = nullptr);
DataSourceHandle LoadFilteredStreamData(CPdfiumDocument* document, uint32_t number, bool* damaged = nullptr);
DataSourceHandle LoadRawStreamData(CPdfiumDocument* document, uint32_t number);
// Adds the handle's resolved object to the object list (an object that
// already has a number keeps it and nothing is added), refreshes the
// handle's number and returns a copy of it; empty without a document,
// for an empty, void or unresolvable handle, or when the object cannot be
// added (a container's element).
CWriterObject AddIndirectObject(CPdfiumDocument* document, const CWriterObject& object);
// Unless the handle already reports `number`, puts its resolved object
// under `number` (destroying an object already there) and marks it
// modified. A free-standing direct object moves in; any other object (an
// element, or an indirect object under another number) is copied in.
void ReplaceIndirectObject(CPdfiumDocument* document, uint32_t number, const CWriterObject& object);
// Puts under `number` a new stream holding everything `source` produces,
// with Length set to its size and no filter; its modified flag stays 0.
// Nothing without a document or when the source cannot be read.
void ReplaceWithStreamObject(CPdfiumDocument* document, uint32_t number, const DataSourceHandle& source);
// The numbers 1 to the last object number, in order, whose object is
// missing or modified, or that the parsed cross-reference marks free while
// an object exists now; empty without a document.
std::shared_ptr<std::vector<uint32_t>> GetUpdateObjects(CPdfiumDocument* document);
// The standard security handler built from the document's trailer; empty
// without a document, when it is not encrypted, or when no security layer
// is wired in.
std::shared_ptr<CStandardSecurityHandler> MakeDocumentSecurityHandler(CPdfiumDocument* document);
// The document pointer itself.
CPdfiumDocument* GetPlatformDocument(CPdfiumDocument* document);
// A new reference (owning handle) to the page dictionary at `index`:
// through the document's engine document when there is one (counting
// pages not marked deleted), otherwise the platform's page list; empty
// without a document or such a page.
CWriterObject GetPageReference(CPdfiumDocument* document, uint32_t index);
// Deletes the page at `index` through the engine document when there is
// one, otherwise through the platform; whether a document was given.
bool DeleteDocumentPage(CPdfiumDocument* document, uint32_t index);
