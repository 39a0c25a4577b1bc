/*
 * Checks ReadUpdateArchivePassword against a settings file in a temporary folder. The key's value
 * is used only when the file exists, has the key and is protected for its owner only. In every
 * other case the build's UPDATE_ARCHIVE_PASSWORD comes back. Each row writes the file and applies
 * its protection before reading.
 */
#include "app/update_settings.h"

#include <gtest/gtest.h>
#include "file_protection.h"
#include "support/temp_folder.h"

namespace {

struct SettingsCase {
  const char* name;
  const char* content;  // nullptr: no settings file
  FileProtection protection;
  AnsiString expected;
};

class UpdateArchivePasswordSetting : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(UpdateArchivePasswordSetting, ComesFromAProtectedFileOrTheBuildDefault) {
  TempFolder folder;
  const SettingsCase& c = GetParam();
  if (c.content) {
    folder.Write("update.settings", c.content);
    // Asserted, so that no case runs on a file whose protection did not take.
    ASSERT_TRUE(Protect(folder.Native("update.settings"), c.protection));
  }
  EXPECT_EQ(ReadUpdateArchivePassword(folder.Path("update.settings")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateArchivePasswordSetting,
    ::testing::Values(SettingsCase{"no_file", nullptr, kOwnerOnly, UPDATE_ARCHIVE_PASSWORD},
                      SettingsCase{"protected_file", "[update]\nUpdateArchivePassword=Other1\n", kOwnerOnly, "Other1"},
                      SettingsCase{"readable_by_others", "[update]\nUpdateArchivePassword=Other1\n", kOthersRead,
                                   UPDATE_ARCHIVE_PASSWORD},
                      SettingsCase{"reachable_otherwise", "[update]\nUpdateArchivePassword=Other1\n", kOthersReachIt,
                                   UPDATE_ARCHIVE_PASSWORD},
                      SettingsCase{"no_such_key", "[update]\n", kOwnerOnly, UPDATE_ARCHIVE_PASSWORD}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
