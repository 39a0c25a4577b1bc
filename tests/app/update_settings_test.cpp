#include "app/update_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.h"

namespace {

struct SettingsCase {
  const char* name;
  const char* content;  // nullptr: no settings file
  unsigned mode;
  AnsiString expected;
};

class UpdateArchivePasswordSetting : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(UpdateArchivePasswordSetting, ComesFromAProtectedFileOrTheBuildDefault) {
  TempFolder folder;
  const SettingsCase& c = GetParam();
  if (c.content) {
    folder.Write("update.settings", c.content);
    ::chmod(folder.Native("update.settings").c_str(), c.mode);
  }
  EXPECT_EQ(ReadUpdateArchivePassword(folder.Path("update.settings")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateArchivePasswordSetting,
    ::testing::Values(SettingsCase{"no_file", nullptr, 0, UPDATE_ARCHIVE_PASSWORD},
                      SettingsCase{"protected_file", "[update]\nUpdateArchivePassword=Other1\n", 0600, "Other1"},
                      SettingsCase{"readable_by_others", "[update]\nUpdateArchivePassword=Other1\n", 0644,
                                   UPDATE_ARCHIVE_PASSWORD},
                      SettingsCase{"readable_by_group", "[update]\nUpdateArchivePassword=Other1\n", 0640,
                                   UPDATE_ARCHIVE_PASSWORD},
                      SettingsCase{"no_such_key", "[update]\n", 0600, UPDATE_ARCHIVE_PASSWORD}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
