// Loading a shared library under a test's control: loadInChild forks, and the child installs
// the introspection reactor the test asks for, loads the library with dlopen (so its start-ups
// run then, afresh for every load), runs the test's probe and sends back what it saw; the
// parent only reads, so a start-up that throws or crashes ends the child, not the test.
//
// A program that uses it links the framework stand-in only, never the library under test.
// The probe runs in the child: it reports what it finds with report() and must not use the
// test framework's assertions (the child's failures never reach the parent).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/RecordingIntrospectionReactor.h"

namespace testsupport {

class LoadProbe {
 public:
  LoadProbe(void* handle, RecordingIntrospectionReactor* recorder, std::vector<std::string>* out)
      : handle_(handle), recorder_(recorder), out_(out) {}

  void* handle() const { return handle_; }
  // The recording reactor, or null when the load had none.
  RecordingIntrospectionReactor* recorder() const { return recorder_; }
  void report(std::string line) { out_->push_back(std::move(line)); }
  // A symbol of the loaded library, or null.
  void* symbol(char const* name) const;

 private:
  void* handle_;
  RecordingIntrospectionReactor* recorder_;
  std::vector<std::string>* out_;
};

struct LoadSetup {
  enum class Reactor { none, recording, discarding };
  Reactor reactor = Reactor::recording;
  // The recording reactor's activity when loading begins, its refusal and its hook.
  bool active = true;
  long throwAt = -1;
  RecordingIntrospectionReactor::Hook beforeCall;
  // Runs in the child once the library has loaded.
  std::function<void(LoadProbe&)> afterLoad;
};

struct LoadOutcome {
  bool loaded = false;
  // What went wrong: dlerror's text, an exception that left the probe, or how the child ended.
  std::vector<std::string> errors;
  // The recording reactor's log of the load, also when the start-up ended the child; the
  // probe's own calls are not in it.
  std::vector<std::string> trace;
  // The scopes left open on the installed reactor after loading, outermost first.
  std::vector<std::string> openScopes;
  std::vector<std::string> report;
  // CPU time of the dlopen call, in the child.
  long long loadCpuNs = 0;
};

LoadOutcome loadInChild(std::string const& libraryPath, LoadSetup const& setup = {});

}  // namespace testsupport
