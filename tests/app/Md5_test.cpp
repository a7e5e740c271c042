/*
 * Compares md5() with known digests, written as 32 lowercase hex digits, for ASCII, UTF-8 and
 * binary text and for lengths that change the number of blocks.
 */
#include "app/Md5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Md5Case {
    std::string text;
    const char* digest;
};

// MD5 appends one marker byte and an 8-byte length, then works on 64-byte blocks. 55 bytes fill
// one block exactly (55 + 1 + 8 = 64), while 56 spill into a second; 119 and 120 repeat this one
// block later.
TEST(Md5, MatchesReferenceDigests) {
    const std::vector<Md5Case> cases = {
        // The test suite of RFC 1321.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // UTF-8 text, digested byte by byte.
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
        {"公测1服 电信", "9b29d90413a8976c4a7c8fe516ba15db"},
        {"密码123", "d18902dd4cc8df459a9e769dc749888d"},
        // Lengths around the padding boundaries (56 and 64 bytes modulo 64).
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
        {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
        {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
    };
    for (const auto& c : cases) {
        // The length identifies a failing case better than a long run of the same letter would.
        EXPECT_EQ(md5(c.text), c.digest) << "length " << c.text.size();
    }
}

TEST(Md5, DigestsEmbeddedNulBytes) {
    // The whole text is digested, not only up to a NUL byte.
    EXPECT_EQ(md5(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

}  // namespace
