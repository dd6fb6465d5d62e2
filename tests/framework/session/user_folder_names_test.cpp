/*
 * Checks which user ids may serve as folder names and that the folder built from one lies directly
 * under the users folder. UserFolder returns nothing for an id that IsValidUserId refuses.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/session/UserFolderNames.h"

using framework::IsValidUserId;
using framework::UserFolder;

TEST(UserFolderNames, OnlyPlainBoundedNamesAreUserIds) {
    // The longest accepted name; the list of bad ids holds the same letter 65 times.
    const std::string longest(64, 'a');
    for (const std::string id :
         {"Local-0f8fad5b-d9cb-469f-a165-70867728950e", "abc_DEF-123", "a", longest.c_str()}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsValidUserId(id));
    }
    // The id with a zero byte is given an explicit length of 3, because a plain literal would end
    // at that byte and become the valid "a".
    const std::vector<std::string> bad = {"",
                                          "../../etc",
                                          "..",
                                          ".",
                                          "a/b",
                                          "a\\b",
                                          "/etc",
                                          "name with space",
                                          "a.b",
                                          std::string(65, 'a'),
                                          std::string("a\0b", 3),
                                          "caf\xC3\xA9"};
    for (const std::string& id : bad) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(IsValidUserId(id));
        EXPECT_FALSE(UserFolder("/data/users", id));
    }
}

TEST(UserFolderNames, AFolderStaysDirectlyInsideUsers) {
    auto folder = UserFolder("/data/users", "player_1");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, std::filesystem::path("/data/users/player_1"));
}
