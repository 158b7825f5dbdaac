// What another process costs the machine: its memory and CPU time. Wine
// reports neither for other processes, so they are read where Linux keeps
// them: Wine runs each Windows process as a Linux process whose first argument
// is the program, and Linux's /proc is drive Z:'s \proc.
#pragma once

#include <string>

namespace qxbench {

class LinuxProcess {
 public:
  // The running process whose program is `programPath`'s file; throws if none.
  explicit LinuxProcess(const std::string& programPath);

  // Anonymous resident memory: the heap, where the log's text lives.
  double AnonymousMegabytes() const;
  // Run time of all its threads so far.
  double CpuMs() const;

 private:
  std::string directory_;
};

}  // namespace qxbench
