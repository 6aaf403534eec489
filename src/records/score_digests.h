// The digests that seal the best wins and sign what is sent to the score server: MD5 (RFC 1321)
// of a text followed by a fixed salt, as 32 lower-case hexadecimal digits. The salts are part of
// the protocol the score server checks; they must never change.
#pragma once

#include <cstdint>
#include <string>

// Seals a best win in the profile (the win's text, then this salt).
extern const char kBestWinSalt[];
// Signs an upload (the installation identifier GRC, the score, then this salt).
extern const char kUploadSalt[];
// Signs the request for the online ranking page (GRC, then this salt).
extern const char kRankingSalt[];

// The MD5 digest of the text's bytes in lower-case hexadecimal (`ReturnOSVersion`).
std::string ReturnOSVersion(const std::string& text);

// The checksum kept beside a best win: the digest of the win written by the general
// float-to-text conversion (a whole win has no decimal part) followed by kBestWinSalt.
std::string BestWinChecksum(double win);
// The same for a score read as a whole number (its decimal text).
std::string ScoreChecksum(std::int64_t score);
// The upload's signature SC: digest of GRC, the score's decimal text and kUploadSalt.
std::string UploadSignature(const std::string& grc, std::int64_t score);
// The ranking page's signature SC: digest of GRC and kRankingSalt.
std::string RankingSignature(const std::string& grc);

// The text without its blanks (`RemoveSpaces`).
std::string RemoveSpaces(const std::string& text);
