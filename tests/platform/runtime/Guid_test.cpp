#include "platform/runtime/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <cctype>
#include <set>
#include <string>
#include <vector>

using namespace fluvanta;

TEST(Guid, RegistryFormRandomVersion4AndUnique) {
    const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string g = NewGuidText();
        ASSERT_EQ(g.size(), 38u);
        ASSERT_TRUE(std::regex_match(g, form)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

// Every one of the 122 random bits is set in about half of the GUIDs, and no
// two random hex digits move together: a GUID built from a few random bytes,
// or with a byte copied into another, would still be unique in a thousand
// but would show here. The bounds lie more than six standard deviations out.
TEST(Guid, EveryRandomBitVariesOnItsOwn) {
    constexpr int kCount = 1000;
    std::vector<std::string> digits;
    for (int i = 0; i < kCount; ++i) {
        std::string g = NewGuidText(), d;
        for (char c : g)
            if (std::isxdigit(static_cast<unsigned char>(c))) d += c;
        ASSERT_EQ(d.size(), 32u) << g;
        digits.push_back(d);
    }
    auto value = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    // Digit 12 is the version (4); the top two bits of digit 16 the variant.
    auto randomBit = [](int digit, int bit) { return digit != 12 && !(digit == 16 && bit >= 2); };
    int randomBits = 0;
    for (int p = 0; p < 32; ++p)
        for (int bit = 0; bit < 4; ++bit) {
            if (!randomBit(p, bit)) continue;
            ++randomBits;
            int set = 0;
            for (const auto& d : digits) set += (value(d[static_cast<std::size_t>(p)]) >> bit) & 1;
            EXPECT_GT(set, kCount / 2 - 100) << "digit " << p << " bit " << bit;
            EXPECT_LT(set, kCount / 2 + 100) << "digit " << p << " bit " << bit;
        }
    EXPECT_EQ(randomBits, 122);
    for (int p = 0; p < 32; ++p)
        for (int q = p + 1; q < 32; ++q) {
            if (p == 12 || q == 12 || p == 16 || q == 16) continue;
            int same = 0;
            for (const auto& d : digits) same += d[static_cast<std::size_t>(p)] == d[static_cast<std::size_t>(q)];
            EXPECT_LT(same, kCount / 16 + 50) << "digits " << p << " and " << q;
        }
}
