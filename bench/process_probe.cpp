/*
 * Finds a program's Linux process through Wine's view of /proc and reads its memory and CPU time
 * from there. The constructor settles the process directory once; both readings open their files
 * under it anew on each call, so they follow the running process.
 */
#include "process_probe.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qxbench {
namespace {

constexpr char kProc[] = "Z:\\proc\\";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is kept.
// Lower case makes "Z:\bin\App.exe" and "app.exe" compare equal.
std::string FileName(const std::string& path) {
  return Lower(path.substr(path.find_last_of("\\/") + 1));
}

// Reads to the end of the stream, not by size, since files in /proc report a size of 0. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Linux separates the arguments in "cmdline" with NUL bytes, so the first one ends at the first
// NUL.
std::string FirstArgument(const std::string& processDirectory) {
  const std::string commandLine = ReadAll(processDirectory + "cmdline");
  return commandLine.substr(0, commandLine.find('\0'));
}

template <typename Visit>
void ForEachEntry(const std::string& directory, Visit visit) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((directory + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // Process and thread directories are named by their number; this passes over the other entries
    // of /proc, and "." and "..".
    if (std::isdigit(static_cast<unsigned char>(entry.cFileName[0])))
      visit(directory + entry.cFileName + "\\");
  } while (FindNextFileA(search, &entry));
  FindClose(search);
}

}  // namespace

LinuxProcess::LinuxProcess(const std::string& programPath) {
  const std::string wanted = FileName(programPath);
  ForEachEntry(kProc, [&](const std::string& process) {
    // The visit does not stop at a match: if several processes run the program, the last one
    // listed is kept.
    if (FileName(FirstArgument(process)) == wanted) directory_ = process;
  });
  if (directory_.empty()) throw std::runtime_error("no Linux process runs " + wanted);
}

double LinuxProcess::AnonymousMegabytes() const {
  std::istringstream status(ReadAll(directory_ + "status"));
  std::string field;
  while (status >> field) {
    if (field == "RssAnon:") {
      double kilobytes = 0;
      // The field is in kB: 51200 gives 50 megabytes.
      status >> kilobytes;
      return kilobytes / 1024;
    }
  }
  return 0;
}

double LinuxProcess::CpuMs() const {
  // Nanoseconds on the CPU, per thread: finer than the tick counts of "stat".
  double nanoseconds = 0;
  ForEachEntry(directory_ + "task\\", [&](const std::string& task) {
    double onCpu = 0;
    // The first number in "schedstat" is the time on the CPU. A thread that ends between the
    // listing and the read gives empty text and adds 0.
    std::istringstream(ReadAll(task + "schedstat")) >> onCpu;
    nanoseconds += onCpu;
  });
  return nanoseconds / 1e6;
}

}  // namespace qxbench
