// The log pane's UI Automation provider: what screen readers read the log
// through on Windows, beside the edit control's proxy that MSAA clients use.
// The pane answers WM_GETOBJECT with UiaRootObjectId with it, made at the
// first ask. It is a server-side provider hosted by the pane's window, of
// control type Edit, named as the proxy names the pane (AccessibleName), and
// it serves the Value pattern (the whole text; read-only as EM_SETREADONLY
// left it; a new value as WM_SETTEXT sets one) and the Text pattern, whose
// ranges (uia_text_range.h) walk the units of text_units.h.
//
// Threads. UI Automation calls the provider and its ranges on threads of its
// own. Every call does its work on the pane's thread, which alone reads or
// changes the pane: called there, it works at once; called elsewhere, it is
// sent to the pane's window (kAutomationCall) and waits for the answer. The
// work of a call is bounded by what it answers (a range's text, the rows of a
// move), so the pane's thread is never held for long. At WM_DESTROY the pane
// lets go of the provider: from then on every call that would read or change
// the pane, the provider's and its ranges', answers UIA_E_ELEMENTNOTAVAILABLE,
// and a call sent to a window that is gone is never run.
//
// Events go out once a turn of the message loop, when the pane paints: text
// changed (after edits and appends, however many), and text selection changed
// (when the caret or the selection moved). Focus changes reach screen readers
// from the system, through the provider of the window that hosts this one.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "logpane/log_view.h"
#include "logpane/win32/uia_interfaces.h"

namespace logpane {

// Runs the calls that UI Automation's threads send to the pane's window.
inline constexpr UINT kAutomationCall = WM_USER + 0x201;

// What the provider reads and asks of its pane, on the pane's thread.
class AutomationPane {
 public:
  virtual HWND AutomationWindow() const = 0;
  virtual LogView& AutomationView() = 0;
  virtual bool ReadOnly() const = 0;
  // Where the view's top row begins in the client area, and a row's height.
  virtual POINT RowsOrigin() const = 0;
  virtual int RowHeight() const = 0;

 protected:
  ~AutomationPane() = default;
};

class PaneProvider final : public uia::IRawElementProviderSimple,
                           public uia::IValueProvider,
                           public uia::ITextProvider {
 public:
  explicit PaneProvider(AutomationPane& pane);

  // The work of a call, with the pane on its thread: `work`'s answer, or
  // UIA_E_ELEMENTNOTAVAILABLE when the pane is gone.
  using Work = std::function<HRESULT(AutomationPane& pane)>;
  HRESULT OnPaneThread(const Work& work);
  // kAutomationCall's lParam, on the pane's thread.
  void RunSentCall(LPARAM call);
  // The pane is going: no call reaches it from now on.
  void Disconnect() { pane_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(uia::ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(uia::PATTERNID pattern,
                                               IUnknown** provider) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(uia::PROPERTYID property, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE
  get_HostRawElementProvider(uia::IRawElementProviderSimple** host) override;

  // IValueProvider
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override;

  // ITextProvider
  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** ranges) override;
  HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** ranges) override;
  HRESULT STDMETHODCALLTYPE RangeFromChild(uia::IRawElementProviderSimple* child,
                                           uia::ITextRangeProvider** range) override;
  HRESULT STDMETHODCALLTYPE RangeFromPoint(uia::UiaPoint point,
                                           uia::ITextRangeProvider** range) override;
  HRESULT STDMETHODCALLTYPE get_DocumentRange(uia::ITextRangeProvider** range) override;
  HRESULT STDMETHODCALLTYPE
  get_SupportedTextSelection(uia::SupportedTextSelection* selection) override;

 private:
  ~PaneProvider() = default;
  // `work` on this thread, the pane's.
  HRESULT Run(const Work& work) noexcept;
  // A range of the pane's text, in `range` (one reference).
  HRESULT NewRange(std::size_t start, std::size_t end, uia::ITextRangeProvider** range);
  // An array of one such range, in `ranges`.
  HRESULT RangeArray(std::size_t start, std::size_t end, SAFEARRAY** ranges);

  LONG references_ = 1;
  const HWND window_;
  const DWORD thread_;
  // Only the pane's thread reads or clears it.
  AutomationPane* pane_;
  // The calls sent from other threads that the pane has not run yet.
  std::mutex sentLock_;
  std::vector<const void*> sent_;
};

// The pane's side of its provider: answers WM_GETOBJECT, runs the calls sent
// to the window, raises the events, and lets go at WM_DESTROY.
class PaneAutomation {
 public:
  explicit PaneAutomation(AutomationPane& pane) : pane_(pane) {}
  ~PaneAutomation() { Disconnect(); }
  PaneAutomation(const PaneAutomation&) = delete;
  PaneAutomation& operator=(const PaneAutomation&) = delete;

  // WM_GETOBJECT: the provider for UiaRootObjectId; nothing for other
  // objects, or where uiautomationcore.dll is missing.
  std::optional<LRESULT> Answer(WPARAM flags, LPARAM objectId);
  // The provider, made if need be (one reference); none once the pane is
  // going. For the pane's own thread.
  uia::IRawElementProviderSimple* Provider();
  void RunSentCall(LPARAM call) {
    if (provider_ != nullptr) provider_->RunSentCall(call);
  }
  // The text changed; screen readers hear of it at the next Flush.
  void TextChanged() { textChanged_ = true; }
  // Once a turn of the message loop: the events of what changed since.
  void Flush(std::size_t anchor, std::size_t caret);
  void Disconnect();

 private:
  void Raise(uia::EVENTID event);

  AutomationPane& pane_;
  PaneProvider* provider_ = nullptr;
  // The provider's window, kept for WM_DESTROY and after.
  HWND window_ = nullptr;
  bool textChanged_ = false;
  // WM_DESTROY came.
  bool gone_ = false;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
};

// The provider of a pane of this process, made if need be (one reference),
// for callers on the pane's own thread: the pane's tests, which call it
// through its interfaces as UI Automation would.
uia::IRawElementProviderSimple* AutomationProviderOf(HWND pane);

}  // namespace logpane
