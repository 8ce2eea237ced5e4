#include "platform/runtime/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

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
