// The font that the layout is made for, on the real window: without it the
// captions are clipped and the label runs under the text box.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/dpi_scale.h"
#include "app/form_layout.h"
#include "app/win32/form_font.h"
#include "main_form_design.h"
#include "support/client_process.h"
#include "support/memory_dc.h"
#include "support/screen.h"
#include "win32kit/owners.h"
#include "win32kit/window_text.h"

namespace {

using e2e::ClientProcess;

// Measures texts in the window's font. The program under test and this test
// share the Wine prefix, so the same request gives the same font.
class FormFontProbe {
 public:
  explicit FormFontProbe(int dpi)
      : font_(app::CreateFormFont(dpi)), selected_(dc_.Get(), font_.Get()) {}

  std::string Face() const {
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc_.Get(), sizeof face, face);
    return face;
  }
  int TextHeight() const {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_.Get(), &metrics);
    return metrics.tmHeight;
  }
  int TextWidth(const std::string& text) const {
    SIZE extent{};
    GetTextExtentPoint32A(dc_.Get(), text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
  }

 private:
  e2e::MemoryDc dc_{CreateCompatibleDC(nullptr)};
  win32kit::Font font_;
  win32kit::SelectedObject selected_;
};

int ClientWidth(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client.right;
}

TEST(MainWindowFont, IsTheDesignsFontAndEveryCaptionFitsItsControl) {
  ClientProcess client;
  const int dpi = e2e::ScreenDpi();
  const FormFontProbe font(dpi);
  EXPECT_EQ(font.Face(), "MS Sans Serif");
  EXPECT_NEAR(font.TextHeight(), app::Scaled(13, dpi), dpi / 96);

  // The program sizes the label to its text in its own font: at the design's
  // density exactly the designed label, at others never into the text box.
  RECT label, command;
  GetWindowRect(client.Control(main_form::kLabel1.id), &label);
  GetWindowRect(client.Control(main_form::kTCPCommand.id), &command);
  if (dpi == app::kDesignDpi) {
    EXPECT_EQ(label.right - label.left, main_form::kLabel1.place.width);
    EXPECT_EQ(label.bottom - label.top, main_form::kLabel1.place.height);
  }
  EXPECT_LE(label.right, command.left);

  // A push button draws its caption inside its 2-pixel edges and the focus
  // frame's 1-pixel margin; a group box starts its caption 8 pixels in and
  // needs as much again on the right to close its frame.
  struct Caption {
    int id;
    int padding;
  };
  const Caption captions[] = {
      {main_form::kInitButton.id, 6},
      {main_form::kTCPConnectButton.id, 6},
      {main_form::kTCPDisconnectButton.id, 6},
      {main_form::kGroupBox1.id, 16},
      {main_form::kLabel1.id, 0},
  };
  for (const auto& [id, padding] : captions) {
    HWND control = client.Control(id);
    const std::string text = win32kit::WindowText(control);
    EXPECT_LE(font.TextWidth(text) + padding, ClientWidth(control)) << '"' << text << '"';
  }
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
