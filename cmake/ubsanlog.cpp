// Linked into every program and test of the sanitizer build. GCC's UBSan runtime is a
// library of its own beside ASan's, and when both are loaded it writes its reports to
// stderr whatever log_path says: a report of a child whose stderr was caught or thrown
// away would be lost. This hands the log_path of UBSAN_OPTIONS to that runtime itself.
#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

std::string logPath(const char* options) {
  const std::string all = options ? options : "";
  const std::string key = "log_path=";
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    if (all.compare(start, key.size(), key) == 0)
      return all.substr(start + key.size(), end - start - key.size());
    start = end + 1;
  }
  return "";
}

__attribute__((constructor)) void sendUbsanReportsToLogPath() {
  const std::string path = logPath(std::getenv("UBSAN_OPTIONS"));
  if (path.empty()) return;
  void* runtime = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (!runtime) return;
  using SetReportPath = void (*)(const char*);
  auto set = reinterpret_cast<SetReportPath>(dlsym(runtime, "__sanitizer_set_report_path"));
  if (set) set(path.c_str());
  dlclose(runtime);
}

}  // namespace
