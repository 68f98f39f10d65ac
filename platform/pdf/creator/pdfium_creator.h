#pragma once

// CPdfiumCreator: the platform's document writer. It saves a document in
// full (header, every object in use, one cross-reference section) or as an
// incremental update appended to the file the document was read from
// (the objects changed, added or freed since loading), with classic
// cross-reference tables or cross-reference streams, optionally packing
// objects into object streams, and encrypting with the document's own
// security or a new standard security set-up.
//
// Use: make one creator per save, set the security when it is to change,
// Start on a file writer, then call Continue until it returns 0 (done) or
// -1 (failed). A failed save never reports success. An incremental update
// is gathered aside and reaches the writer only once complete, so a failure
// leaves the writer as it was after the copy of the original bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/creator/cross_ref_writer.h"
#include "platform/pdf/creator/object_stream_writer.h"
#include "platform/pdf/security/pdfium_creator_security.h"
#include "platform/pdf/security/secure_memory.h"

class CPdfiumCreatorOutput;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumObject;
class CPdfiumObjectWriter;
class CPdfiumParser;
class CPdfiumSecurityHandler;
class CPdfiumStream;
class IPdfiumFileWrite;
class IPdfiumPause;

// Creator flags, combined by the caller.
// Append an update to the loaded file.
inline constexpr uint32_t kPdfiumCreatorIncremental = 1;
// Write objects from the object model; never copy the loaded file's bytes.
inline constexpr uint32_t kPdfiumCreatorNoSourceCopy = 2;
// Continue returns when the pause asks.
inline constexpr uint32_t kPdfiumCreatorProgressive = 4;
// Pack objects into object streams, with a cross-reference stream.
inline constexpr uint32_t kPdfiumCreatorObjectStreams = 8;

class CPdfiumCreator {
 public:
  // Objects packed into one object stream, and objects written per step.
  static constexpr size_t kObjectsPerStream = 100;
  static constexpr size_t kObjectsPerStep = 100;

  // A writer for `document` (not owned; it must outlive the creator). Its
  // security starts as the loaded file's own.
  explicit CPdfiumCreator(CPdfiumDocument* document);
  ~CPdfiumCreator();
  CPdfiumCreator(const CPdfiumCreator&) = delete;
  CPdfiumCreator& operator=(const CPdfiumCreator&) = delete;

  // A new standard security set-up (cipher 1 RC4, 2 AES, 3 AES with
  // revision 6 for keys above 16 bytes, 4 RC4 through a crypt filter; key length in bytes; P; the
  // EncryptMetadata flag). False when it could not be made (no random
  // bytes); Start then fails rather than write the document unprotected.
  bool SetStandardSecurity(const uint8_t* ownerPassword, uint32_t ownerLength, const uint8_t* userPassword,
                           uint32_t userLength, int32_t cipher, int32_t keyLength, uint32_t permissions,
                           uint32_t encryptMetadata);
  // New passwords, permissions and EncryptMetadata for an AES-256 (R 5 or
  // 6) set-up, keeping the document's file key (in an update the bytes
  // already in the file stay readable). Without a set-up it is
  // SetStandardSecurity. A set-up below R 5 is kept as it is, passwords
  // included, and the answer is false. Otherwise the renewal is made when
  // the save starts (true: it was taken; a renewal that then fails makes
  // Start fail).
  bool RenewStandardSecurity(const uint8_t* ownerPassword, uint32_t ownerLength, const uint8_t* userPassword,
                             uint32_t userLength, int32_t cipher, int32_t keyLength, uint32_t permissions,
                             uint32_t encryptMetadata);
  // Drops the security this creator made and installs the given handler and
  // Encrypt dictionary (not owned). With (null, null, 0) the document is
  // written without encryption.
  void ResetSecurity(const CPdfiumSecurityHandler* handler, CPdfiumDictionary* encryptDict, uint32_t encryptMetadata);

  // Prepares a save into `writer` (not owned; it must outlive the save) with
  // the creator flags above (an update of a repaired file becomes a full
  // save: see IsUpdateWrittenInFull). False without document or writer, for an
  // incremental save of a document that was not read from a file, when the
  // security set-up failed or the loaded file's security cannot encrypt,
  // and when no random identifier could be drawn.
  bool Start(IPdfiumFileWrite* writer, uint32_t flags);
  // Runs the save: the header (or the copy of the original bytes), the
  // objects in steps of kObjectsPerStep, then the cross-reference section
  // and trailer. With the progressive flag the pause is asked between
  // steps. Returns 0 when done, 1 when paused, -1 when the save failed (and
  // every later call returns the same).
  int Continue(IPdfiumPause* pause);

  // The security set-up that the save uses.
  const CPdfiumCreatorSecurity& GetSecurity() const { return security_; }
  // After Start: the version written in the header (10 x major + minor),
  // and whether object streams and a cross-reference stream are written.
  int GetOutputVersion() const { return version_; }
  bool WritesObjectStreams() const { return objectStreams_; }
  bool WritesCrossRefStream() const { return xrefStream_; }
  // After Start: true when an update was asked for but the loaded file's
  // cross-reference was rebuilt, or its header does not start it, so the
  // save writes the whole file (after whatever the writer already holds)
  // instead of appending.
  bool IsUpdateWrittenInFull() const { return updateWrittenInFull_; }
  // After a finished save: the file offset of the section written.
  int64_t GetSavedXRefOffset() const { return xrefOffset_; }

 private:
  enum class Stage { kIdle, kHeader, kObjects, kCrossRef, kDone, kFailed };
  // How far the security to write differs from the loaded file's.
  enum class SecurityChange { kNone, kDictionaryOnly, kKey };
  // What copying an object's bytes from the file came to.
  enum class CopyResult { kCopied, kSkip, kNotCopied, kFailed };
  struct PendingRenewal {
    CPdfiumSecretBytes ownerPassword;
    CPdfiumSecretBytes userPassword;
    PdfiumCreatorSecurityOptions options;
  };

  PdfiumCreatorSecurityOptions MakeOptions(const uint8_t* ownerPassword, uint32_t ownerLength,
                                           const uint8_t* userPassword, uint32_t userLength, int32_t cipher,
                                           int32_t keyLength, uint32_t permissions, uint32_t encryptMetadata) const;
  bool ApplyPendingRenewal();
  SecurityChange GetSecurityChange() const;
  bool PrepareIdentifiers();
  // The numbers to write: every object in use (full saves, and updates
  // whose file key changes), or the objects an update must write.
  void CollectInUse();
  void CollectIncremental(SecurityChange change);
  // Free entries of an update.
  void CollectFreed();
  int ComputeVersion() const;

  bool Step();
  bool WriteHeader();
  bool CopySourceFile();
  bool WriteObjectBatch();
  bool WriteOneObject(uint32_t objNum);
  bool WriteParsedObject(const CPdfiumObject& object, uint32_t objNum, uint32_t gen);
  CopyResult CopyObjectBytes(uint32_t objNum);
  // True when the Length written in the file for the stream at
  // `objectOffset` gives its stored size.
  bool StoredLengthMatches(const CPdfiumStream& stream, int64_t objectOffset, uint32_t objNum);
  bool FlushObjectStream();
  bool WriteCrossRef();
  std::string TrailerEntries(uint32_t size) const;
  uint32_t NewObjectNumber();

  CPdfiumDocument* document_;
  CPdfiumParser* parser_;
  const CPdfiumSecurityHandler* sourceHandler_ = nullptr;
  CPdfiumDictionary* sourceEncryptDict_ = nullptr;
  uint32_t sourceEncryptNum_ = 0;
  // The loaded file is encrypted, but no handler able to encrypt was found.
  bool sourceSecurityUnusable_ = false;

  CPdfiumCreatorSecurity security_;
  bool securityFailed_ = false;
  std::unique_ptr<PendingRenewal> pendingRenewal_;
  bool renewedKeepingKey_ = false;

  IPdfiumFileWrite* writer_ = nullptr;
  uint32_t flags_ = 0;
  bool incremental_ = false;
  bool updateWrittenInFull_ = false;
  bool copySourceFile_ = false;
  bool copyObjects_ = false;
  bool objectStreams_ = false;
  bool xrefStream_ = false;
  int version_ = 0;
  Stage stage_ = Stage::kIdle;

  std::unique_ptr<CPdfiumCreatorOutput> output_;
  std::unique_ptr<CPdfiumObjectWriter> objectWriter_;
  const CPdfiumSecurityHandler* crypto_ = nullptr;
  uint32_t encryptNum_ = 0;
  // The ADBE extension level the catalog is written with (AES-256); 0 for
  // none.
  int extensionLevel_ = 0;
  std::string fileId0_;
  std::string fileId1_;

  std::vector<uint32_t> numbers_;
  size_t nextIndex_ = 0;
  uint32_t nextNewNumber_ = 0;
  CPdfiumCrossRefWriter xref_;
  CPdfiumObjectStreamWriter objectStream_{kObjectsPerStream};
  uint32_t objectStreamNum_ = 0;
  int64_t xrefOffset_ = 0;
};
