// Move-only owners of the Win32 things that must be given back: kernel
// handles, GDI objects, a window's and a paint's device contexts, an object
// selected into a DC and global atoms. Each gives its thing back once, on
// every path.
#pragma once

#include <windows.h>

#include <utility>

namespace win32kit {

// Owns one value that `Traits::Release` gives back; `Traits::kEmpty` is the
// value that owns nothing.
template <typename Traits>
class Unique {
 public:
  using Type = typename Traits::Type;

  Unique() = default;
  explicit Unique(Type value) : value_(value) {}
  ~Unique() { Reset(); }
  Unique(Unique&& other) noexcept : value_(other.Release()) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;

  Type Get() const { return value_; }
  explicit operator bool() const { return value_ != Traits::Empty(); }
  // Lets go without giving back.
  Type Release() { return std::exchange(value_, Traits::Empty()); }
  void Reset(Type value = Traits::Empty()) {
    if (value_ != Traits::Empty()) Traits::Give(value_);
    value_ = value;
  }

 private:
  Type value_ = Traits::Empty();
};

struct HandleTraits {
  using Type = HANDLE;
  static Type Empty() { return nullptr; }
  static void Give(Type handle) { CloseHandle(handle); }
};
// A kernel handle (process, thread, event, ...), closed with CloseHandle.
using Handle = Unique<HandleTraits>;

template <typename Object>
struct GdiObjectTraits {
  using Type = Object;
  static Type Empty() { return nullptr; }
  static void Give(Type object) { DeleteObject(object); }
};
// A font, bitmap, brush, ... made by this program, deleted with DeleteObject.
template <typename Object>
using GdiObject = Unique<GdiObjectTraits<Object>>;
using Font = GdiObject<HFONT>;

struct GlobalAtomTraits {
  using Type = ATOM;
  static Type Empty() { return 0; }
  static void Give(Type atom) { GlobalDeleteAtom(atom); }
};
// One reference of a global atom, deleted once.
using GlobalAtom = Unique<GlobalAtomTraits>;

struct IconTraits {
  using Type = HICON;
  static Type Empty() { return nullptr; }
  static void Give(Type icon) { DestroyIcon(icon); }
};
using Icon = Unique<IconTraits>;

struct MenuTraits {
  using Type = HMENU;
  static Type Empty() { return nullptr; }
  static void Give(Type menu) { DestroyMenu(menu); }
};
using Menu = Unique<MenuTraits>;

// A window's DC from GetDC, given back with ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(WindowDc&& other) noexcept
      : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}
  WindowDc& operator=(WindowDc&&) = delete;
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The DC of a WM_PAINT, from BeginPaint, ended with EndPaint.
class PaintDc {
 public:
  explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintDc() {
    if (dc_ != nullptr) EndPaint(window_, &paint_);
  }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;

  HDC Get() const { return dc_; }
  // What the system asks to be painted.
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// An object selected into a DC for as long as this lives; the DC gets back
// what it had before.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (previous_ != nullptr) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace win32kit
