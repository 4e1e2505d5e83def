// Every book that has its content: the book object loads, its clip list holds every clip of
// the book's sound-name table, and each page carries the class the page-class map names.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/registry.h"
#include "reader/BookTables.h"
#include "sound/Audio_Controller.h"
#include "support/book_fixture.h"

namespace {

class BookContentTest : public testing_support::BookTest, public ::testing::WithParamInterface<int> {
 protected:
  BookContentTest() : BookTest(GetParam()) {}
  static bool HasContent(int book) {
    std::string name = BookName(book);
    return std::filesystem::exists(std::string(QV_SOURCE_DIR) + "/assets/books/" + name + "/" + name + ".json");
  }
};

TEST_P(BookContentTest, HoldsEveryClipOfItsTableAndThePageClassOfEachPage) {
  if (!HasContent(book_)) GTEST_SKIP() << "book " << book_ << " has no content yet";
  const BookTables& tables = BookTablesOf(book_);
  Open();
  auto& clips = *eng::GameObject::FindWithTag("AudioList")->GetComponent<AudioList>();
  for (auto& [key, clip] : tables.soundNames) EXPECT_NO_THROW(clips.GetAudioClip(clip)) << key << " -> " << clip;
  ASSERT_EQ(Controller().maxPageNum, tables.pages);
  for (int i = 0; i < tables.pages; ++i) {
    eng::GameObject& page = *Controller().pageList[static_cast<size_t>(i)];
    EXPECT_TRUE(eng::FindComponentByTypeName(page, tables.pageClass(i))) << "page index " << i;
  }
  // One page on show, the first.
  for (int i = 0; i < tables.pages; ++i) EXPECT_EQ(PageObject(i).activeSelf(), i == 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Books, BookContentTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "Book" + std::to_string(info.param); });

}  // namespace
