// The log pane's UI Automation provider, called in-process through its COM
// interfaces as UI Automation calls it: Wine's client side does not reach a
// window's provider (UiaNodeFromHandle answers E_NOTIMPL), so the cases take
// the provider from the pane itself, after checking that WM_GETOBJECT with
// UiaRootObjectId answers one. Rows are read from the pane's own edit
// messages, so the cases hold whatever the font's widths.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "log_pane_fixture.h"
#include "logpane/text_units.h"
#include "logpane/win32/log_pane.h"
#include "logpane/win32/uia_core_dll.h"
#include "logpane/win32/uia_interfaces.h"
#include "logpane/win32/uia_provider.h"

namespace {

namespace uia = logpane::uia;
using logpane_test::PaneFixture;

// One reference to an interface, released at the end of its scope.
template <typename Interface>
class Held {
 public:
  Held() = default;
  explicit Held(Interface* held) : held_(held) {}
  ~Held() { Reset(); }
  // The source is left empty, so the reference is released once. Declaring the moves also rules
  // out copies, which would release it twice.
  Held(Held&& other) noexcept : held_(other.held_) { other.held_ = nullptr; }
  // The swap hands the old reference to `other`, which releases it when it ends in its turn.
  Held& operator=(Held&& other) noexcept {
    std::swap(held_, other.held_);
    return *this;
  }
  Interface* operator->() const { return held_; }
  Interface* Get() const { return held_; }
  // A COM call overwrites the pointer without releasing what was there, so the old reference goes
  // first. This lets one Held serve several calls.
  Interface** Out() {
    Reset();
    return &held_;
  }
  void Reset() {
    if (held_ != nullptr) Drop();
  }
  // Lets go of the reference; the references left.
  ULONG Drop() { return std::exchange(held_, nullptr)->Release(); }

 private:
  Interface* held_ = nullptr;
};

// Makes one wide character of each byte, which is right for ASCII only. The code page 932 case
// writes its wide strings out instead.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The text of a BSTR, which it frees.
std::wstring Taken(BSTR text) {
  // SysStringLen answers 0 for a null BSTR, so null becomes an empty string. The length is passed
  // along, so a NUL inside the text would not cut it short.
  std::wstring taken(text != nullptr ? text : L"", SysStringLen(text));
  SysFreeString(text);
  return taken;
}

std::wstring TextOf(uia::ITextRangeProvider* range) {
  // A limit of -1 asks for the whole text.
  BSTR text = nullptr;
  EXPECT_EQ(range->GetText(-1, &text), S_OK);
  return Taken(text);
}

// FindText on `range`: the range found, or none.
Held<uia::ITextRangeProvider> Find(uia::ITextRangeProvider* range, const wchar_t* text,
                                   bool ignoreCase = false) {
  // An argument passed in stays the caller's, so the string is freed here after the call.
  BSTR wanted = SysAllocString(text);
  Held<uia::ITextRangeProvider> found;
  // No match is also S_OK, with a null range, so callers look at Get() to tell the two apart.
  EXPECT_EQ(range->FindText(wanted, FALSE, ignoreCase, found.Out()), S_OK);
  SysFreeString(wanted);
  return found;
}

// The ranges of an array of them, one reference each.
std::vector<uia::ITextRangeProvider*> RangesOf(SAFEARRAY* array) {
  std::vector<uia::ITextRangeProvider*> ranges;
  // An empty array has the upper bound -1, and the loop below then does not run.
  LONG last = -1;
  SafeArrayGetUBound(array, 1, &last);
  for (LONG index = 0; index <= last; ++index) {
    IUnknown* range = nullptr;
    // SafeArrayGetElement adds a reference to each interface that it copies out, so the pointers
    // outlive the array.
    SafeArrayGetElement(array, &index, &range);
    ranges.push_back(static_cast<uia::ITextRangeProvider*>(range));
  }
  // This releases the array's own references; those in `ranges` are the caller's to release.
  SafeArrayDestroy(array);
  return ranges;
}

constexpr auto kStart = uia::TextPatternRangeEndpoint_Start;
constexpr auto kEnd = uia::TextPatternRangeEndpoint_End;
// Converts by number, so the two enumerations must give each unit the same value.
constexpr uia::TextUnit Unit(logpane::TextUnit unit) { return static_cast<uia::TextUnit>(unit); }
constexpr uia::TextUnit kCharacter = Unit(logpane::TextUnit::Character);
constexpr uia::TextUnit kWord = Unit(logpane::TextUnit::Word);
constexpr uia::TextUnit kLine = Unit(logpane::TextUnit::Line);
constexpr uia::TextUnit kParagraph = Unit(logpane::TextUnit::Paragraph);
constexpr uia::TextUnit kDocument = Unit(logpane::TextUnit::Document);

// A line longer than the pane is wide: it wraps into several rows.
const std::string kLongLine =
    "The player answered every command of the session in order, and the log "
    "kept each answer on a line of its own for the user to read again later";

class PaneAutomation : public testing::Test {
 protected:
  PaneAutomation() {
    logpane::SetAccessibleName(log.Pane(), "Tesk Player Messages:");
    // Held adopts the reference without adding one, so the function must hand over a reference of
    // its own.
    provider = Held(logpane::AutomationProviderOf(log.Pane()));
  }

  HWND Pane() const { return log.Pane(); }
  void Append(const std::string& line) { logpane::AppendLine(Pane(), line); }
  // The offsets count bytes of the pane's ANSI text, as log.Text() does.
  void Select(std::size_t start, std::size_t end) {
    SendMessageA(Pane(), EM_SETSEL, start, static_cast<LPARAM>(end));
  }
  // Row `row` as the edit messages give it, with its line's CR LF when it
  // is the line's last.
  std::string Row(std::size_t row) const {
    const std::string text = log.Text();
    const auto start = static_cast<std::size_t>(SendMessageA(Pane(), EM_LINEINDEX, row, 0));
    // EM_LINEINDEX answers -1 for a row past the last, and the row then runs to the end of the
    // text. With "Connected\r\n", row 0 starts at 0 and the next at 11, so it has 11 bytes; row 1
    // has no next and is empty.
    const auto next = SendMessageA(Pane(), EM_LINEINDEX, row + 1, 0);
    return text.substr(start,
                       next < 0 ? std::string::npos : static_cast<std::size_t>(next) - start);
  }
  // Counts display rows, not lines of the log: a wrapped line counts several times, and the empty
  // row after a final CR LF counts too.
  std::size_t RowCount() const {
    return static_cast<std::size_t>(SendMessageA(Pane(), EM_GETLINECOUNT, 0, 0));
  }
  Held<uia::ITextProvider> Text() const {
    Held<uia::ITextProvider> text;
    EXPECT_EQ(provider->QueryInterface(uia::kIidTextProvider, reinterpret_cast<void**>(text.Out())),
              S_OK);
    return text;
  }
  Held<uia::ITextRangeProvider> Document() const {
    // Callers move one such range while another still spans the whole text, so each call has to
    // give an independent range.
    Held<uia::ITextRangeProvider> range;
    EXPECT_EQ(Text()->get_DocumentRange(range.Out()), S_OK);
    return range;
  }
  // The selection's range, or the caret's.
  Held<uia::ITextRangeProvider> Selection() const {
    SAFEARRAY* array = nullptr;
    EXPECT_EQ(Text()->GetSelection(&array), S_OK);
    const auto ranges = RangesOf(array);
    EXPECT_EQ(ranges.size(), 1u);
    // RangesOf passed on the reference, and Held takes it over.
    return Held(ranges.front());
  }

  // Declared before `provider`, so the pane exists when the constructor asks for its provider, and
  // the provider is released before the fixture goes.
  logpane_test::PaneFixture log;
  Held<uia::IRawElementProviderSimple> provider;
};

TEST_F(PaneAutomation, WmGetObjectAnswersAProviderForTheRootIdAndTheEditProxyForMsaa) {
  EXPECT_NE(SendMessageA(Pane(), WM_GETOBJECT, 0, uia::kRootObjectId), 0);
  // Edit's place in the table of classes that MSAA's proxies know.
  EXPECT_EQ(SendMessageA(Pane(), WM_GETOBJECT, 0, OBJID_QUERYCLASSNAMEIDX), 65536 + 4);
}

TEST_F(PaneAutomation, TheProviderIsAServerSideEditNamedAsMsaaNamesIt) {
  uia::ProviderOptions options{};
  EXPECT_EQ(provider->get_ProviderOptions(&options), S_OK);
  EXPECT_EQ(options, uia::ProviderOptions_ServerSideProvider);
  Held<uia::IRawElementProviderSimple> host;
  EXPECT_EQ(provider->get_HostRawElementProvider(host.Out()), S_OK);
  EXPECT_NE(host.Get(), nullptr);

  // The caller owns what the variant holds. Of the properties read here only the name carries a
  // string, and Taken frees that one.
  const auto property = [&](uia::PROPERTYID id) {
    VARIANT value{};
    EXPECT_EQ(provider->GetPropertyValue(id, &value), S_OK);
    return value;
  };
  EXPECT_EQ(property(uia::kControlTypeProperty).lVal, uia::kEditControlType);
  VARIANT name = property(uia::kNameProperty);
  ASSERT_EQ(name.vt, VT_BSTR);
  EXPECT_EQ(Taken(name.bstrVal), L"Tesk Player Messages:");
  EXPECT_EQ(property(uia::kIsPasswordProperty).boolVal, VARIANT_FALSE);
  EXPECT_EQ(property(uia::kIsKeyboardFocusableProperty).boolVal, VARIANT_TRUE);
  // The focus goes to the frame first, so the property is seen both false and true and a constant
  // answer would fail.
  SetFocus(log.Frame());
  EXPECT_EQ(property(uia::kHasKeyboardFocusProperty).boolVal, VARIANT_FALSE);
  SetFocus(Pane());
  EXPECT_EQ(property(uia::kHasKeyboardFocusProperty).boolVal, VARIANT_TRUE);
  EXPECT_EQ(property(30000).vt, VT_EMPTY) << "the runtime id: the host's to give";

  for (const uia::PATTERNID pattern : {uia::kValuePattern, uia::kTextPattern}) {
    Held<IUnknown> served;
    EXPECT_EQ(provider->GetPatternProvider(pattern, served.Out()), S_OK);
    EXPECT_NE(served.Get(), nullptr) << pattern;
  }
  Held<IUnknown> invoke;
  // A pattern that the pane does not serve is success with a null provider, not an error.
  EXPECT_EQ(provider->GetPatternProvider(10000, invoke.Out()), S_OK);
  EXPECT_EQ(invoke.Get(), nullptr);
}

// What UI Automation's own core reads from the provider through the
// interface as declared here (uiautomationcore.dll's node functions, which
// Wine 8 has): the control type, the name, focusability.
TEST_F(PaneAutomation, UiAutomationsCoreReadsTheProvidersProperties) {
  using Node = void*;
  const HMODULE dll = LoadLibraryA("uiautomationcore.dll");
  ASSERT_NE(dll, nullptr);
  // Goes through void* so that each result can be cast to its own function type below.
  const auto function = [&](const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(dll, name));
  };
  const auto nodeFromProvider =
      reinterpret_cast<HRESULT(WINAPI*)(uia::IRawElementProviderSimple*, Node*)>(
          function("UiaNodeFromProvider"));
  const auto propertyValue = reinterpret_cast<HRESULT(WINAPI*)(Node, uia::PROPERTYID, VARIANT*)>(
      function("UiaGetPropertyValue"));
  const auto nodeRelease = reinterpret_cast<BOOL(WINAPI*)(Node)>(function("UiaNodeRelease"));
  Node node = nullptr;
  ASSERT_EQ(nodeFromProvider(provider.Get(), &node), S_OK);
  VARIANT value{};
  EXPECT_EQ(propertyValue(node, uia::kControlTypeProperty, &value), S_OK);
  EXPECT_EQ(value.lVal, uia::kEditControlType);
  EXPECT_EQ(propertyValue(node, uia::kNameProperty, &value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  // Taken frees the string, so the next call may write over the variant without a leak.
  EXPECT_EQ(Taken(value.bstrVal), L"Tesk Player Messages:");
  EXPECT_EQ(propertyValue(node, uia::kIsKeyboardFocusableProperty, &value), S_OK);
  EXPECT_EQ(value.boolVal, VARIANT_TRUE);
  // The node is released before the library is unloaded, since its code lives there.
  nodeRelease(node);
  FreeLibrary(dll);
}

TEST_F(PaneAutomation, TheValuePatternIsTheWholeTextReadOnlyAsTheEditMessagesSetIt) {
  Append("first");
  Append("second");
  Held<uia::IValueProvider> value;
  ASSERT_EQ(provider->QueryInterface(uia::kIidValueProvider, reinterpret_cast<void**>(value.Out())),
            S_OK);
  BSTR text = nullptr;
  EXPECT_EQ(value->get_Value(&text), S_OK);
  EXPECT_EQ(Taken(text), L"first\r\nsecond\r\n");

  // Starts as the opposite of the expected answer, so a call that wrote nothing would fail the
  // check.
  BOOL readOnly = TRUE;
  EXPECT_EQ(value->get_IsReadOnly(&readOnly), S_OK);
  EXPECT_FALSE(readOnly);
  SendMessageA(Pane(), EM_SETREADONLY, TRUE, 0);
  // The same provider object is asked again: it has to read the pane's style at each call rather
  // than remember it.
  EXPECT_EQ(value->get_IsReadOnly(&readOnly), S_OK);
  EXPECT_TRUE(readOnly);
  // The refusal must also leave the text as it was, which the next check reads from the pane
  // itself.
  EXPECT_EQ(value->SetValue(L"replaced"), uia::kElementNotEnabled);
  EXPECT_EQ(log.Text(), "first\r\nsecond\r\n");

  SendMessageA(Pane(), EM_SETREADONLY, FALSE, 0);
  // The value replaces the whole text exactly as given: unlike an appended line, it gets no CR LF
  // at its end.
  EXPECT_EQ(value->SetValue(L"replaced\r\ntwice"), S_OK);
  EXPECT_EQ(log.Text(), "replaced\r\ntwice");
}

TEST_F(PaneAutomation, TheDocumentRangeReadsTheLogsTextUpToALimit) {
  Append("Connected");
  Append(kLongLine);
  const auto document = Document();
  EXPECT_EQ(TextOf(document.Get()), Widen(log.Text()));
  BSTR text = nullptr;
  // The limit cuts the text after four characters: "Conn" of "Connected".
  EXPECT_EQ(document->GetText(4, &text), S_OK);
  EXPECT_EQ(Taken(text), L"Conn");
  // Only -1 means no limit; other negative limits are refused.
  EXPECT_EQ(document->GetText(-2, &text), E_INVALIDARG);
}

TEST_F(PaneAutomation, TheCaretsRangeExpandsToItsDisplayRow) {
  Append("Connected");
  Append(kLongLine);
  // Above three rows there are "Connected", at least two rows of the long line and the empty last
  // row. Row 2 is then a continuation row, where a display row and a line of the log differ.
  ASSERT_GT(RowCount(), 3u);
  const auto rowStart = static_cast<std::size_t>(SendMessageA(Pane(), EM_LINEINDEX, 2, 0));
  // Three characters into the row, so expanding has to move the start back as well as the end on.
  Select(rowStart + 3, rowStart + 3);
  const auto caret = Selection();
  EXPECT_EQ(TextOf(caret.Get()), L"") << "no selection: an empty range at the caret";
  EXPECT_EQ(caret->ExpandToEnclosingUnit(kLine), S_OK);
  EXPECT_EQ(TextOf(caret.Get()), Widen(Row(2)));
  // The range is now one row in the middle of the line, and it grows both ways, to the line's
  // first row and through its CR LF.
  EXPECT_EQ(caret->ExpandToEnclosingUnit(kParagraph), S_OK);
  EXPECT_EQ(TextOf(caret.Get()), Widen(kLongLine + "\r\n")) << "a paragraph: the log's line";
  EXPECT_EQ(caret->ExpandToEnclosingUnit(static_cast<uia::TextUnit>(7)), E_INVALIDARG);
}

TEST_F(PaneAutomation, MoveByLineWalksTheRowsAndStopsAtTheDocumentsEnd) {
  Append("Connected");
  Append(kLongLine);
  Append("Disconnected");
  // From an empty range at the start: the document's range is whole rows already.
  const auto range = Document();
  // Moving the end to the range's own start makes it empty at offset 0.
  ASSERT_EQ(range->MoveEndpointByRange(kEnd, range.Get(), kStart), S_OK);
  ASSERT_EQ(range->ExpandToEnclosingUnit(kLine), S_OK);
  std::vector<std::wstring> walked{TextOf(range.Get())};
  int moved = 0;
  while (range->Move(kLine, 1, &moved) == S_OK && moved == 1) walked.push_back(TextOf(range.Get()));
  // The walk ended because there was no further row, which is reported as S_OK with 0 moved and
  // not as an error.
  EXPECT_EQ(moved, 0);
  std::vector<std::wstring> rows;
  for (std::size_t row = 0; row < RowCount(); ++row) rows.push_back(Widen(Row(row)));
  EXPECT_EQ(walked, rows) << "the last: the empty row after the last CR LF";
  // More steps than there are rows: the move stops at the first and reports the steps really made.
  // From the last of five rows, for instance, that would be -4.
  EXPECT_EQ(range->Move(kLine, -100, &moved), S_OK);
  EXPECT_EQ(moved, -static_cast<int>(RowCount() - 1));
  ASSERT_EQ(range->ExpandToEnclosingUnit(kLine), S_OK);
  EXPECT_EQ(TextOf(range.Get()), L"Connected\r\n");
}

// An endpoint of the range "two" in "one two three\r\nfour", moved.
struct EndpointCase {
  // Names the case in a failure's trace.
  const char* what;
  uia::TextPatternRangeEndpoint endpoint;
  uia::TextUnit unit;
  // Negative counts move towards the start of the text.
  int count;
  // The range's whole text after the move.
  const wchar_t* text;
  // The units really moved, signed as the count is, which can be fewer than asked for.
  int moved;
};

// In "one two three\r\nfour\r\n" the range "two" is 4 to 7. Words take what follows them along:
// two words on from 7, the end passes 8 and stops at 15, after the CR LF. The document's end, 21,
// is one step however many are asked for. Five characters back from 7 is 2, before the start at 4,
// so both endpoints land on 2 and the range is empty.
constexpr EndpointCase kEndpointCases[] = {
    {"the end a character on", kEnd, kCharacter, 1, L"two ", 1},
    {"the start back over a word", kStart, kWord, -1, L"one two", -1},
    {"the end over the line's CR LF", kEnd, kWord, 2, L"two three\r\n", 2},
    {"the end on to the document's end", kEnd, kDocument, 5, L"two three\r\nfour\r\n", 1},
    {"the start past the end takes it along", kStart, kWord, 2, L"", 2},
    {"the end before the start takes it along", kEnd, kCharacter, -5, L"", -5},
    {"by 0: nothing", kEnd, kLine, 0, L"two", 0},
};

TEST_F(PaneAutomation, MoveEndpointByUnitFromATableOfCases) {
  Append("one two three");
  Append("four");
  for (const EndpointCase& c : kEndpointCases) {
    SCOPED_TRACE(c.what);
    // A fresh range for each case, since the move changes it.
    const auto range = Find(Document().Get(), L"two");
    ASSERT_NE(range.Get(), nullptr);
    // No case expects 99, so a call that does not write its answer is noticed.
    int moved = 99;
    EXPECT_EQ(range->MoveEndpointByUnit(c.endpoint, c.unit, c.count, &moved), S_OK);
    EXPECT_EQ(moved, c.moved);
    EXPECT_EQ(TextOf(range.Get()), c.text);
  }
}

TEST_F(PaneAutomation, RangesCompareAndMoveTheirEndpointsToOthers) {
  Append("one two three");
  const auto document = Document();
  const auto word = Find(document.Get(), L"TWO", true);
  ASSERT_NE(word.Get(), nullptr);
  Held<uia::ITextRangeProvider> copy;
  ASSERT_EQ(word->Clone(copy.Out()), S_OK);
  BOOL same = FALSE;
  // Equality is of the endpoints: the clone is another object and still compares equal.
  EXPECT_EQ(word->Compare(copy.Get(), &same), S_OK);
  EXPECT_TRUE(same);
  EXPECT_EQ(word->Compare(document.Get(), &same), S_OK);
  EXPECT_FALSE(same);

  int order = 0;
  // Only the sign of the order counts. "two" is 4 to 7 in a text of 15 bytes, so its start is
  // after the document's (4 against 0) and its end before it (7 against 15).
  EXPECT_EQ(word->CompareEndpoints(kStart, document.Get(), kStart, &order), S_OK);
  EXPECT_GT(order, 0);
  EXPECT_EQ(word->CompareEndpoints(kEnd, document.Get(), kEnd, &order), S_OK);
  EXPECT_LT(order, 0);
  EXPECT_EQ(word->CompareEndpoints(kEnd, copy.Get(), kEnd, &order), S_OK);
  EXPECT_EQ(order, 0);

  // Only the copy moves from here on; a clone shares no endpoints with its source.
  EXPECT_EQ(copy->MoveEndpointByRange(kEnd, document.Get(), kEnd), S_OK);
  EXPECT_EQ(TextOf(copy.Get()), L"two three\r\n");
  EXPECT_EQ(copy->MoveEndpointByRange(kStart, document.Get(), kEnd), S_OK);
  EXPECT_EQ(TextOf(copy.Get()), L"") << "the start past the end: empty there";

  EXPECT_EQ(Find(document.Get(), L"TWO").Get(), nullptr) << "case matters unless told";
  EXPECT_EQ(Find(document.Get(), L"\u4e00").Get(), nullptr)
      << "a character that the code page lacks";
  Held<uia::ITextRangeProvider> none;
  EXPECT_EQ(document->FindText(nullptr, FALSE, FALSE, none.Out()), E_INVALIDARG);
  EXPECT_EQ(word->Compare(nullptr, &same), E_INVALIDARG);
}

TEST_F(PaneAutomation, AttributesAreReadOnlyOrNotSupported) {
  Append("text");
  const auto document = Document();
  VARIANT value{};
  EXPECT_EQ(document->GetAttributeValue(uia::kIsReadOnlyAttribute, &value), S_OK);
  EXPECT_EQ(value.vt, VT_BOOL);
  EXPECT_EQ(value.boolVal, VARIANT_FALSE);
  SendMessageA(Pane(), EM_SETREADONLY, TRUE, 0);
  EXPECT_EQ(document->GetAttributeValue(uia::kIsReadOnlyAttribute, &value), S_OK);
  EXPECT_EQ(value.boolVal, VARIANT_TRUE);
  Held<uia::ITextRangeProvider> found;
  // `value` is VARIANT_TRUE from the call above, which the read-only text matches, so a range is
  // found.
  EXPECT_EQ(document->FindAttribute(uia::kIsReadOnlyAttribute, value, FALSE, found.Out()), S_OK);
  EXPECT_NE(found.Get(), nullptr);

  // The font name: the value reserved for "not supported".
  EXPECT_EQ(document->GetAttributeValue(40005, &value), S_OK);
  ASSERT_EQ(value.vt, VT_UNKNOWN);
  Held<IUnknown> reserved;
  ASSERT_EQ(uia::Core().getReservedNotSupportedValue(reserved.Out()), S_OK);
  // The reserved value is recognised by its identity, so the pointers themselves are compared.
  EXPECT_EQ(value.punkVal, reserved.Get());
  // Releases the reference that the variant holds.
  VariantClear(&value);
}

TEST_F(PaneAutomation, SelectScrollAndPlacesOnScreen) {
  for (int line = 0; line < 40; ++line) Append("line " + std::to_string(line));
  // The appends must be shown before places on screen are measured.
  PaneFixture::HandleWaitingMessages();
  const std::string text = log.Text();
  const std::size_t at = text.find("line 3\r\n");
  const auto range = Find(Document().Get(), L"line 3\r\n");
  ASSERT_NE(range.Get(), nullptr);
  EXPECT_EQ(range->Select(), S_OK);
  EXPECT_EQ(log.Selection(), std::make_pair(static_cast<DWORD>(at), static_cast<DWORD>(at + 8)));
  EXPECT_EQ(range->ScrollIntoView(TRUE), S_OK);
  EXPECT_EQ(log.FirstVisibleRow(), 3);
  EXPECT_EQ(log.Selection(), std::make_pair(static_cast<DWORD>(at), static_cast<DWORD>(at + 8)))
      << "scrolling leaves the selection";
  // An edit control has a single selection, so a second one cannot be added.
  EXPECT_EQ(range->AddToSelection(), static_cast<HRESULT>(0x80131509));

  // One rectangle, on the row's place on screen, as wide as "line 3".
  SAFEARRAY* array = nullptr;
  ASSERT_EQ(range->GetBoundingRectangles(&array), S_OK);
  // A rectangle is four numbers: left, top, width and height. One rectangle therefore gives an
  // upper bound of 3.
  std::vector<double> numbers(4);
  LONG last = -1;
  SafeArrayGetUBound(array, 1, &last);
  ASSERT_EQ(last, 3);
  for (LONG index = 0; index < 4; ++index) SafeArrayGetElement(array, &index, &numbers[index]);
  SafeArrayDestroy(array);
  // EM_POSFROMCHAR packs client coordinates into its result, x in the low word and y in the high,
  // while the provider answers in screen coordinates.
  const LRESULT place = SendMessageA(Pane(), EM_POSFROMCHAR, at, 0);
  POINT corner{LOWORD(place), HIWORD(place)};
  ClientToScreen(Pane(), &corner);
  EXPECT_EQ(numbers[0], corner.x);
  EXPECT_EQ(numbers[1], corner.y);
  const LRESULT after = SendMessageA(Pane(), EM_POSFROMCHAR, at + 6, 0);
  EXPECT_EQ(numbers[2], LOWORD(after) - LOWORD(place));
  const LRESULT digit = SendMessageA(Pane(), EM_POSFROMCHAR, at + 5, 0);

  // A point just inside "3" gives an empty range before it.
  Held<uia::ITextRangeProvider> pointed;
  // A pixel or two inside the glyph's left edge, so the nearest character boundary is the one
  // before the "3".
  POINT three{LOWORD(digit) + 1, HIWORD(digit) + 2};
  ClientToScreen(Pane(), &three);
  const double x = three.x, y = three.y;
  ASSERT_EQ(Text()->RangeFromPoint({x, y}, pointed.Out()), S_OK);
  // The refused call must not move the endpoint either: the range is still empty in the check
  // below.
  EXPECT_EQ(pointed->MoveEndpointByUnit(kEnd, kCharacter, 1, nullptr), E_POINTER);
  ASSERT_EQ(pointed->GetBoundingRectangles(&array), S_OK);
  SafeArrayGetUBound(array, 1, &last);
  EXPECT_EQ(last, -1) << "no rectangle for an empty range";
  SafeArrayDestroy(array);
  int moved = 0;
  EXPECT_EQ(pointed->MoveEndpointByUnit(kEnd, kCharacter, 1, &moved), S_OK);
  EXPECT_EQ(TextOf(pointed.Get()), L"3");
  // Out() releases the earlier range before this call.
  EXPECT_EQ(Text()->RangeFromPoint({-10000, -10000}, pointed.Out()), E_INVALIDARG)
      << "a point off the pane";

  SAFEARRAY* visible = nullptr;
  ASSERT_EQ(Text()->GetVisibleRanges(&visible), S_OK);
  const auto ranges = RangesOf(visible);
  ASSERT_EQ(ranges.size(), 1u);
  // ScrollIntoView above put row 3 at the top, so the visible text begins with it.
  EXPECT_EQ(TextOf(ranges.front()).substr(0, 8), L"line 3\r\n");
  // RangesOf handed over this reference, and no Held has taken it.
  ranges.front()->Release();
}

// In a prefix whose system locale is Japanese (code page 932): a
// double-byte character is one character of every range, and one UTF-16 unit
// of its text.
class PaneAutomationCodePage932 : public PaneAutomation {};

TEST_F(PaneAutomationCodePage932, DoubleByteCharactersStayWhole) {
  ASSERT_EQ(GetACP(), 932u) << "the prefix's system locale";
  // a, HIRAGANA A, KATAKANA SO (its trail byte is the backslash), b.
  Append("a\x82\xA0\x83\x5C b");
  // The appended line and its CR LF are 9 bytes but 7 UTF-16 units, so an offset in one is not an
  // offset in the other.
  const auto document = Document();
  EXPECT_EQ(TextOf(document.Get()), L"a\u3042\u30BD b\r\n");
  BSTR text = nullptr;
  // The limit counts UTF-16 units: two of them cover three bytes here.
  EXPECT_EQ(document->GetText(2, &text), S_OK);
  EXPECT_EQ(Taken(text), L"a\u3042");

  const auto range = Document();
  ASSERT_EQ(range->MoveEndpointByRange(kEnd, range.Get(), kStart), S_OK);
  ASSERT_EQ(range->ExpandToEnclosingUnit(kCharacter), S_OK);
  std::vector<std::wstring> walked{TextOf(range.Get())};
  int moved = 0;
  // The starts go through bytes 0, 1, 3 and 5. A step of one byte would stop inside a character.
  for (int step = 0; step < 3; ++step) {
    EXPECT_EQ(range->Move(kCharacter, 1, &moved), S_OK);
    walked.push_back(TextOf(range.Get()));
  }
  EXPECT_EQ(walked, (std::vector<std::wstring>{L"a", L"\u3042", L"\u30BD", L" "}));
  // The range is on the space at byte 5, which belongs to the word before it, so the start goes
  // back to 0.
  EXPECT_EQ(range->ExpandToEnclosingUnit(kWord), S_OK);
  EXPECT_EQ(TextOf(range.Get()), L"a\u3042\u30BD ");

  const auto found = Find(document.Get(), L"\u30BD");
  ASSERT_NE(found.Get(), nullptr);
  // One character back from byte 3 is byte 1, the lead byte, and not the trail byte at 2.
  EXPECT_EQ(found->MoveEndpointByUnit(kStart, kCharacter, -1, &moved), S_OK);
  EXPECT_EQ(TextOf(found.Get()), L"\u3042\u30BD");
  // The bytes 5C 20 62 do occur in the text, from offset 4, but that is the middle of a
  // double-byte character, so a plain byte search would wrongly match.
  EXPECT_EQ(Find(document.Get(), L"\\ b").Get(), nullptr)
      << "a trail byte is no character of its own";
}

// UiaRaiseAutomationEvent, counted by event.
std::map<uia::EVENTID, int> raised;
// Stands in for the core's function, so events are counted without any client listening.
HRESULT WINAPI CountEvent(uia::IRawElementProviderSimple*, uia::EVENTID event) {
  ++raised[event];
  return S_OK;
}

class PaneAutomationEvents : public PaneAutomation {
 protected:
  PaneAutomationEvents() : raise_(uia::Core().raiseAutomationEvent) {
    uia::Core().raiseAutomationEvent = &CountEvent;
    // Messages left over from setting the pane up are handled before the counts are cleared, so
    // their events do not fall into the case's own.
    PaneFixture::HandleWaitingMessages();
    raised.clear();
  }
  // Runs before the base class takes the pane down, so the counter is no longer in place by then
  // and later cases find the core's own function.
  ~PaneAutomationEvents() override { uia::Core().raiseAutomationEvent = raise_; }

  // Handles messages until the pane has shown its appends and painted.
  void Settle() {
    // Goes through all 20 turns, at least about 200 ms, with no early end: a second event that
    // came late has to be counted too.
    for (int turn = 0; turn < 20; ++turn) {
      Sleep(10);
      PaneFixture::HandleWaitingMessages();
    }
  }

 private:
  decltype(uia::CoreFunctions::raiseAutomationEvent) raise_;
};

TEST_F(PaneAutomationEvents, AFloodOfAppendsIsOneTextChange) {
  // The loop handles no queued messages between appends, so the notice has to be put off and
  // joined into one.
  for (int line = 0; line < 500; ++line) Append("line " + std::to_string(line));
  Settle();
  EXPECT_EQ(raised[uia::kTextChangedEvent], 1);
  EXPECT_EQ(raised[uia::kTextSelectionChangedEvent], 1) << "the caret went to the end";

  // The counts start again for each step, so each check is of that step's events alone.
  raised.clear();
  Select(0, 4);
  Settle();
  EXPECT_EQ(raised[uia::kTextChangedEvent], 0);
  EXPECT_EQ(raised[uia::kTextSelectionChangedEvent], 1);

  raised.clear();
  // The character replaces the four selected above, so the text and the caret both change, and
  // each is told once.
  SendMessageA(Pane(), WM_CHAR, 'x', 0);
  Settle();
  EXPECT_EQ(raised[uia::kTextChangedEvent], 1);
  EXPECT_EQ(raised[uia::kTextSelectionChangedEvent], 1);

  // Needed for the check of empty() as well: reading a count with [] puts an entry in the map even
  // when it is 0.
  raised.clear();
  Settle();
  EXPECT_TRUE(raised.empty()) << "nothing changed, nothing raised";
}

TEST_F(PaneAutomation, AfterTheWindowEveryCallAnswersElementNotAvailableAndNothingIsLeft) {
  Append("text");
  // Taken while the window lives, to show that a range held by a client outlasts it and answers
  // with an error.
  auto range = Document();
  DestroyWindow(log.Frame());
  BSTR text = nullptr;
  EXPECT_EQ(range->GetText(-1, &text), uia::kElementNotAvailable);
  int moved = 0;
  EXPECT_EQ(range->Move(kLine, 1, &moved), uia::kElementNotAvailable);
  VARIANT value{};
  EXPECT_EQ(provider->GetPropertyValue(uia::kNameProperty, &value), uia::kElementNotAvailable);
  Held<uia::ITextRangeProvider> document;
  // Asking the provider for another interface still succeeds without a window; only the call on
  // the text fails.
  EXPECT_EQ(Text()->get_DocumentRange(document.Out()), uia::kElementNotAvailable);
  // Released before the provider's references are counted, because a range may keep its provider
  // alive.
  range.Reset();
  // This case's reference is the last: the window and the system let go.
  EXPECT_EQ(provider.Drop(), 0u);
}

TEST_F(PaneAutomation, CallsFromOtherThreadsRunOnThePanesThreadUntilItIsGone) {
  Append("from afar");
  const auto range = Document();
  // E_PENDING stands for no answer yet, and the waiting loop below watches for it to change.
  std::atomic<HRESULT> answer{E_PENDING};
  std::wstring read;
  const auto call = [&] {
    BSTR text = nullptr;
    // The answer is stored before `read` is filled, so `read` may be looked at only after the
    // thread has been joined.
    answer = range->GetText(-1, &text);
    if (SUCCEEDED(answer.load())) read = Taken(text);
  };
  std::thread caller(call);
  // The call runs on this thread, which owns the pane, so messages must be handled while waiting.
  // Joining at once would leave each thread waiting for the other.
  while (answer == E_PENDING) {
    // Wakes for a message or after 50 ms, so the loop also notices an answer that comes with no
    // message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    PaneFixture::HandleWaitingMessages();
  }
  caller.join();
  EXPECT_EQ(answer, S_OK);
  EXPECT_EQ(read, L"from afar\r\n");

  DestroyWindow(log.Frame());
  // Clears the first call's answer, so the check below can only see the late call's.
  answer = E_PENDING;
  std::thread late(call);
  // Joined without handling messages: with the window gone the call must answer on its own thread,
  // or this would never return.
  late.join();
  EXPECT_EQ(answer, uia::kElementNotAvailable);
}

}  // namespace
