#include "winmsg/notification.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// An atom table stand-in that records which atoms were read.
struct FakeAtoms {
  std::vector<std::uint16_t> reads;
  winmsg::AtomReader Reader() {
    return [this](std::uint16_t atom) {
      reads.push_back(atom);
      return atom == 0xC001 ? std::string("01:02:03") : std::string();
    };
  }
};

TEST(Notification, ValueKindsGiveTheirLines) {
  struct Case {
    std::int32_t code;
    std::int64_t argument;
    std::string line;
  };
  const Case cases[] = {
      {1000, 0, "Play state changed: Closed"},
      {1000, 1, "Play state changed: Stopped"},
      {1000, 2, "Play state changed: Paused"},
      {1000, 3, "Play state changed: Playing"},
      {1000, 4, "Play state changed: "},
      {1000, -1, "Play state changed: "},
      {1000, 0x100000003, "Play state changed: Playing"},  // only the 32-bit value counts
      {1201, 0xC001, "OSD Removed"},
      {1300, 0, "Mode change: Entering DVD mode"},
      {1300, 1, "Mode change: Entering Media mode"},
      {1300, 2, "Mode change: Entering  mode"},
      {1400, -1, "DVD Title: -1"},
      {1400, INT_MIN, "DVD Title: -2147483648"},
      {1400, INT_MAX, "DVD Title: 2147483647"},
      {1400, 0, "DVD Title: 0"},
      {1450, 123456, "DVD Unique String: 123456"},
      // The same 32 bits from a sender that widened them without the sign.
      {1450, 0x80000000, "DVD Unique String: -2147483648"},
      {1500, 12, "DVD Chapter: 12"},
      {1500, 7, "DVD Chapter: 7"},
  };
  for (const auto& c : cases) {
    FakeAtoms atoms;
    EXPECT_EQ(winmsg::NotificationLine(c.code, c.argument, atoms.Reader()), c.line)
        << c.code << " " << c.argument;
    EXPECT_TRUE(atoms.reads.empty()) << c.code;
  }
}

TEST(Notification, AtomKindsReadTheLow16BitsOnce) {
  const std::pair<std::int32_t, std::string> prefixes[] = {
      {1100, "Timeline: "},         {1200, "OSD: "},
      {1600, "DVD Audio: "},        {1700, "DVD Subtitle: "},
      {1800, "New Media File: "},   {1900, "Media File play list track number: "},
      {2000, "Video Resolution: "}, {2100, "Video FPS: "},
      {2200, "AR Changed to: "},
  };
  for (const auto& [code, prefix] : prefixes) {
    FakeAtoms atoms;
    EXPECT_EQ(winmsg::NotificationLine(code, 0x7FFFC001, atoms.Reader()), prefix + "01:02:03");
    EXPECT_EQ(atoms.reads, std::vector<std::uint16_t>{0xC001});
    // An atom that cannot be read leaves the prefix alone.
    EXPECT_EQ(winmsg::NotificationLine(code, 0, atoms.Reader()), prefix);
    EXPECT_EQ(atoms.reads, (std::vector<std::uint16_t>{0xC001, 0}));
  }
}

TEST(Notification, OtherCodesAreIgnoredWithoutTouchingAtoms) {
  // Bits 16-31 take part in the comparison: 0x103E8 is not 1000.
  const std::int32_t ignored[] = {
      999, 1001, 1250, 2300, 0, -1, -1000, -1100, 1099, 2201, 1199, 0x103E8, 0x7FFF03E8,
      static_cast<std::int32_t>(0xFFFF03E8),
      // The low 16 bits name a code: the decoder must not look at them alone.
      0x1044C, static_cast<std::int32_t>(0x80000708)};
  for (const auto code : ignored) {
    FakeAtoms atoms;
    EXPECT_EQ(winmsg::NotificationLine(code, 0xC001, atoms.Reader()), std::nullopt) << code;
    EXPECT_TRUE(atoms.reads.empty()) << code;
  }
}

// wParam is a 32-bit value: a 64-bit sender may leave anything in bits 32-63.
// The decoder takes the 32-bit code, so a wide wParam handed to it keeps only
// its low 32 bits, as the window procedure hands it over.
TEST(Notification, CodeIsTheLow32BitsOfAWideWParam) {
  const std::uint64_t wParams[] = {0x00000001000003E8, 0xFFFFFFFF000003E8, 0x80000000000003E8};
  for (const std::uint64_t wParam : wParams) {
    FakeAtoms atoms;
    EXPECT_EQ(winmsg::NotificationLine(wParam, 3, atoms.Reader()), "Play state changed: Playing")
        << std::hex << wParam;
  }
}

}  // namespace
