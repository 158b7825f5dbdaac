// Reading the text atoms of the player's notifications: the text as the
// player added it, and the reference the player handed over given back.
#include "winmsg/win32/atom_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/player_window.h"

namespace {

TEST(AtomText, ReadsTheTextUnchangedAndDeletesTheAtom) {
  std::string longest;
  for (int i = 0; longest.size() < 251; ++i) longest += static_cast<char>('a' + i % 26);
  longest += "|end";
  std::string highBytes = "8-bit:";
  for (int byte = 0x80; byte <= 0xFF; ++byte) highBytes += static_cast<char>(byte);

  for (const std::string& text : {longest, highBytes, std::string("  spaces either side  ")}) {
    const ATOM atom = GlobalAddAtomA(text.c_str());
    ASSERT_NE(atom, 0) << text;
    ASSERT_EQ(winmsg::AtomText(atom), text) << "the atom table itself changed the text";
    EXPECT_EQ(winmsg::ReadAtomText(atom), text);
    EXPECT_EQ(winmsg::AtomText(atom), "") << text;
  }
}

TEST(AtomText, AnAtomThatCannotBeReadGivesAnEmptyText) {
  const ATOM atom = GlobalAddAtomA("read once");
  EXPECT_EQ(winmsg::ReadAtomText(atom), "read once");
  EXPECT_EQ(winmsg::ReadAtomText(atom), "") << "the reference was given back";
  EXPECT_EQ(winmsg::ReadAtomText(0), "");
  EXPECT_EQ(winmsg::ReadAtomText(0xFFFF), "");
}

TEST(AtomText, NumbersBelow0xC000AreIntegerAtomsThatReadAsTheirNumber) {
  // They exist without being added: the system spells them "#" and the
  // number in decimal, and deleting one does nothing.
  EXPECT_EQ(winmsg::ReadAtomText(1234), "#1234");
  EXPECT_EQ(winmsg::ReadAtomText(1234), "#1234");
}

}  // namespace
