/*
 * Checks a collection that finds its items by name through hash buckets. HashName picks a bucket
 * from a name's length and two of its characters in either letter case, and items in one bucket
 * form a chain that IndexOf searches by text. Giving an item a new text puts it at the head of its
 * chain, so of two equal names the one set last is found. The tests also move, insert and delete
 * items, because the positions that IndexOf returns must follow.
 */
#include "gtest_win.h"

#include "dx/hash_collection.h"

namespace {

class Names : public ::testing::Test {
 protected:
  THashCollection list{THashCollectionItem::StaticClass()};

  THashCollectionItem* Add(const std::string& name) {
    auto* item = static_cast<THashCollectionItem*>(list.Add());
    item->SetName(name);
    return item;
  }
};

TEST(HashName, FollowsLengthAndTwoCharacters) {
  EXPECT_EQ(HashName(""), 0);
  // A single character adds only its length, 1 shl 4 = 16, so "a" and "Z" share a value.
  EXPECT_EQ(HashName("a"), 16);
  EXPECT_EQ(HashName("Z"), 16);
  // "abc": 3 shl 4 = 48, + 'a' + 'b' = 48 + 97 + 98 = 243.
  EXPECT_EQ(HashName("abc"), 243);
  EXPECT_EQ(HashName("ABC"), 243);
  // Length 20: 320 + 'x' + 'y' = 561, and 255 = 49.
  EXPECT_EQ(HashName("xaaaaaaaaaaaaaaaaayz"), (320 + 'x' + 'y') & 255);
}

TEST_F(Names, FindsInAnyLetterCaseAndMissesUnknownNames) {
  Add("Reels");
  Add("Buttons");
  Add("Frame");
  EXPECT_EQ(list.IndexOf("buttons"), 1);
  EXPECT_EQ(list.IndexOf("BUTTONS"), 1);
  EXPECT_EQ(list.IndexOf("Frame"), 2);
  EXPECT_EQ(list.IndexOf("nothing"), -1);
  // Same bucket as "Reels" (same length, first and next-to-last character), other name.
  ASSERT_EQ(HashName("Rexls"), HashName("Reels"));
  EXPECT_EQ(list.IndexOf("Rexls"), -1);
}

TEST_F(Names, TheItemNamedLastWins) {
  Add("twin");
  Add("other");
  Add("twin");
  EXPECT_EQ(list.IndexOf("twin"), 2);
  // The hash is the same in upper case but the text differs, so item 0 moves to the head of the
  // chain and is found before item 2.
  static_cast<THashCollectionItem*>(list.Items(0))->SetName("TWIN");
  EXPECT_EQ(list.IndexOf("twin"), 0);
}

TEST_F(Names, DeletingKeepsPositionsLive) {
  Add("one");
  auto* two = Add("two");
  auto* three = Add("three");
  list.Delete(0);
  EXPECT_EQ(list.IndexOf("two"), 0);
  EXPECT_EQ(list.IndexOf("three"), 1);
  EXPECT_EQ(list.IndexOf("one"), -1);
  EXPECT_EQ(two->CachedIndex(), 0);
  EXPECT_EQ(three->CachedIndex(), 1);
}

TEST_F(Names, RenamingToTheSameTextKeepsTheChainOrder) {
  auto* first = Add("ab");
  auto* second = Add("ab");  // now head of the chain
  ASSERT_EQ(second->Next(), first);
  first->SetName("ab");
  EXPECT_EQ(second->Next(), first);
  first->SetName("AB");  // same bucket, but now first of its chain
  EXPECT_EQ(first->HashCode(), second->HashCode());
  EXPECT_EQ(first->Next(), second);
  EXPECT_EQ(first->Previous(), nullptr);
}

TEST_F(Names, EmptyAndOneCharacterNames) {
  auto* empty = Add("");
  auto* a = Add("a");
  auto* b = Add("b");
  EXPECT_EQ(empty->HashCode(), 0);
  EXPECT_EQ(a->HashCode(), 16);
  EXPECT_EQ(b->HashCode(), 16);
  EXPECT_EQ(list.IndexOf(""), 0);
  // Both one-character names hash to 16, so only comparing the text tells "b" from "a".
  EXPECT_EQ(list.IndexOf("B"), 2);
}

TEST_F(Names, MovingAndInsertingKeepPositionsTrue) {
  Add("a0");
  Add("a1");
  auto* last = Add("a2");
  last->SetIndex(0);
  EXPECT_EQ(list.IndexOf("a2"), 0);
  EXPECT_EQ(list.IndexOf("a0"), 1);
  EXPECT_EQ(static_cast<THashCollectionItem*>(list.Items(2))->CachedIndex(), 2);
  // The order is now a2, a0, a1; inserting at 1 makes it a2, new, a0, a1.
  auto* inserted = static_cast<THashCollectionItem*>(list.Insert(1));
  inserted->SetName("new");
  EXPECT_EQ(list.IndexOf("new"), 1);
  EXPECT_EQ(list.IndexOf("a1"), 3);
}

TEST_F(Names, AssignCopiesOnlyTheNameAndDisplayNameFallsBack) {
  auto* a = Add("source");
  auto* b = Add("");
  EXPECT_EQ(b->DisplayName(), b->TCollectionItem::DisplayName());
  b->Assign(a);
  EXPECT_EQ(b->Name(), "source");
  EXPECT_EQ(b->DisplayName(), "source");
  // The copied name was set last, so b is found and not a.
  EXPECT_EQ(list.IndexOf("source"), 1);
}

}  // namespace
