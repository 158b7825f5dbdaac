// The UI Automation interfaces and numbers that the log pane's provider
// serves, declared from Microsoft's documentation of uiautomationcore.h
// (interface IDs, and the methods in their documented order): the build's
// headers lack the text interfaces. Only what the provider uses is here.
#pragma once

#include <windows.h>

namespace logpane::uia {

using PROPERTYID = int;
using PATTERNID = int;
using EVENTID = int;
using TEXTATTRIBUTEID = int;
using CONTROLTYPEID = int;

// WM_GETOBJECT's object id for a provider of UI Automation.
inline constexpr LONG kRootObjectId = -25;

// Errors of UI Automation.
inline constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);
// This code and the one above have the top bit set, too large for a signed 32-bit HRESULT; the
// cast makes them negative, which is what FAILED tests.
inline constexpr HRESULT kElementNotEnabled = static_cast<HRESULT>(0x80040200);

enum ProviderOptions : int { ProviderOptions_ServerSideProvider = 0x2 };
enum SupportedTextSelection : int { SupportedTextSelection_Single = 1 };
enum TextPatternRangeEndpoint : int {
  TextPatternRangeEndpoint_Start = 0,
  TextPatternRangeEndpoint_End = 1
};
// As logpane::TextUnit numbers them.
enum TextUnit : int {};

// Passed by value to RangeFromPoint, so its size and field order are part of the binary interface.
// The coordinates are the screen's, not the client area's.
struct UiaPoint {
  double x;
  double y;
};

// These numbers and the property, event and attribute numbers below are plain ints to the
// compiler, so one used in another's place still compiles.
inline constexpr PATTERNID kValuePattern = 10002;
inline constexpr PATTERNID kTextPattern = 10014;

inline constexpr PROPERTYID kControlTypeProperty = 30003;
inline constexpr PROPERTYID kNameProperty = 30005;
inline constexpr PROPERTYID kHasKeyboardFocusProperty = 30008;
inline constexpr PROPERTYID kIsKeyboardFocusableProperty = 30009;
inline constexpr PROPERTYID kIsPasswordProperty = 30019;

inline constexpr CONTROLTYPEID kEditControlType = 50004;

inline constexpr EVENTID kTextSelectionChangedEvent = 20014;
inline constexpr EVENTID kTextChangedEvent = 20015;

inline constexpr TEXTATTRIBUTEID kIsReadOnlyAttribute = 40015;

// {d6dd68d1-86fd-4332-8666-9abedea2d24c}
inline constexpr GUID kIidRawElementProviderSimple = {
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
// {c7935180-6fb3-4201-b174-7df73adbf64a}
inline constexpr GUID kIidValueProvider = {
    0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
// {3589c92c-63f3-4367-99bb-ada653b77cf2}
inline constexpr GUID kIidTextProvider = {
    0x3589c92c, 0x63f3, 0x4367, {0x99, 0xbb, 0xad, 0xa6, 0x53, 0xb7, 0x7c, 0xf2}};
// {5347ad7b-c355-46f8-aff5-909033582f63}
inline constexpr GUID kIidTextRangeProvider = {
    0x5347ad7b, 0xc355, 0x46f8, {0xaf, 0xf5, 0x90, 0x90, 0x33, 0x58, 0x2f, 0x63}};

// IUnknown's three methods take the first vtable slots and these follow in order,
// get_ProviderOptions in the fourth. Callers outside the program reach a method by its slot, so
// adding, removing or reordering one sends calls to the wrong function.
struct IRawElementProviderSimple : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) = 0;
  // The object handed out carries a reference that the caller releases. A pattern that is not
  // served is a null pointer with S_OK, not an error.
  virtual HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  get_HostRawElementProvider(IRawElementProviderSimple** host) = 0;
};

struct IValueProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  // The caller frees the string with SysFreeString, so each call needs a fresh BSTR.
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};

struct ITextRangeProvider;

struct ITextProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** ranges) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** ranges) = 0;
  virtual HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* child,
                                                   ITextRangeProvider** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(UiaPoint point, ITextRangeProvider** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(ITextRangeProvider** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  get_SupportedTextSelection(SupportedTextSelection* selection) = 0;
};

struct ITextRangeProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Clone(ITextRangeProvider** clone) = 0;
  virtual HRESULT STDMETHODCALLTYPE Compare(ITextRangeProvider* range, BOOL* same) = 0;
  // The sign of `order` carries the answer: an endpoint at offset 5 against a target at 9 gives a
  // negative number, equal places give 0.
  virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(TextPatternRangeEndpoint endpoint,
                                                     ITextRangeProvider* target,
                                                     TextPatternRangeEndpoint targetEndpoint,
                                                     int* order) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(TextUnit unit) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID attribute, VARIANT value,
                                                  BOOL backward, ITextRangeProvider** found) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                             ITextRangeProvider** found) = 0;
  // For an attribute that is not supported, the object from getReservedNotSupportedValue goes in
  // here as VT_UNKNOWN.
  virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID attribute,
                                                      VARIANT* value) = 0;
  // An array of doubles, four to a rectangle: left, top, width, height, in screen coordinates.
  // Text on three rows, with one rectangle each, makes 12.
  virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** rectangles) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** element) = 0;
  // A `maxLength` of -1 means no limit, so it has to be told apart before it is compared with a
  // length.
  virtual HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE Move(TextUnit unit, int count, int* moved) = 0;
  // `moved` is signed like `count`: asked for -5 units with 3 left before the start of the text,
  // it is -3. An endpoint that passes the other takes it along, so the start does not end up after
  // the end.
  virtual HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(TextPatternRangeEndpoint endpoint,
                                                       TextUnit unit, int count, int* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  MoveEndpointByRange(TextPatternRangeEndpoint endpoint, ITextRangeProvider* target,
                      TextPatternRangeEndpoint targetEndpoint) = 0;
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** children) = 0;
};

}  // namespace logpane::uia
