// Row counts and row places by the row index, against a naive count that
// wraps every line afresh: after appends, edits anywhere, new widths, glyphs,
// lead bytes and word breaks, with blocks of a few lines so that every case
// crosses blocks, and with the blocks the program uses.
// Every character is 5 pixels wide (double-byte ones 10); the view is 50
// pixels wide and 4 rows high, so ten characters fit in a row.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "comma_words.h"
#include "logpane/lead_bytes.h"
#include "logpane/log_view.h"
#include "logpane/row_wrap.h"

namespace {

using logpane::LogView;

constexpr int kVisibleRows = 4;

logpane::Glyphs PaneGlyphs() {
  logpane::Glyphs glyphs;
  glyphs.widths.fill(5);
  glyphs.doubleByteWidths.fill(10);
  return glyphs;
}

struct NaiveRow {
  std::size_t begin, end;
};

// Every line of the text wrapped at the view's width, one after another.
std::vector<NaiveRow> NaiveRows(const LogView& view, int width) {
  const std::string& text = view.Text().Text();
  std::vector<NaiveRow> rows;
  for (std::size_t start = 0;;) {
    const std::size_t found = text.find("\r\n", start);
    const std::size_t end = found == std::string::npos ? text.size() : found;
    const std::vector<std::size_t> starts = logpane::WrapRows(
        std::string_view(text).substr(start, end - start), width, view.CurrentGlyphs());
    for (std::size_t i = 0; i < starts.size(); ++i)
      rows.push_back({start + starts[i], i + 1 < starts.size() ? start + starts[i + 1] : end});
    if (found == std::string::npos) return rows;
    start = found + 2;
  }
}

// A row in the middle before anything else is counted, the row count, each
// row by number from the last, the row of every offset, and scrolls to
// either end by the largest counts.
void ExpectRowsAsCounted(LogView& view, int width) {
  const std::vector<NaiveRow> rows = NaiveRows(view, width);
  EXPECT_EQ(view.Row(rows.size() / 2).begin, rows[rows.size() / 2].begin);
  ASSERT_EQ(view.RowCount(), rows.size());
  for (std::size_t row = rows.size(); row-- > 0;) {
    const logpane::RowSpan span = view.Row(row);
    ASSERT_EQ(span.begin, rows[row].begin) << "row " << row;
    ASSERT_EQ(span.end, rows[row].end) << "row " << row;
  }
  EXPECT_EQ(view.Row(rows.size()).begin, rows.back().begin) << "past the last row, the last";
  std::size_t row = 0;
  for (std::size_t at = 0; at <= view.Text().Size(); ++at) {
    while (row + 1 < rows.size() && rows[row + 1].begin <= at) ++row;
    ASSERT_EQ(view.RowOf(at), row) << "offset " << at;
  }
  view.ScrollRows(INT_MAX);
  const std::size_t lastTop = rows.size() > kVisibleRows ? rows.size() - kVisibleRows : 0;
  EXPECT_EQ(view.FirstVisibleRow(), lastTop);
  view.ScrollRows(PTRDIFF_MIN);
  EXPECT_EQ(view.FirstVisibleRow(), 0u);
  view.ScrollRows(static_cast<std::ptrdiff_t>(lastTop / 2) + 100);
  EXPECT_EQ(view.FirstVisibleRow(), std::min(lastTop, lastTop / 2 + 100));
}

// Lines of every kind: short ones, ones that wrap at blanks, a word wider
// than a row, an empty one, blanks that stand past the width.
std::string Log(int lines) {
  std::string text;
  const char* kinds[] = {
      "short",     "a line that wraps at ten",   "", "averyveryverylongword x", "fits      ",
      "tab\there", "blanks at the end          "};
  for (int i = 0; i < lines; ++i) text += std::string(kinds[i % 7]) + "\r\n";
  return text;
}

struct Step {
  std::function<void(LogView&)> change;
  int width = 50;  // the view's width after the change
};

struct RowCountCase {
  const char* name;
  std::string text;
  std::vector<Step> steps;
};
void PrintTo(const RowCountCase& c, std::ostream* os) { *os << c.name; }

Step Replace(std::size_t start, std::size_t end, std::string insertion, int width = 50) {
  return {[=](LogView& view) {
            view.Select(start, end);
            view.ReplaceSelection(insertion);
          },
          width};
}
Step Width(int width) {
  return {[=](LogView& view) { view.SetGeometry(width, kVisibleRows); }, width};
}

const RowCountCase kCases[] = {
    {"AppendsLineByLine", "", {{[](LogView& view) {
       for (int i = 0; i < 40; ++i) view.AppendLine(i % 3 == 0 ? "a line that wraps at ten" : "x");
     }}}},
    {"AppendsManyLinesAtOnce", Log(10), {{[](LogView& view) { view.Append(Log(30)); }}}},
    {"TypesAtTheStart", Log(30), {Replace(0, 0, "y"), Replace(0, 0, "a long word here ")}},
    {"BreaksALineInTheMiddle", Log(30), {Replace(100, 100, "\r\n"), Replace(101, 101, "\r\n\r\n")}},
    {"JoinsLines", Log(30), {Replace(5, 7, ""), Replace(40, 44, "")}},
    {"DeletesAcrossBlocks", Log(40), {Replace(20, 300, "")}},
    {"DeletesEverything", Log(40), {Replace(0, 100000, "")}},
    {"PastesManyLinesInTheMiddle", Log(20), {Replace(60, 60, Log(25))}},
    {"SplitsACrLfPair", Log(20), {Replace(6, 6, "zz"), Replace(6, 8, "")}},
    {"Narrows", Log(30), {Width(30), Width(5)}},
    {"Widens", Log(30), {Width(30), Width(200)}},
    {"NarrowsAfterAnEditAndEditsAfter",
     Log(30),
     {Replace(50, 50, "\r\nnew words in a new line"), Width(35),
      Replace(0, 0, "more words first", 35), Width(50)}},
    // Rows are kept for the last two widths: an edit made at one width
    // changes those kept for the other.
    {"GoesBackToAnEarlierWidthAfterAnEdit",
     Log(30),
     {Width(30),
      Width(50),
      {[](LogView& view) {
         view.Select(100, 100);
         view.ReplaceSelection("\r\nwider words here, again");
         view.SetGeometry(30, kVisibleRows);
       },
       30},
      Width(50)}},
    {"LosesItsLongestLineAndNarrows", Log(30), {Replace(0, 200, ""), Width(20)}},
    {"TakesWiderGlyphs",
     Log(30),
     {{[](LogView& view) {
        logpane::Glyphs glyphs = PaneGlyphs();
        glyphs.widths.fill(9);
        glyphs.widths['x'] = 40;
        view.SetGlyphs(glyphs);
      }},
      Replace(0, 0, "xx x\r\n")}},
    {"TakesLeadBytes",
     Log(10) + "\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\r\n" + Log(10),
     {{[](LogView& view) { view.SetLeadBytes(logpane::CodePage932LeadBytes()); }},
      Replace(0, 0, "\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0")}},
    {"TakesAWordBreakProcedure",
     Log(10) + "aaa,bbb ccc,ddd,eee,fff\r\n" + Log(10),
     {{[](LogView& view) { view.SetWordBreak(CommaWords); }}, Width(30)}},
    {"UndoesAnEditAcrossBlocks", Log(30), {Replace(10, 250, "gone"), {[](LogView& view) {
                                             view.Undo();
                                           }}}},
};

class RowCount
    : public testing::TestWithParam<std::tuple<RowCountCase, std::size_t /*lines per block*/>> {};

TEST_P(RowCount, EqualsANaiveCountAfterEveryChange) {
  const auto& [c, linesPerBlock] = GetParam();
  LogView view(linesPerBlock);
  view.SetGlyphs(PaneGlyphs());
  view.SetGeometry(50, kVisibleRows);
  view.SetText(c.text);
  ExpectRowsAsCounted(view, 50);
  for (std::size_t step = 0; step < c.steps.size(); ++step) {
    SCOPED_TRACE("after step " + std::to_string(step));
    c.steps[step].change(view);
    ExpectRowsAsCounted(view, c.steps[step].width);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, RowCount,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(std::size_t{1}, std::size_t{3},
                                                          logpane::RowIndex::kLinesPerBlock)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
