/*
 * Exercises the string list, the pointer list and the bit set through their public calls, checking
 * contents after each change and the exception type for bad indices or refused operations. Steps
 * build on each other within a test, so counts and positions depend on the lines before.
 */
#include "gtest_win.h"

#include "framework/classes.h"

namespace {

TEST(StringLists, TextCommaTextAndValuesRoundTrip) {
  TStringList list;
  // All three kinds of line break separate entries, and writing uses one kind, also after the last
  // entry.
  list.SetText("one\r\ntwo\nthree\rfour");
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Strings(3), "four");
  EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");

  // The blank after a comma is skipped, doubled quotes stand for one, and two commas in a row give
  // an empty entry, which is written back as a quoted empty string.
  list.SetCommaText("plain, \"with blank\",\"say \"\"hi\"\"\",,last");
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Strings(1), "with blank");
  EXPECT_EQ(list.Strings(2), "say \"hi\"");
  EXPECT_EQ(list.Strings(3), "");
  EXPECT_EQ(list.CommaText(), "plain,\"with blank\",\"say \"\"hi\"\"\",\"\",last");

  list.Clear();
  list.SetValues("TLUXCHECKBOX", "Checkbox");
  list.SetValues("TLUXBUTTON", "Button");
  EXPECT_EQ(list.Values("tluxcheckbox"), "Checkbox");
  EXPECT_EQ(list.IndexOfName("TLUXBUTTON"), 1);
  list.SetValues("TLUXCHECKBOX", "");  // an empty value removes the line
  EXPECT_EQ(list.Count(), 1);
  EXPECT_THROW(list.Strings(5), EStringListError);
}

TEST(StringLists, SortedListsFindAndTreatDuplicatesAsAsked) {
  TStringList list;
  list.SetSorted(true);
  for (const char* s : {"pear", "Apple", "fig", "apple"}) list.Add(s);
  EXPECT_EQ(list.CommaText(), "Apple,fig,pear");  // duplicates ignored, case-insensitive
  int index = -1;
  EXPECT_TRUE(list.Find("FIG", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(list.Find("grape", index));
  // A failed search returns the insertion point: grape belongs between fig at 1 and pear at 2, so
  // 2.
  EXPECT_EQ(index, 2);
  // A caller-chosen position could break the sort order.
  EXPECT_THROW(list.Insert(0, "x"), EStringListError);
  list.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(list.Add("PEAR"), EStringListError);
  list.SetDuplicates(TDuplicates::dupAccept);
  list.Add("PEAR");
  EXPECT_EQ(list.Count(), 4);
}

TEST(StringLists, ChangeEventsWaitForTheEndOfAnUpdate) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  list.Add("a");
  EXPECT_EQ(changes, 1);
  list.BeginUpdate();
  list.Add("b");
  list.Add("c");
  EXPECT_EQ(changes, 1);
  // The two additions inside the update are reported as one change.
  list.EndUpdate();
  EXPECT_EQ(changes, 2);
}

TEST(Lists, IndicesAreCheckedAndBitsGrow) {
  TList list;
  int a = 1, b = 2;
  list.Add(&a);
  list.Add(&b);
  list.Move(0, 1);
  EXPECT_EQ(list[0], &b);
  EXPECT_THROW(list.Items(2), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);

  TBits bits;
  bits.SetBits(70, true);
  // Setting bit 70 needs 71 bits, as numbering starts at 0. Reading past the end gives false and
  // does not throw.
  EXPECT_EQ(bits.Size(), 71);
  EXPECT_FALSE(bits.Bits(500));
  EXPECT_EQ(bits.OpenBit(), 0);
  EXPECT_THROW(bits.SetBits(-1, true), EBitsError);
}

}  // namespace
