#include "tools/vantrel/signed_digest.h"

#include <nettle/md5.h>
#include <nettle/nettle-meta.h>
#include <nettle/sha1.h>
#include <nettle/sha2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// One BER/DER element: its tag and where its content lies in the data.
struct Element {
  uint8_t tag = 0;
  size_t content = 0;     // first content byte
  size_t contentEnd = 0;  // one past the last content byte
  size_t end = 0;         // one past the element (end-of-contents octets included)
};

constexpr int kMaxDepth = 24;

bool ReadElement(const std::vector<uint8_t>& data, size_t at, size_t limit, Element* out, int depth = 0);

// The elements inside `parent`, in order; false when one cannot be read.
bool Children(const std::vector<uint8_t>& data, const Element& parent, std::vector<Element>* out, int depth = 0) {
  out->clear();
  for (size_t at = parent.content; at < parent.contentEnd;) {
    Element child;
    if (!ReadElement(data, at, parent.contentEnd, &child, depth + 1)) return false;
    out->push_back(child);
    at = child.end;
  }
  return true;
}

// Reads the element at `at`, which must end by `limit`. Indefinite lengths
// (BER, as some signers write) are followed through their children.
bool ReadElement(const std::vector<uint8_t>& data, size_t at, size_t limit, Element* out, int depth) {
  if (depth > kMaxDepth || at + 2 > limit) return false;
  out->tag = data[at];
  if ((out->tag & 0x1F) == 0x1F) return false;  // no tag this check reads has a long form
  const uint8_t first = data[at + 1];
  size_t pos = at + 2;
  if (first == 0x80) {
    if (!(out->tag & 0x20)) return false;
    out->content = pos;
    while (true) {
      if (pos + 2 > limit) return false;
      if (data[pos] == 0 && data[pos + 1] == 0) {
        out->contentEnd = pos;
        out->end = pos + 2;
        return true;
      }
      Element child;
      if (!ReadElement(data, pos, limit, &child, depth + 1)) return false;
      pos = child.end;
    }
  }
  size_t length = first;
  if (first & 0x80) {
    const size_t bytes = first & 0x7F;
    if (bytes > 4 || pos + bytes > limit) return false;
    length = 0;
    for (size_t i = 0; i < bytes; ++i) length = (length << 8) | data[pos++];
  }
  if (length > limit - pos) return false;
  out->content = pos;
  out->contentEnd = pos + length;
  out->end = pos + length;
  return true;
}

bool IsOid(const std::vector<uint8_t>& data, const Element& element, const std::vector<uint8_t>& oid) {
  return element.tag == 0x06 && element.contentEnd - element.content == oid.size() &&
         std::memcmp(data.data() + element.content, oid.data(), oid.size()) == 0;
}

// The content bytes of an OCTET STRING, also in its constructed BER form.
bool OctetString(const std::vector<uint8_t>& data, const Element& element, std::vector<uint8_t>* out) {
  if (element.tag == 0x04) {
    out->insert(out->end(), data.begin() + static_cast<ptrdiff_t>(element.content),
                data.begin() + static_cast<ptrdiff_t>(element.contentEnd));
    return true;
  }
  if (element.tag != 0x24) return false;
  std::vector<Element> parts;
  if (!Children(data, element, &parts)) return false;
  for (const Element& part : parts) {
    if (!OctetString(data, part, out)) return false;
  }
  return true;
}

struct Algorithm {
  std::vector<uint8_t> oid;
  const nettle_hash* hash;
  const char* name;
};

const Algorithm* FindAlgorithm(const std::vector<uint8_t>& data, const Element& oid) {
  static const Algorithm algorithms[] = {
      {{0x2B, 0x0E, 0x03, 0x02, 0x1A}, &nettle_sha1, "SHA-1"},
      {{0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x01}, &nettle_sha256, "SHA-256"},
      {{0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x02}, &nettle_sha384, "SHA-384"},
      {{0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x03}, &nettle_sha512, "SHA-512"},
      {{0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x04}, &nettle_sha224, "SHA-224"},
      {{0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x02, 0x05}, &nettle_md5, "MD5"},
  };
  for (const Algorithm& algorithm : algorithms) {
    if (IsOid(data, oid, algorithm.oid)) return &algorithm;
  }
  return nullptr;
}

// What the signature value records: the digest algorithm and the digest of
// the signed bytes (the messageDigest attribute, or for adbe.pkcs7.sha1 the
// encapsulated SHA-1 digest).
struct Recorded {
  const Algorithm* algorithm = nullptr;
  std::vector<uint8_t> digest;
};

bool ReadRecorded(const std::vector<uint8_t>& data, bool encapsulatedSha1, Recorded* out, std::string* why) {
  static const std::vector<uint8_t> kSignedData = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x07, 0x02};
  static const std::vector<uint8_t> kMessageDigest = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x09, 0x04};
  *why = "the signature value is no CMS SignedData this host reads";
  Element info;
  if (!ReadElement(data, 0, data.size(), &info) || info.tag != 0x30) return false;
  std::vector<Element> parts;
  if (!Children(data, info, &parts) || parts.size() < 2 || !IsOid(data, parts[0], kSignedData) || parts[1].tag != 0xA0)
    return false;
  std::vector<Element> wrapped;
  if (!Children(data, parts[1], &wrapped) || wrapped.size() != 1 || wrapped[0].tag != 0x30) return false;
  std::vector<Element> signedData;
  if (!Children(data, wrapped[0], &signedData) || signedData.size() < 4) return false;
  const Element& encapsulated = signedData[2];
  const Element& signerInfos = signedData.back();
  std::vector<Element> signers;
  if (signerInfos.tag != 0x31 || !Children(data, signerInfos, &signers) || signers.empty()) return false;
  if (signers.size() != 1) {
    *why = "the signature value holds " + std::to_string(signers.size()) + " signers";
    return false;
  }
  std::vector<Element> signer;
  if (signers[0].tag != 0x30 || !Children(data, signers[0], &signer) || signer.size() < 5) return false;
  std::vector<Element> digestAlgorithm;
  if (signer[2].tag != 0x30 || !Children(data, signer[2], &digestAlgorithm) || digestAlgorithm.empty()) return false;
  out->algorithm = FindAlgorithm(data, digestAlgorithm[0]);
  if (!out->algorithm) {
    *why = "the signature value uses a digest algorithm this host does not know";
    return false;
  }
  if (signer[3].tag != 0xA0) {
    *why = "the signature value has no signed attributes; only its signature value holds the digest";
    return false;
  }
  std::vector<Element> attributes;
  if (!Children(data, signer[3], &attributes)) return false;
  std::vector<uint8_t> messageDigest;
  bool found = false;
  for (const Element& attribute : attributes) {
    std::vector<Element> fields;
    if (attribute.tag != 0x30 || !Children(data, attribute, &fields) || fields.size() != 2) return false;
    if (!IsOid(data, fields[0], kMessageDigest)) continue;
    std::vector<Element> values;
    if (fields[1].tag != 0x31 || !Children(data, fields[1], &values) || values.size() != 1 ||
        !OctetString(data, values[0], &messageDigest))
      return false;
    found = true;
  }
  if (!found) {
    *why = "the signature value's signed attributes hold no message digest";
    return false;
  }
  if (!encapsulatedSha1) {
    out->digest = messageDigest;
    return true;
  }
  // adbe.pkcs7.sha1: the signed content is the SHA-1 digest of the signed
  // bytes, and the message digest is that of the content.
  std::vector<Element> content;
  std::vector<Element> holder;
  std::vector<uint8_t> inner;
  if (encapsulated.tag != 0x30 || !Children(data, encapsulated, &content) || content.size() != 2 ||
      content[1].tag != 0xA0 || !Children(data, content[1], &holder) || holder.size() != 1 ||
      !OctetString(data, holder[0], &inner))
    return false;
  std::vector<uint8_t> check(out->algorithm->hash->digest_size);
  std::unique_ptr<uint8_t[]> context(new uint8_t[out->algorithm->hash->context_size]);
  out->algorithm->hash->init(context.get());
  out->algorithm->hash->update(context.get(), inner.size(), inner.data());
  out->algorithm->hash->digest(context.get(), check.size(), check.data());
  static const Algorithm kSha1 = {{}, &nettle_sha1, "SHA-1"};
  out->algorithm = &kSha1;
  // A content whose message digest does not hold was changed: no digest
  // of the signed bytes matches an empty one.
  if (check == messageDigest) out->digest = inner;
  return true;
}

int64_t FileSize(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<int64_t>(info.st_size);
}

// The digest of the file's bytes in the ranges; false when a range lies
// outside the file or the file cannot be read.
bool DigestRanges(const std::string& path, const std::vector<int64_t>& byteRange, const nettle_hash* hash,
                  std::vector<uint8_t>* out) {
  const int64_t size = FileSize(path);
  if (size < 0) return false;
  for (size_t i = 0; i + 1 < byteRange.size(); i += 2) {
    if (byteRange[i] < 0 || byteRange[i + 1] < 0 || byteRange[i] > size || byteRange[i + 1] > size - byteRange[i])
      return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return false;
  std::unique_ptr<uint8_t[]> context(new uint8_t[hash->context_size]);
  hash->init(context.get());
  std::vector<uint8_t> buffer(1 << 16);
  for (size_t i = 0; i + 1 < byteRange.size(); i += 2) {
    if (fseeko(file.get(), static_cast<off_t>(byteRange[i]), SEEK_SET) != 0) return false;
    for (int64_t left = byteRange[i + 1]; left > 0;) {
      const size_t want = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
      if (std::fread(buffer.data(), 1, want, file.get()) != want) return false;
      hash->update(context.get(), want, buffer.data());
      left -= static_cast<int64_t>(want);
    }
  }
  out->assign(hash->digest_size, 0);
  hash->digest(context.get(), out->size(), out->data());
  return true;
}

}  // namespace

SignedDigestCheck CheckSignedDigest(const std::string& path, const std::vector<int64_t>& byteRange,
                                    const std::vector<uint8_t>& contents, const std::string& subFilter) {
  SignedDigestCheck check;
  if (byteRange.empty() || byteRange.size() % 2 != 0) {
    check.detail = "its ByteRange holds no pairs of numbers";
    return check;
  }
  if (subFilter != "adbe.pkcs7.detached" && subFilter != "ETSI.CAdES.detached" && subFilter != "adbe.pkcs7.sha1") {
    check.detail = "values of the kind " + (subFilter.empty() ? std::string("(none)") : subFilter) +
                   " are not read by this host";
    return check;
  }
  Recorded recorded;
  if (!ReadRecorded(contents, subFilter == "adbe.pkcs7.sha1", &recorded, &check.detail)) return check;
  std::vector<uint8_t> digest;
  if (!DigestRanges(path, byteRange, recorded.algorithm->hash, &digest)) {
    check.result = SignedDigestCheck::Result::kMismatch;
    check.detail = "its ByteRange reaches outside the file";
    return check;
  }
  check.detail = recorded.algorithm->name;
  check.result = digest == recorded.digest ? SignedDigestCheck::Result::kMatches : SignedDigestCheck::Result::kMismatch;
  return check;
}

bool CoversWholeFile(const std::string& path, const std::vector<int64_t>& byteRange) {
  const int64_t size = FileSize(path);
  if (size < 0 || byteRange.size() != 4 || byteRange[0] != 0) return false;
  return byteRange[2] >= byteRange[1] && byteRange[3] >= 0 && byteRange[2] + byteRange[3] == size;
}
