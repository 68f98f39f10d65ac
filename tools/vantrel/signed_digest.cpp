/*
 * Checks one signature value against the file it belongs to. CheckSignedDigest turns away the
 * formats it cannot read, then ReadSignerValue walks the CMS structure with ReadElement and
 * Children and fills a SignerValue, DigestRanges hashes the named bytes of the file, and
 * RsaVerifies settles the signature value when the signer's key was found. An Element holds
 * offsets and no bytes, so the data vector it was read from must stay unchanged while it is in
 * use. The readers answer false on malformed input and leave it to CheckSignedDigest to turn that
 * into a result.
 */
#include "tools/vantrel/signed_digest.h"

#include <nettle/bignum.h>
#include <nettle/md5.h>
#include <nettle/nettle-meta.h>
#include <nettle/rsa.h>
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
  // With a definite length this equals contentEnd; with an indefinite one it is two larger.
  // Stepping to the next sibling therefore has to use end.
  size_t end = 0;         // one past the element (end-of-contents octets included)
};

// Bounds the recursion on nested input. Only indefinite lengths and constructed strings use up
// levels, since an element of definite length is passed over without a look inside.
constexpr int kMaxDepth = 24;

bool ReadElement(const std::vector<uint8_t>& data, size_t at, size_t limit, Element* out, int depth = 0);

// The elements inside `parent`, in order; false when one cannot be read.
bool Children(const std::vector<uint8_t>& data, const Element& parent, std::vector<Element>* out, int depth = 0) {
  out->clear();
  // An empty parent gives an empty list and true. An element takes at least two bytes, so the loop
  // moves forward on each pass, and the limit contentEnd keeps a child from running into the
  // parent's next sibling.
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
  // 0x80 states no length: the content runs up to two zero octets. Only a constructed element may
  // use it, because its children must be parsed to tell the closing pair from zeros inside their
  // content.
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
    // Long form: the low seven bits count the length bytes that follow, most significant first. 30
    // 82 01 0A gives two bytes and length 0x010A = 266, so content is at + 4 and end is at + 270.
    const size_t bytes = first & 0x7F;
    if (bytes > 4 || pos + bytes > limit) return false;
    length = 0;
    for (size_t i = 0; i < bytes; ++i) length = (length << 8) | data[pos++];
  }
  // Written as a subtraction because pos is at most limit here, while pos + length could wrap
  // where size_t has 32 bits.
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
bool OctetString(const std::vector<uint8_t>& data, const Element& element, std::vector<uint8_t>* out, int depth = 0) {
  // Appends to out without clearing it, which lets the recursion join the parts of a constructed
  // string (0x24) in order. Callers pass an empty vector; on false it may hold the parts joined so
  // far.
  if (element.tag == 0x04) {
    out->insert(out->end(), data.begin() + static_cast<ptrdiff_t>(element.content),
                data.begin() + static_cast<ptrdiff_t>(element.contentEnd));
    return true;
  }
  if (element.tag != 0x24 || depth > kMaxDepth) return false;
  std::vector<Element> parts;
  if (!Children(data, element, &parts, depth)) return false;
  for (const Element& part : parts) {
    if (!OctetString(data, part, out, depth + 1)) return false;
  }
  return true;
}

// oid holds the identifier's content bytes without tag and length, as IsOid compares them and
// RsaVerifies writes them back; name ends up in the check's detail.
struct Algorithm {
  std::vector<uint8_t> oid;
  const nettle_hash* hash;
  const char* name;
};

// The digests a signature may name; SHA-1 first.
const Algorithm kAlgorithms[] = {
    {{0x2B, 0x0E, 0x03, 0x02, 0x1A}, &nettle_sha1, "SHA-1"},
    {{0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x01}, &nettle_sha256, "SHA-256"},
    {{0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x02}, &nettle_sha384, "SHA-384"},
    {{0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x03}, &nettle_sha512, "SHA-512"},
    {{0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x04}, &nettle_sha224, "SHA-224"},
    {{0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x02, 0x05}, &nettle_md5, "MD5"},
};

// The result points into the static table, so it stays valid. CheckSignedDigest also takes SHA-1
// by index 0, so the table's first entry must keep its place.
const Algorithm* FindAlgorithm(const std::vector<uint8_t>& data, const Element& oid) {
  for (const Algorithm& algorithm : kAlgorithms) {
    if (IsOid(data, oid, algorithm.oid)) return &algorithm;
  }
  return nullptr;
}

std::vector<uint8_t> Bytes(const std::vector<uint8_t>& data, size_t begin, size_t end) {
  return std::vector<uint8_t>(data.begin() + static_cast<ptrdiff_t>(begin), data.begin() + static_cast<ptrdiff_t>(end));
}

std::vector<uint8_t> Digest(const nettle_hash* hash, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> digest(hash->digest_size);
  // The size of a nettle hash state depends on the algorithm and is known only at run time, hence
  // a plain byte buffer.
  std::unique_ptr<uint8_t[]> context(new uint8_t[hash->context_size]);
  hash->init(context.get());
  hash->update(context.get(), bytes.size(), bytes.data());
  hash->digest(context.get(), digest.size(), digest.data());
  return digest;
}

// What the signer's part of the signature value holds.
struct SignerValue {
  // Set whenever ReadSignerValue returns true, so CheckSignedDigest uses it without a null test.
  const Algorithm* algorithm = nullptr;
  bool hasAttributes = false;
  std::vector<uint8_t> attributes;     // the signed attributes as signed: tagged as a SET
  std::vector<uint8_t> messageDigest;  // their message digest
  std::vector<uint8_t> content;        // the encapsulated content, when there is one
  bool rsa = false;                    // the signature algorithm is RSA with PKCS #1 v1.5
  std::vector<uint8_t> signature;
  std::vector<uint8_t> modulus;        // of the signer's certificate (empty: not found)
  std::vector<uint8_t> exponent;
};

bool IsRsaAlgorithm(const std::vector<uint8_t>& data, const Element& oid) {
  static const uint8_t kPkcs1[] = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01};
  if (oid.tag != 0x06 || oid.contentEnd - oid.content != sizeof(kPkcs1) + 1 ||
      std::memcmp(data.data() + oid.content, kPkcs1, sizeof(kPkcs1)) != 0)
    return false;
  // Arc 10, RSASSA-PSS, is left out because RsaVerifies handles only the v1.5 padding.
  const uint8_t last = data[oid.contentEnd - 1];
  // rsaEncryption and sha1/sha256/sha384/sha512/sha224WithRSAEncryption.
  return last == 1 || last == 5 || (last >= 11 && last <= 14);
}

// The positive number of an INTEGER, without leading zero bytes.
std::vector<uint8_t> Unsigned(const std::vector<uint8_t>& data, const Element& integer) {
  // DER puts a zero byte before a number whose top bit is set, so a 2048-bit modulus arrives as
  // 257 bytes and leaves as 256. The last byte is kept even when it is zero; an empty INTEGER
  // gives an empty result.
  size_t begin = integer.content;
  while (begin + 1 < integer.contentEnd && data[begin] == 0) ++begin;
  return Bytes(data, begin, integer.contentEnd);
}

// The RSA key of the certificate whose issuer and serial number are those
// of `sid` (or of the only certificate, when the signer names its key by
// identifier); false when there is none.
bool FindSignerKey(const std::vector<uint8_t>& data, const Element& certificates, const Element& sid,
                   SignerValue* out) {
  std::vector<Element> certs;
  if (!Children(data, certificates, &certs)) return false;
  std::vector<Element> wanted;
  // The SEQUENCE holds the issuer's name and then the serial number. Any other form leaves nothing
  // to compare, so a single certificate is taken as it is and several are refused.
  const bool byIssuer = sid.tag == 0x30 && Children(data, sid, &wanted) && wanted.size() == 2;
  if (!byIssuer && certs.size() != 1) return false;
  for (const Element& cert : certs) {
    std::vector<Element> parts, tbs;
    if (cert.tag != 0x30 || !Children(data, cert, &parts) || parts.empty() || parts[0].tag != 0x30 ||
        !Children(data, parts[0], &tbs))
      continue;
    // The version [0] may be absent, which shifts the rest by one. With it, serial, issuer and key
    // are tbs[1], tbs[3] and tbs[6]; without it, tbs[0], tbs[2] and tbs[5].
    const size_t first = !tbs.empty() && tbs[0].tag == 0xA0 ? 1 : 0;
    if (tbs.size() < first + 6) continue;
    const Element& serial = tbs[first];
    const Element& issuer = tbs[first + 2];
    if (byIssuer && (Bytes(data, serial.content, serial.contentEnd) !=
                         Bytes(data, wanted[1].content, wanted[1].contentEnd) ||
                     Bytes(data, issuer.content, issuer.contentEnd) !=
                         Bytes(data, wanted[0].content, wanted[0].contentEnd)))
      continue;
    std::vector<Element> info, algorithm, key;
    const Element& spki = tbs[first + 5];
    // This certificate is the signer's, so a key that is not RSA ends the search instead of moving
    // on. The first content byte of a BIT STRING counts its unused bits and must be 0; the key's
    // own SEQUENCE starts right after it, hence content + 1 below.
    if (spki.tag != 0x30 || !Children(data, spki, &info) || info.size() != 2 || info[0].tag != 0x30 ||
        !Children(data, info[0], &algorithm) || algorithm.empty() || !IsRsaAlgorithm(data, algorithm[0]) ||
        info[1].tag != 0x03 || info[1].contentEnd - info[1].content < 2 || data[info[1].content] != 0)
      return false;
    Element rsaKey;
    if (!ReadElement(data, info[1].content + 1, info[1].contentEnd, &rsaKey) || rsaKey.tag != 0x30 ||
        !Children(data, rsaKey, &key) || key.size() != 2 || key[0].tag != 0x02 || key[1].tag != 0x02)
      return false;
    out->modulus = Unsigned(data, key[0]);
    out->exponent = Unsigned(data, key[1]);
    return true;
  }
  return false;
}

// Descends one level at a time: outer SEQUENCE, its [0] wrapper, SignedData, the single signer,
// that signer's fields. *why gets the general reason before anything is read and a more exact one
// where there is one, so it is filled on success too and the caller has to replace it.
bool ReadSignerValue(const std::vector<uint8_t>& data, SignerValue* out, std::string* why) {
  static const std::vector<uint8_t> kSignedData = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x07, 0x02};
  static const std::vector<uint8_t> kMessageDigest = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x09, 0x04};
  *why = "the signature value is no CMS SignedData this host reads";
  Element info;
  // Bytes after the outer element are accepted, because a Contents string is usually larger than
  // its value and filled up with zeros.
  if (!ReadElement(data, 0, data.size(), &info) || info.tag != 0x30) return false;
  std::vector<Element> parts;
  if (!Children(data, info, &parts) || parts.size() < 2 || !IsOid(data, parts[0], kSignedData) || parts[1].tag != 0xA0)
    return false;
  std::vector<Element> wrapped;
  if (!Children(data, parts[1], &wrapped) || wrapped.size() != 1 || wrapped[0].tag != 0x30) return false;
  std::vector<Element> signedData;
  // Version, digest algorithms and content come first, then optional certificates [0] and
  // revocation lists [1], and the signers last. With just four entries signedData[3] is the SET of
  // signers, whose tag 0x31 leaves certificates null.
  if (!Children(data, wrapped[0], &signedData) || signedData.size() < 4) return false;
  const Element& encapsulated = signedData[2];
  const Element& signerInfos = signedData.back();
  const Element* certificates = signedData[3].tag == 0xA0 ? &signedData[3] : nullptr;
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
  size_t next = 3;
  if (signer[3].tag == 0xA0) {
    out->hasAttributes = true;
    // What was signed is the attributes' DER with the SET tag.
    out->attributes = Bytes(data, signer[3].content, signer[3].contentEnd);
    // The stored attributes carry the tag [0], so tag and length are written anew. 105 bytes get
    // the header 31 69; 300 bytes, 0x012C, get 31 82 01 2C.
    std::vector<uint8_t> header = {0x31};
    const size_t length = out->attributes.size();
    if (length < 0x80) {
      header.push_back(static_cast<uint8_t>(length));
    } else {
      std::vector<uint8_t> digits;
      for (size_t left = length; left > 0; left >>= 8) digits.insert(digits.begin(), static_cast<uint8_t>(left));
      header.push_back(static_cast<uint8_t>(0x80 | digits.size()));
      header.insert(header.end(), digits.begin(), digits.end());
    }
    out->attributes.insert(out->attributes.begin(), header.begin(), header.end());
    std::vector<Element> attributes;
    if (!Children(data, signer[3], &attributes)) return false;
    bool found = false;
    for (const Element& attribute : attributes) {
      std::vector<Element> fields;
      // An attribute is an identifier and a SET of values. One without this form refuses the whole
      // value; a well-formed one of another kind is passed over.
      if (attribute.tag != 0x30 || !Children(data, attribute, &fields) || fields.size() != 2) return false;
      if (!IsOid(data, fields[0], kMessageDigest)) continue;
      std::vector<Element> values;
      if (fields[1].tag != 0x31 || !Children(data, fields[1], &values) || values.size() != 1 ||
          !OctetString(data, values[0], &out->messageDigest))
        return false;
      found = true;
    }
    if (!found) {
      *why = "the signature value's signed attributes hold no message digest";
      return false;
    }
    next = 4;
  }
  std::vector<Element> signatureAlgorithm;
  if (signer.size() < next + 2 || signer[next].tag != 0x30 || !Children(data, signer[next], &signatureAlgorithm) ||
      signatureAlgorithm.empty() || !OctetString(data, signer[next + 1], &out->signature))
    return false;
  out->rsa = IsRsaAlgorithm(data, signatureAlgorithm[0]);
  // A missing key is no failure here: the modulus stays empty and CheckSignedDigest decides what
  // can be said without it.
  if (out->rsa && certificates) FindSignerKey(data, *certificates, signer[1], out);
  std::vector<Element> content, holder;
  // A detached value names only its content type here, so size() == 2 fails and content stays
  // empty.
  if (encapsulated.tag == 0x30 && Children(data, encapsulated, &content) && content.size() == 2 &&
      content[1].tag == 0xA0 && Children(data, content[1], &holder) && holder.size() == 1)
    OctetString(data, holder[0], &out->content);
  return true;
}

// True when `signature` is the RSA PKCS #1 v1.5 signature of `digest`
// under the signer's key.
bool RsaVerifies(const SignerValue& signer, const std::vector<uint8_t>& digest) {
  // Keys past 16384 bits or with exponents past 64 bits are not real ones.
  if (signer.modulus.empty() || signer.exponent.empty() || signer.modulus.size() > 2048 || signer.exponent.size() > 8)
    return false;
  // DigestInfo: SEQUENCE { SEQUENCE { OID, NULL }, OCTET STRING digest }.
  std::vector<uint8_t> algorithm = {0x06, static_cast<uint8_t>(signer.algorithm->oid.size())};
  algorithm.insert(algorithm.end(), signer.algorithm->oid.begin(), signer.algorithm->oid.end());
  algorithm.insert(algorithm.end(), {0x05, 0x00});
  // Lengths are written as single bytes, which DER allows below 128. The largest case fits: with
  // SHA-512, algorithm has 13 bytes, body 2 + 13 + 2 + 64 = 81 and digestInfo 83.
  std::vector<uint8_t> body = {0x30, static_cast<uint8_t>(algorithm.size())};
  body.insert(body.end(), algorithm.begin(), algorithm.end());
  body.insert(body.end(), {0x04, static_cast<uint8_t>(digest.size())});
  body.insert(body.end(), digest.begin(), digest.end());
  std::vector<uint8_t> digestInfo = {0x30, static_cast<uint8_t>(body.size())};
  digestInfo.insert(digestInfo.end(), body.begin(), body.end());
  rsa_public_key key;
  rsa_public_key_init(&key);
  nettle_mpz_set_str_256_u(key.n, signer.modulus.size(), signer.modulus.data());
  nettle_mpz_set_str_256_u(key.e, signer.exponent.size(), signer.exponent.data());
  bool verified = false;
  if (rsa_public_key_prepare(&key)) {
    mpz_t value;
    nettle_mpz_init_set_str_256_u(value, signer.signature.size(), signer.signature.data());
    verified = rsa_pkcs1_verify(&key, digestInfo.size(), digestInfo.data(), value) == 1;
    mpz_clear(value);
  }
  rsa_public_key_clear(&key);
  return verified;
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
    // The length is compared with size minus offset, because adding the two could overflow on
    // large numbers from the file. In a 1000-byte file (900, 100) passes and (900, 101) does not.
    if (byteRange[i] < 0 || byteRange[i + 1] < 0 || byteRange[i] > size || byteRange[i + 1] > size - byteRange[i])
      return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return false;
  std::unique_ptr<uint8_t[]> context(new uint8_t[hash->context_size]);
  // One hash state runs through the ranges in the order given, so the digest is that of their
  // bytes joined together without the gap.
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
  using Result = SignedDigestCheck::Result;
  SignedDigestCheck check;
  if (byteRange.empty() || byteRange.size() % 2 != 0) {
    check.detail = "its ByteRange holds no pairs of numbers";
    return check;
  }
  const bool sha1Content = subFilter == "adbe.pkcs7.sha1";
  if (subFilter != "adbe.pkcs7.detached" && subFilter != "ETSI.CAdES.detached" && !sha1Content) {
    check.detail = "values of the kind " + (subFilter.empty() ? std::string("(none)") : subFilter) +
                   " are not read by this host";
    return check;
  }
  SignerValue signer;
  if (!ReadSignerValue(contents, &signer, &check.detail)) return check;
  // adbe.pkcs7.sha1 signs the SHA-1 digest of the bytes, held as content.
  const Algorithm* bytesAlgorithm = sha1Content ? &kAlgorithms[0] : signer.algorithm;
  std::vector<uint8_t> digest;
  if (!DigestRanges(path, byteRange, bytesAlgorithm->hash, &digest)) {
    check.result = Result::kMismatch;
    check.detail = "its ByteRange reaches outside the file";
    return check;
  }
  // Replaces the text ReadSignerValue left behind; from here on the detail names the algorithm
  // used on the file's bytes.
  check.detail = bytesAlgorithm->name;
  const bool rsaKnown = signer.rsa && !signer.modulus.empty();
  if (sha1Content && digest != signer.content) {
    check.result = Result::kMismatch;
    return check;
  }
  // The digest of what the signer signed: the signed attributes' when there
  // are any (they record the digest of the content), else the content's.
  const std::vector<uint8_t> content = sha1Content ? signer.content : digest;
  if (signer.hasAttributes) {
    // The message digest covers the content. For adbe.pkcs7.sha1 that is the 20-byte SHA-1 value,
    // which has to be hashed again with the signer's algorithm; for the detached kinds digest was
    // already made that way from the file.
    const std::vector<uint8_t> expected = sha1Content ? Digest(signer.algorithm->hash, content) : digest;
    if (expected != signer.messageDigest) {
      check.result = Result::kMismatch;
      return check;
    }
    if (!rsaKnown) {
      check.result = Result::kMatches;
      return check;
    }
    check.result = RsaVerifies(signer, Digest(signer.algorithm->hash, signer.attributes)) ? Result::kMatches
                                                                                           : Result::kBadSignature;
    return check;
  }
  if (!rsaKnown) {
    check.result = Result::kUnchecked;
    check.detail = "the value has no signed attributes and no RSA key of its signer to check it with";
    return check;
  }
  const std::vector<uint8_t> signedDigest = sha1Content ? Digest(signer.algorithm->hash, content) : digest;
  // With no recorded digest to compare, a failed verification cannot tell a changed byte from a
  // bad signature value, so it counts as kMismatch.
  check.result = RsaVerifies(signer, signedDigest) ? Result::kMatches : Result::kMismatch;
  return check;
}

bool CoversWholeFile(const std::string& path, const std::vector<int64_t>& byteRange) {
  const int64_t size = FileSize(path);
  // Exactly two pairs are accepted. [0 1000 9194 500] fits a file of 9694 bytes and leaves bytes
  // 1000 to 9193 as the gap. Once more bytes are appended, the sum falls short of the size and the
  // answer is false.
  if (size < 0 || byteRange.size() != 4 || byteRange[0] != 0) return false;
  return byteRange[2] >= byteRange[1] && byteRange[3] >= 0 && byteRange[2] + byteRange[3] == size;
}
