// The names of a book's folder: what the service may list, and what the files layer makes there.
#include "content/BookFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/files.h"
#include "support/fixture.h"

namespace {

class BookFolderTest : public testing_support::EngineTest {};

// A listed name taken for a leftover would be deleted by the next check, for good.
TEST_F(BookFolderTest, TheNamesOfTemporaryAndStagedFilesAreNeverBundleNames) {
  for (const std::string listed : {"a.bundle", ".extra.tmp", ".b.bundle.tmp-1-2", ".c.staged", "x.tmp7"}) {
    SCOPED_TRACE(listed);
    ASSERT_TRUE(BookFolder::IsSafeBundleName(listed));
    EXPECT_FALSE(eng::File::IsTemporaryName(listed));
    EXPECT_FALSE(eng::StagedFiles::IsStagedName(listed));
    const std::string staged = eng::StagedFiles::StagedName(listed);
    EXPECT_FALSE(BookFolder::IsSafeBundleName(staged)) << staged;
    // The temporary file of a write, of the name itself and of its staged copy.
    for (const std::string& target : {listed, staged}) {
      eng::FileWriter writer;
      ASSERT_TRUE(writer.Open(dir_.path() + "/" + target)) << writer.error();
      for (auto& e : std::filesystem::directory_iterator(dir_.path())) {
        std::string name = e.path().filename().string();
        if (!eng::File::IsTemporaryName(name)) continue;
        EXPECT_FALSE(BookFolder::IsSafeBundleName(name)) << name;
      }
    }
  }
}

}  // namespace
