#pragma once

// The check a host makes of a signature's signed bytes: the digest that the
// CMS (PKCS #7) signature value records for them is compared with the
// digest of the bytes its ByteRange names, read again from the file, and
// an RSA signature value is verified with the key of the signer's
// certificate (over the signed attributes, or without them over the
// digest itself). The library computes no digest itself. Whether the
// certificate is trusted is not examined.

#include <cstdint>
#include <string>
#include <vector>

struct SignedDigestCheck {
  enum class Result {
    kMatches,       // the recorded digest is that of the signed bytes (and the signature verifies)
    kMismatch,      // a signed byte was changed
    kBadSignature,  // the digest matches, but the signature value over it does not verify
    kUnchecked,     // the value records no digest this check can compare
  };
  Result result = Result::kUnchecked;
  std::string detail;  // the digest's algorithm, or why it was not checked
};

// `byteRange` holds the (offset, length) pairs of the ByteRange array in
// order; `contents` is the bytes of the signature value (Contents);
// `subFilter` names its format.
SignedDigestCheck CheckSignedDigest(const std::string& path, const std::vector<int64_t>& byteRange,
                                    const std::vector<uint8_t>& contents, const std::string& subFilter);

// True when the ByteRange pairs, in order, cover the whole file at `path`
// except for one gap (the signature value): they start at 0 and the last
// ends at the file's end.
bool CoversWholeFile(const std::string& path, const std::vector<int64_t>& byteRange);
