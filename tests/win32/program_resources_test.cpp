// What the built quillomarex.exe carries for the system to show: its icon,
// its version and its manifest.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/win32/resource_ids.h"
#include "win32kit/program_path.h"

namespace {

class ProgramResources : public testing::Test {
 protected:
  ProgramResources()
      : module_(LoadLibraryExA(win32kit::BesideThisProgram("quillomarex.exe").c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ProgramResources() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  std::string Resource(LPCSTR type, LPCSTR name) const {
    HRSRC found = FindResourceA(module_, name, type);
    if (found == nullptr) return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return std::string(data, SizeofResource(module_, found));
  }

  HMODULE module_;
};

// At each density Windows asks for a small icon of SM_CXSMICON and a large
// one of SM_CXICON scaled to it (GetSystemMetricsForDpi): 16 and 32 pixels at
// 96 dpi, 20 and 40 at 120, 24 and 48 at 144, 32 and 64 at 192. The icon
// holds an image of exactly each size, so none is stretched or shrunk.
TEST_F(ProgramResources, IconHasAnImageOfEachSizeAskedForIn32Bits) {
  ASSERT_NE(module_, nullptr);
  std::string directory = Resource(RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_QUILLOMAREX));
  ASSERT_FALSE(directory.empty());
  for (const int dpi : {96, 120, 144, 192}) {
    for (const int metric : {SM_CXSMICON, SM_CXICON}) {
      const int size = GetSystemMetrics(metric) * dpi / 96;
      SCOPED_TRACE(testing::Message() << dpi << " dpi, " << size << " pixels");
      const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(directory.data()), TRUE,
                                                 size, size, LR_DEFAULTCOLOR);
      ASSERT_NE(id, 0);
      const std::string image = Resource(RT_ICON, MAKEINTRESOURCEA(id));
      ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
      const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
      EXPECT_EQ(header->biWidth, size);
      // The colour and the mask, one above the other.
      EXPECT_EQ(header->biHeight, 2 * size);
      EXPECT_EQ(header->biBitCount, 32);
    }
  }
}

TEST_F(ProgramResources, VersionIs2000ForTheProductQuillomarex) {
  const std::string path = win32kit::BesideThisProgram("quillomarex.exe");
  DWORD ignored = 0;
  std::vector<char> info(GetFileVersionInfoSizeA(path.c_str(), &ignored));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 2));
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  const std::pair<const char*, const char*> strings[] = {
      {"ProductName", "Quillomarex"},
      {"FileVersion", "2.0.0.0"},
      {"FileDescription", "Quillomarex - Tesk Player remote-control client"},
  };
  for (const auto& [name, expected] : strings) {
    char* value = nullptr;
    const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
    ASSERT_TRUE(VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
        << name;
    EXPECT_STREQ(value, expected);
  }
}

TEST_F(ProgramResources, ManifestAsksForCommonControls6AndPerMonitorDpiAwareness) {
  const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEA(1));
  for (const char* part :
       {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
        "PerMonitorV2, PerMonitor</dpiAwareness>",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
}

}  // namespace
