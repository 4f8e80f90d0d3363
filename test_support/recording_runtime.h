// A forms runtime for tests: it records the messages it would show and the statuses it would end with.
#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include "platform/form.h"

namespace platform {

// Records what the runtime would show and how it would end, instead of doing either.
class RecordingRuntime : public FormsRuntime {
 public:
  struct Message {
    QString prompt, title;
  };
  std::vector<Message> messages;
  std::vector<int> exits;
  // Runs inside the next message box, as events do inside a real one; once.
  std::function<void()> whileMessageOpen;

  void messageBox(const QString& prompt, const QString& title) override {
    messages.push_back({prompt, title});
    if (auto during = std::exchange(whileMessageOpen, nullptr)) during();
  }

 protected:
  void exitProcess(int status) override { exits.push_back(status); }
};

}  // namespace platform
