// A range of the log pane's text for UI Automation's Text pattern: two
// offsets into the pane's bytes, kept on whole characters of its code page
// and within its text as the text changes (a range kept across an edit keeps
// its numbers, clamped). It moves by the units of text_units.h, as
// Microsoft documents each method of ITextRangeProvider, and reads and
// changes the pane only through its provider's thread rule (uia_provider.h).
#pragma once

#include "logpane/text_units.h"
#include "logpane/win32/uia_interfaces.h"
#include "logpane/win32/uia_provider.h"

namespace logpane {

class PaneTextRange final : public uia::ITextRangeProvider {
 public:
  PaneTextRange(PaneProvider& provider, TextRange range);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // ITextRangeProvider
  HRESULT STDMETHODCALLTYPE Clone(uia::ITextRangeProvider** clone) override;
  HRESULT STDMETHODCALLTYPE Compare(uia::ITextRangeProvider* range, BOOL* same) override;
  HRESULT STDMETHODCALLTYPE CompareEndpoints(uia::TextPatternRangeEndpoint endpoint,
                                             uia::ITextRangeProvider* target,
                                             uia::TextPatternRangeEndpoint targetEndpoint,
                                             int* order) override;
  HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(uia::TextUnit unit) override;
  HRESULT STDMETHODCALLTYPE FindAttribute(uia::TEXTATTRIBUTEID attribute, VARIANT value,
                                          BOOL backward, uia::ITextRangeProvider** found) override;
  HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                     uia::ITextRangeProvider** found) override;
  HRESULT STDMETHODCALLTYPE GetAttributeValue(uia::TEXTATTRIBUTEID attribute,
                                              VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** rectangles) override;
  HRESULT STDMETHODCALLTYPE GetEnclosingElement(uia::IRawElementProviderSimple** element) override;
  HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE Move(uia::TextUnit unit, int count, int* moved) override;
  HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(uia::TextPatternRangeEndpoint endpoint,
                                               uia::TextUnit unit, int count, int* moved) override;
  HRESULT STDMETHODCALLTYPE
  MoveEndpointByRange(uia::TextPatternRangeEndpoint endpoint, uia::ITextRangeProvider* target,
                      uia::TextPatternRangeEndpoint targetEndpoint) override;
  HRESULT STDMETHODCALLTYPE Select() override;
  HRESULT STDMETHODCALLTYPE AddToSelection() override;
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override;
  HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) override;
  HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** children) override;

 private:
  ~PaneTextRange();
  // `work` on the pane's thread, with the units of its view and this range
  // brought within its text.
  using Work = std::function<HRESULT(AutomationPane& pane, TextUnits& units)>;
  HRESULT WithRange(const Work& work);
  // `range` when it is a range of the same pane, else null.
  PaneTextRange* Sibling(uia::ITextRangeProvider* range) const;
  // One of this range's endpoints, within the text; on the pane's thread.
  std::size_t Endpoint(const TextUnits& units, uia::TextPatternRangeEndpoint endpoint) const;
  // A copy of this range, at `range`, in `result` (one reference).
  HRESULT NewRange(TextRange range, uia::ITextRangeProvider** result);

  LONG references_ = 1;
  PaneProvider& provider_;
  // Read and changed only on the pane's thread.
  TextRange range_;
};

}  // namespace logpane
