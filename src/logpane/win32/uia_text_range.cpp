#include "logpane/win32/uia_text_range.h"

#include <algorithm>
#include <new>
#include <vector>

#include "logpane/row_wrap.h"
#include "logpane/win32/uia_core_dll.h"
#include "logpane/win32/uia_values.h"

namespace logpane {
namespace {

// {cb8ff890-68a7-437d-828a-fda66e9c535c}: answered by the pane's own ranges
// only, so that a range handed back can be told from another provider's.
constexpr GUID kIidPaneTextRange = {
    0xcb8ff890, 0x68a7, 0x437d, {0x82, 0x8a, 0xfd, 0xa6, 0x6e, 0x9c, 0x53, 0x5c}};

constexpr HRESULT kInvalidOperation = static_cast<HRESULT>(0x80131509);

std::optional<TextUnit> UnitOf(uia::TextUnit unit) {
  if (unit < static_cast<int>(TextUnit::Character) || unit > static_cast<int>(TextUnit::Document))
    return std::nullopt;
  return static_cast<TextUnit>(unit);
}

bool IsEndpoint(uia::TextPatternRangeEndpoint endpoint) {
  return endpoint == uia::TextPatternRangeEndpoint_Start ||
         endpoint == uia::TextPatternRangeEndpoint_End;
}

std::size_t& EndpointOf(TextRange& range, uia::TextPatternRangeEndpoint endpoint) {
  return endpoint == uia::TextPatternRangeEndpoint_Start ? range.start : range.end;
}

// One of the pane's ranges, or null for a range of some other provider.
PaneTextRange* PaneRangeOf(uia::ITextRangeProvider* range) {
  void* found = nullptr;
  if (range == nullptr || FAILED(range->QueryInterface(kIidPaneTextRange, &found))) return nullptr;
  auto* pane = static_cast<PaneTextRange*>(found);
  pane->Release();
  return pane;
}

}  // namespace

PaneTextRange::PaneTextRange(PaneProvider& provider, TextRange range)
    : provider_(provider), range_(range) {
  provider_.AddRef();
}

PaneTextRange::~PaneTextRange() { provider_.Release(); }

HRESULT STDMETHODCALLTYPE PaneTextRange::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == uia::kIidTextRangeProvider)
    *object = static_cast<uia::ITextRangeProvider*>(this);
  else if (iid == kIidPaneTextRange)
    *object = this;
  if (*object == nullptr) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE PaneTextRange::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG STDMETHODCALLTYPE PaneTextRange::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT PaneTextRange::WithRange(const Work& work) {
  return provider_.OnPaneThread([&](AutomationPane& pane) {
    TextUnits units(pane.AutomationView());
    range_ = units.Clamp(range_);
    return work(pane, units);
  });
}

HRESULT PaneTextRange::NewRange(TextRange range, uia::ITextRangeProvider** result) {
  *result = new (std::nothrow) PaneTextRange(provider_, range);
  return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

PaneTextRange* PaneTextRange::Sibling(uia::ITextRangeProvider* range) const {
  PaneTextRange* other = PaneRangeOf(range);
  return other != nullptr && &other->provider_ == &provider_ ? other : nullptr;
}

std::size_t PaneTextRange::Endpoint(const TextUnits& units,
                                    uia::TextPatternRangeEndpoint endpoint) const {
  TextRange range = units.Clamp(range_);
  return EndpointOf(range, endpoint);
}

HRESULT STDMETHODCALLTYPE PaneTextRange::Clone(uia::ITextRangeProvider** clone) {
  if (clone == nullptr) return E_POINTER;
  *clone = nullptr;
  return WithRange([&](AutomationPane&, TextUnits&) { return NewRange(range_, clone); });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::Compare(uia::ITextRangeProvider* range, BOOL* same) {
  if (same == nullptr) return E_POINTER;
  PaneTextRange* other = Sibling(range);
  if (other == nullptr) return E_INVALIDARG;
  return WithRange([&](AutomationPane&, TextUnits& units) {
    *same = units.Clamp(other->range_) == range_;
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::CompareEndpoints(
    uia::TextPatternRangeEndpoint endpoint, uia::ITextRangeProvider* target,
    uia::TextPatternRangeEndpoint targetEndpoint, int* order) {
  if (order == nullptr) return E_POINTER;
  PaneTextRange* other = Sibling(target);
  if (other == nullptr || !IsEndpoint(endpoint) || !IsEndpoint(targetEndpoint)) return E_INVALIDARG;
  return WithRange([&](AutomationPane&, TextUnits& units) {
    const std::size_t mine = EndpointOf(range_, endpoint);
    const std::size_t theirs = other->Endpoint(units, targetEndpoint);
    *order = mine < theirs ? -1 : mine > theirs ? 1 : 0;
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::ExpandToEnclosingUnit(uia::TextUnit unit) {
  const auto known = UnitOf(unit);
  if (!known) return E_INVALIDARG;
  return WithRange([&](AutomationPane&, TextUnits& units) {
    range_ = units.Expand(*known, range_);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::FindAttribute(uia::TEXTATTRIBUTEID attribute,
                                                       VARIANT value, BOOL,
                                                       uia::ITextRangeProvider** found) {
  if (found == nullptr) return E_POINTER;
  *found = nullptr;
  // The whole text has one value of each attribute: this range, or nothing.
  VARIANT have{};
  const HRESULT asked = GetAttributeValue(attribute, &have);
  if (FAILED(asked)) return asked;
  const bool matches = have.vt == VT_BOOL && value.vt == VT_BOOL && have.boolVal == value.boolVal;
  VariantClear(&have);
  if (!matches) return S_OK;
  return WithRange([&](AutomationPane&, TextUnits&) { return NewRange(range_, found); });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                                  uia::ITextRangeProvider** found) {
  if (found == nullptr) return E_POINTER;
  *found = nullptr;
  if (text == nullptr || SysStringLen(text) == 0) return E_INVALIDARG;
  return WithRange([&](AutomationPane&, TextUnits& units) {
    // A text the code page cannot hold is nowhere in the pane.
    const auto needle = uia::WideToAnsi(text);
    if (!needle) return S_OK;
    const auto at = units.Find(range_, *needle, backward != FALSE, ignoreCase != FALSE);
    return at ? NewRange(*at, found) : S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::GetAttributeValue(uia::TEXTATTRIBUTEID attribute,
                                                           VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  VariantInit(value);
  return WithRange([&](AutomationPane& pane, TextUnits&) {
    if (attribute == uia::kIsReadOnlyAttribute) {
      value->vt = VT_BOOL;
      value->boolVal = pane.ReadOnly() ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
    // Every other attribute: the value reserved for "not supported".
    const auto reserved = uia::Core().getReservedNotSupportedValue;
    if (reserved == nullptr) return S_OK;
    value->vt = VT_UNKNOWN;
    return reserved(&value->punkVal);
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::GetBoundingRectangles(SAFEARRAY** rectangles) {
  if (rectangles == nullptr) return E_POINTER;
  *rectangles = nullptr;
  return WithRange([&](AutomationPane& pane, TextUnits&) {
    LogView& view = pane.AutomationView();
    POINT origin = pane.RowsOrigin();
    ClientToScreen(pane.AutomationWindow(), &origin);
    const int height = pane.RowHeight();
    // Left, top, width and height of the range's part of each row in view;
    // none for an empty range.
    std::vector<double> numbers;
    const std::vector<RowSpan> rows = view.VisibleRows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const RowSpan span = rows[row];
      const std::size_t from = std::max(range_.start, span.begin);
      const std::size_t to = std::min(range_.end, span.end);
      if (from >= to) continue;
      const std::string_view bytes = view.Bytes(span);
      const int left = XOf(bytes, from - span.begin, view.CurrentGlyphs());
      const int right = XOf(bytes, to - span.begin, view.CurrentGlyphs());
      numbers.insert(numbers.end(),
                     {static_cast<double>(origin.x + left),
                      static_cast<double>(origin.y + static_cast<int>(row) * height),
                      static_cast<double>(right - left), static_cast<double>(height)});
    }
    *rectangles = uia::ArrayOf(numbers);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE
PaneTextRange::GetEnclosingElement(uia::IRawElementProviderSimple** element) {
  if (element == nullptr) return E_POINTER;
  *element = nullptr;
  return WithRange([&](AutomationPane&, TextUnits&) {
    provider_.AddRef();
    *element = &provider_;
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::GetText(int maxLength, BSTR* text) {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  if (maxLength < -1) return E_INVALIDARG;
  return WithRange([&](AutomationPane& pane, TextUnits&) {
    const std::string_view bytes = pane.AutomationView().Bytes({range_.start, range_.end});
    *text = uia::AnsiToBstr(bytes,
                            maxLength == -1 ? std::nullopt : std::optional<std::size_t>(maxLength));
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::Move(uia::TextUnit unit, int count, int* moved) {
  if (moved == nullptr) return E_POINTER;
  *moved = 0;
  const auto known = UnitOf(unit);
  if (!known) return E_INVALIDARG;
  return WithRange([&](AutomationPane&, TextUnits& units) {
    *moved = units.Move(*known, range_, count);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::MoveEndpointByUnit(uia::TextPatternRangeEndpoint endpoint,
                                                            uia::TextUnit unit, int count,
                                                            int* moved) {
  if (moved == nullptr) return E_POINTER;
  *moved = 0;
  const auto known = UnitOf(unit);
  if (!known || !IsEndpoint(endpoint)) return E_INVALIDARG;
  return WithRange([&](AutomationPane&, TextUnits& units) {
    *moved = units.MoveOffset(*known, EndpointOf(range_, endpoint), count);
    // An endpoint moved past the other takes it along: the range is empty there.
    if (range_.start > range_.end) {
      if (endpoint == uia::TextPatternRangeEndpoint_Start)
        range_.end = range_.start;
      else
        range_.start = range_.end;
    }
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::MoveEndpointByRange(
    uia::TextPatternRangeEndpoint endpoint, uia::ITextRangeProvider* target,
    uia::TextPatternRangeEndpoint targetEndpoint) {
  PaneTextRange* other = Sibling(target);
  if (other == nullptr || !IsEndpoint(endpoint) || !IsEndpoint(targetEndpoint)) return E_INVALIDARG;
  return WithRange([&](AutomationPane&, TextUnits& units) {
    const std::size_t to = other->Endpoint(units, targetEndpoint);
    EndpointOf(range_, endpoint) = to;
    if (range_.start > range_.end) range_ = {to, to};
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::Select() {
  return WithRange([&](AutomationPane& pane, TextUnits&) {
    SendMessageA(pane.AutomationWindow(), EM_SETSEL, range_.start, static_cast<LPARAM>(range_.end));
    return S_OK;
  });
}

// The pane has one selection: there is none to add or take away.
HRESULT STDMETHODCALLTYPE PaneTextRange::AddToSelection() { return kInvalidOperation; }
HRESULT STDMETHODCALLTYPE PaneTextRange::RemoveFromSelection() { return kInvalidOperation; }

HRESULT STDMETHODCALLTYPE PaneTextRange::ScrollIntoView(BOOL alignToTop) {
  return WithRange([&](AutomationPane& pane, TextUnits&) {
    LogView& view = pane.AutomationView();
    // The range's first row to the top of the view, or its last to the bottom.
    const auto row =
        static_cast<std::ptrdiff_t>(view.RowOf(alignToTop ? range_.start : range_.end));
    const std::ptrdiff_t top = alignToTop ? row : row - view.PageRows();
    const std::ptrdiff_t rows = top - static_cast<std::ptrdiff_t>(view.FirstVisibleRow());
    SendMessageA(pane.AutomationWindow(), EM_LINESCROLL, 0, rows);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneTextRange::GetChildren(SAFEARRAY** children) {
  if (children == nullptr) return E_POINTER;
  *children = nullptr;
  return WithRange([&](AutomationPane&, TextUnits&) {
    *children = uia::EmptyObjectArray();
    return S_OK;
  });
}

}  // namespace logpane
